#pragma once
// Game scripts ("Assembly-CSharp.dll") for the script component tests, written as script code would
// be.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/YieldInstruction.h"

namespace scripttest
{
// Notes every life-cycle call in ScriptCalls() and hands it to the hook.
class LifeCycleScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(LifeCycleScript)
public:
    static std::function<void(LifeCycleScript*, const std::string&)> s_Hook;
    void Note(const char* what);

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
};

// Start as a coroutine: three steps, one frame apart.
class CoroutineStartScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(CoroutineStartScript)
public:
    ORVEL_DECLARE_METHOD(Start, managed::Enumerator());
};

// Methods the cache must refuse, each with its text.
class UpdateCoroutineScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UpdateCoroutineScript)
public:
    ORVEL_DECLARE_METHOD(Update, managed::Enumerator());
};
class UpdateWithParameterScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UpdateWithParameterScript)
public:
    ORVEL_DECLARE_METHOD(Update, void(int32_t));
};
class StartWithParameterScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(StartWithParameterScript)
public:
    ORVEL_DECLARE_METHOD(Start, void(int32_t));
};
// Engine message handlers with right and wrong parameters.
class MessageRuleScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(MessageRuleScript)
public:
    ORVEL_DECLARE_METHOD(OnBecameVisible, void(int32_t));
    ORVEL_DECLARE_METHOD(OnLevelWasLoaded, void(int32_t));
    ORVEL_DECLARE_METHOD(OnApplicationPause, void(float));
    ORVEL_DECLARE_METHOD(OnParticleCollision, void(OrvelEngine::Component*));
    ORVEL_DECLARE_METHOD(OnTriggerEnter, void(int32_t, int32_t));
    ORVEL_DECLARE_METHOD(OnApplicationQuit, void());
};
class AbstractScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(AbstractScript)
};
class PlainClass : public System::Object
{
    ORVEL_CLASS(PlainClass)
};
class SampleAsset : public OrvelEngine::ScriptableObject
{
    ORVEL_CLASS(SampleAsset)
};

// Receivers of calls by name.
class ReceiverScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ReceiverScript)
public:
    static std::function<void(ReceiverScript*)> s_OnPing;
    ORVEL_DECLARE_METHOD(TakeDouble, void(double));
    ORVEL_DECLARE_METHOD(TakeInt, void(int32_t));
    ORVEL_DECLARE_METHOD(TakeTwo, void(int32_t, int32_t));
    ORVEL_DECLARE_METHOD(Ping, void());
    ORVEL_DECLARE_METHOD(Tick, void());
};

// Search targets: an interface, a script base class and a script of each.
class IFeeder : public System::Object
{
    ORVEL_CLASS(IFeeder)
};
class FeederScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(FeederScript)
public:
    ORVEL_DECLARE_FIELD(m_Portion, int32_t);  // serialized: copies carry it
};
class DerivedFeederScript : public FeederScript
{
    ORVEL_CLASS(DerivedFeederScript)
};

// Component attributes: one required-components attribute naming two scripts after a null slot;
// a single-instance script with a class derived from it.
class RequiringScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RequiringScript)
};
class SingleFeederScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SingleFeederScript)
};
// Requires RequiringScript (with what that requires), SingleFeederScript and ReceiverScript: one add collects five.
class WideRequiringScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(WideRequiringScript)
};
class DerivedSingleFeederScript : public SingleFeederScript
{
    ORVEL_CLASS(DerivedSingleFeederScript)
};

// Coroutines started by name.
class WaiterScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(WaiterScript)
public:
    // What WaitsForAnother and YieldsEndedOnes yield: a managed Coroutine object.
    ORVEL_DECLARE_STATIC_FIELD(s_Awaited, managed::Ref<System::Object>);
    static int32_t s_Yields;
    ORVEL_DECLARE_METHOD(EveryFrame, managed::Enumerator());
    ORVEL_DECLARE_METHOD(WaitSecond, managed::Enumerator());
    ORVEL_DECLARE_METHOD(EndsAtOnce, managed::Enumerator());
    ORVEL_DECLARE_METHOD(WaitsForAnother, managed::Enumerator());
    ORVEL_DECLARE_METHOD(YieldsEndedOnes, managed::Enumerator());
};
} // namespace scripttest
