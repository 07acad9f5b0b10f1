#pragma once
// Test scripts for the passes other modules drive (GUI, image filters, audio filters, 2D collisions),
// operations scripts wait on, and scriptable objects; with stand-ins of the engine classes later work
// builds ("GUIUtility").
#include <string>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Exception.h"
#include "ScriptAPI/AsyncOperation.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/RenderTexture.h"

namespace OrvelEngine
{
// Stand-ins: each goes when the class itself is built.
// Notes the GUI pass's calls; an exception whose message is "exit" is a normal GUI exit.
class GUIUtility : public System::Object
{
    ORVEL_CLASS(GUIUtility)
public:
    static void StartGUIPass(int32_t skinMode, int32_t instanceID, int32_t layoutMode);
    static void EndGUI(int32_t layoutMode);
    static bool EndGUIFromException(System::Exception* exception);
    ORVEL_EXPOSE(StartGUIPass);
    ORVEL_EXPOSE(EndGUI);
    ORVEL_EXPOSE(EndGUIFromException);
};
} // namespace OrvelEngine

namespace scripttest
{
class GUIScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(GUIScript)
public:
    static std::string s_Throw;  // raised from OnGUI when not empty
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnGUI, void());
};

class RenderObjectScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RenderObjectScript)
public:
    ORVEL_DECLARE_METHOD(OnRenderObject, void());
};

class ImageFilterScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ImageFilterScript)
public:
    ORVEL_DECLARE_METHOD(OnRenderImage, void(OrvelEngine::RenderTexture*, OrvelEngine::RenderTexture*));
    // Set: the filter raises this message after noting its call.
    static std::string s_Throw;
};

class AudioFilterScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(AudioFilterScript)
public:
    ORVEL_DECLARE_METHOD(OnAudioFilterRead, void(managed::Array<float>*, int32_t));
};

class Collision2DScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Collision2DScript)
public:
    ORVEL_DECLARE_METHOD(OnCollisionEnter2D, void(System::Object*));
};

// Waits on the operation in s_Operation (a managed AsyncOperation object).
class OperationWaiterScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(OperationWaiterScript)
public:
    ORVEL_DECLARE_STATIC_FIELD(s_Operation, managed::Ref<System::Object>);
    ORVEL_DECLARE_METHOD(WaitOperation, managed::Enumerator());
};

// A scriptable object noting its life cycle.
class LifeAsset : public OrvelEngine::ScriptableObject
{
    ORVEL_CLASS(LifeAsset)
public:
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_DECLARE_METHOD(Reset, void());
};
} // namespace scripttest
