#pragma once
// The test image for the bridge tests: the engine's script API ("OrvelEngine.dll"), an engine
// class it does not have yet (the audio source), and game scripts ("Assembly-CSharp.dll"),
// declared as script code would.
#include <atomic>
#include <cstdint>
#include <string>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/OrvelException.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/StackTraceUtility.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/UnhandledExceptionHandler.h"

namespace OrvelEngine::Audio
{
class AudioReverbZone : public OrvelEngine::Behaviour
{
    ORVEL_CLASS(AudioReverbZone)
};
} // namespace OrvelEngine::Audio

namespace Game
{
class Player : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Player)
public:
    ORVEL_DECLARE_FIELD(m_Last, int32_t);
    static std::atomic<int> s_ConstructorThrows;

    void Ctor();
    int32_t Add(int32_t a, int32_t b) { return a + b; }
    ORVEL_EXPOSE(Add);
    int32_t TakeOne(int32_t a)
    {
        m_Last = a;
        return a;
    }
    ORVEL_EXPOSE(TakeOne);
    bool IsReady(bool flag, float threshold) { return flag && threshold > 0.5f; }
    ORVEL_EXPOSE(IsReady);
    float Length(OrvelEngine::Vector3* v) { return v->x + v->y + v->z; }
    ORVEL_EXPOSE(Length);
    int32_t Count(System::String* text) { return text != nullptr ? text->get_Length() : -1; }
    ORVEL_EXPOSE(Count);
    void Throw();
    ORVEL_EXPOSE(Throw);
    static int32_t Twice(int32_t value) { return value * 2; }
    ORVEL_EXPOSE(Twice);
    int32_t CallNative(int32_t value);
    ORVEL_EXPOSE(CallNative);
    int32_t CallMissingNative();
    ORVEL_EXPOSE(CallMissingNative);
    // Logs the message as from "Source.cpp" line 12, from inside this script call.
    void LogLine(System::String* message, int32_t mode);
    ORVEL_EXPOSE(LogLine);
};

// Script helpers with the signatures of the engine's trace helpers that fail or log on purpose: the
// exception tests put them in the script manager's table in place of the engine's own.
class TraceFaults : public System::Object
{
    ORVEL_CLASS(TraceFaults)
public:
    static managed::Ref<System::String> ExtractThrows();
    ORVEL_EXPOSE(ExtractThrows);
    static managed::Ref<System::String> ExtractLogs();
    ORVEL_EXPOSE(ExtractLogs);
    static managed::Ref<System::String> PostprocessThrows(System::String* text, bool strip);
    ORVEL_EXPOSE(PostprocessThrows);
    static void DescribeThrows(System::Object* exception, managed::Ref<System::String>& message,
                               managed::Ref<System::String>& stackTrace);
    ORVEL_EXPOSE(DescribeThrows);
};

// Its own name is an engine class name, but it is a script behaviour.
class Transform : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Transform)
public:
    void Update() {}
    ORVEL_EXPOSE(Update);
};

class Settings : public OrvelEngine::ScriptableObject
{
    ORVEL_CLASS(Settings)
};

// A script-side view of a native record: its first field points back to the record.
class TrackedState : public System::Object
{
    ORVEL_CLASS(TrackedState)
public:
    ORVEL_DECLARE_FIELD(m_Record, void*);
};

class Node : public System::Object
{
    ORVEL_CLASS(Node)
public:
    ORVEL_DECLARE_FIELD(m_Next, managed::Ref<Node>);
    static std::atomic<int> s_Alive;
    void Ctor() { s_Alive.fetch_add(1); }
    ~Node() { s_Alive.fetch_sub(1); }
};

// A behaviour holding engine objects in an instance field and a static field.
class Holder : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Holder)
public:
    ORVEL_DECLARE_FIELD(m_Held, managed::Ref<OrvelEngine::Object>);
    ORVEL_DECLARE_STATIC_FIELD(s_Held, managed::Ref<OrvelEngine::Object>);
};
} // namespace Game
