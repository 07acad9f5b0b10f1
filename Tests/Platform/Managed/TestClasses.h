#pragma once
// Small script-side classes the runtime tests declare, as script code would.
#include <atomic>
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"

namespace TestScripts
{
// An attribute, like the engine's SerializeField.
class MarkerAttribute : public System::Attribute
{
    ORVEL_CLASS(MarkerAttribute)
public:
    ORVEL_DECLARE_FIELD(m_Level, int32_t);
};

// Shaped like the engine's script-side OrvelEngine.Object wrapper.
class EngineObject : public System::Object
{
    ORVEL_CLASS(EngineObject)
public:
    ORVEL_DECLARE_FIELD_WITH(m_InstanceID, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_CachedPtr, (.Private()), void*);
};

class Behaviour : public EngineObject
{
    ORVEL_CLASS(Behaviour)
public:
    ORVEL_DECLARE_FIELD(m_Title, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(m_Speed, (.Private().template Attribute<MarkerAttribute>()), float);
    ORVEL_DECLARE_FIELD(m_Enabled, bool);
    ORVEL_DECLARE_FIELD(m_Scores, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD_WITH(m_Hidden, (.NotSerialized()), int64_t);
    ORVEL_DECLARE_STATIC_FIELD(s_Shared, managed::Ref<System::String>);

    int32_t Add(int32_t a, int32_t b) { return a + b; }
    ORVEL_EXPOSE(Add);
    ORVEL_DECLARE_METHOD_WITH(Describe, (.template Attribute<MarkerAttribute>()), managed::Ref<System::String>(System::String* prefix));
    void Fill(int32_t& value) { value = 42; }
    ORVEL_EXPOSE(Fill);
    ORVEL_DECLARE_METHOD(Throw, void());
    static int32_t Twice(int32_t value) { return value * 2; }
    ORVEL_EXPOSE(Twice);

    // A virtual method: the dispatcher Score and the implementation Score_Impl.
    ORVEL_DECLARE_VIRTUAL(Score, int32_t());
};

class FastBehaviour : public Behaviour
{
    ORVEL_CLASS(FastBehaviour)
public:
    ORVEL_OVERRIDE(Score, int32_t());
};

// A node of a graph for the collector.
class Node : public System::Object
{
    ORVEL_CLASS(Node)
public:
    ORVEL_DECLARE_FIELD(m_Next, managed::Ref<Node>);
    ORVEL_DECLARE_FIELD(m_Payload, managed::Ref<System::Object>);
    static std::atomic<int> s_Alive;
    void Ctor() { s_Alive.fetch_add(1); }
    ~Node() { s_Alive.fetch_sub(1); }
};

// A class whose finalizer touches the engine: it runs on the main thread.
class EngineHandle : public System::Object
{
    ORVEL_CLASS(EngineHandle)
public:
    static std::atomic<int> s_Finalized;
    static std::atomic<bool> s_FinalizedOnMain;
    void Finalize();
};

enum class Mood : uint8_t
{
    Calm,
    Angry
};
ORVEL_DECLARE_ENUM(Mood);

enum class Level : int32_t
{
    Low,
    High
};
ORVEL_DECLARE_ENUM(Level);

struct Point
{
    ORVEL_STRUCT(Point)
    ORVEL_DECLARE_FIELD(x, float);
    ORVEL_DECLARE_FIELD(y, float);
    ORVEL_DECLARE_FIELD(z, float);
};

struct Tagged
{
    ORVEL_STRUCT(Tagged)
    ORVEL_DECLARE_FIELD(id, int32_t);
    ORVEL_DECLARE_FIELD(label, managed::Ref<System::String>);
};

class Spawner : public System::Object
{
    ORVEL_CLASS(Spawner)
public:
    ORVEL_DECLARE_FIELD(m_Steps, int32_t);
    ORVEL_DECLARE_METHOD(Run, managed::Enumerator(int32_t count));
    managed::Enumerator Fail();
};
} // namespace TestScripts
