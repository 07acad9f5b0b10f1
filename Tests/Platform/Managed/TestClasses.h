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
    int32_t m_Level;
};

// Shaped like the engine's script-side OrvelEngine.Object wrapper.
class EngineObject : public System::Object
{
    ORVEL_CLASS(EngineObject)
public:
    int32_t m_InstanceID;
    void* m_CachedPtr;
};

class Behaviour : public EngineObject
{
    ORVEL_CLASS(Behaviour)
public:
    managed::Ref<System::String> m_Title;
    float m_Speed;
    bool m_Enabled;
    managed::Ref<managed::Array<int32_t>> m_Scores;
    int64_t m_Hidden;
    static managed::Ref<System::String> s_Shared;

    int32_t Add(int32_t a, int32_t b) { return a + b; }
    managed::Ref<System::String> Describe(System::String* prefix);
    void Fill(int32_t& value) { value = 42; }
    void Throw();
    static int32_t Twice(int32_t value) { return value * 2; }

    // A virtual method and its implementation.
    int32_t Score() { return ORVEL_VIRTUAL_CALL(Score); }
    int32_t Score_Impl() { return 1; }
};

class FastBehaviour : public Behaviour
{
    ORVEL_CLASS(FastBehaviour)
public:
    int32_t Score_Impl() { return 10; }
};

// A node of a graph for the collector.
class Node : public System::Object
{
    ORVEL_CLASS(Node)
public:
    managed::Ref<Node> m_Next;
    managed::Ref<System::Object> m_Payload;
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
    float x;
    float y;
    float z;
};

struct Tagged
{
    ORVEL_STRUCT(Tagged)
    int32_t id;
    managed::Ref<System::String> label;
};

class Spawner : public System::Object
{
    ORVEL_CLASS(Spawner)
public:
    int32_t m_Steps;
    managed::Enumerator Run(int32_t count);
    managed::Enumerator Fail();
};
} // namespace TestScripts
