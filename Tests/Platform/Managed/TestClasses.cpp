#include "Tests/Platform/Managed/TestClasses.h"

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/ScriptFrames.h"

namespace TestScripts
{
ORVEL_DEFINE_CLASS(MarkerAttribute, System::Attribute, "Assembly-CSharp.dll", "TestScripts", "MarkerAttribute")
{
    ORVEL_FIELD(m_Level);
}

ORVEL_DEFINE_CLASS(EngineObject, System::Object, "OrvelEngine.dll", "OrvelEngine", "Object")
{
    ORVEL_FIELD(m_InstanceID).Private();
    ORVEL_FIELD(m_CachedPtr).Private();
}

managed::Ref<System::String> Behaviour::s_Shared;

ORVEL_DEFINE_CLASS(Behaviour, EngineObject, "Assembly-CSharp.dll", "TestScripts", "Behaviour")
{
    c.Serializable().Attribute<MarkerAttribute>([](System::Object* a) {
        reinterpret_cast<MarkerAttribute*>(a)->m_Level = 3;
    });
    ORVEL_FIELD(m_Title);
    ORVEL_FIELD(m_Speed).Private().Attribute<MarkerAttribute>();
    ORVEL_FIELD(m_Enabled);
    ORVEL_FIELD(m_Scores);
    ORVEL_FIELD(m_Hidden).NotSerialized();
    ORVEL_STATIC_FIELD(s_Shared);
    ORVEL_METHOD(Add);
    ORVEL_METHOD(Describe).Attribute<MarkerAttribute>();
    ORVEL_METHOD(Fill);
    ORVEL_METHOD(Throw);
    ORVEL_METHOD(Twice);
    ORVEL_VIRTUAL_METHOD(Score);
    // An open generic method with the same name as a callable one: lookups skip it.
    c.Method<&Behaviour::Twice>("Convert").GenericDefinition();
}

managed::Ref<System::String> Behaviour::Describe(System::String* prefix)
{
    return System::String::Concat(prefix, m_Title);
}

void Behaviour::Throw()
{
    ORVEL_SCRIPT_FRAME("ThrowInner");
    managed::RaiseInvalidOperation("the behaviour refused");
}

ORVEL_DEFINE_CLASS(FastBehaviour, Behaviour, "Assembly-CSharp.dll", "TestScripts", "FastBehaviour")
{
    ORVEL_VIRTUAL_METHOD(Score);
}

std::atomic<int> Node::s_Alive{0};

ORVEL_DEFINE_CLASS(Node, System::Object, "Assembly-CSharp.dll", "TestScripts", "Node")
{
    ORVEL_FIELD(m_Next);
    ORVEL_FIELD(m_Payload);
}

std::atomic<int> EngineHandle::s_Finalized{0};
std::atomic<bool> EngineHandle::s_FinalizedOnMain{false};

ORVEL_DEFINE_CLASS(EngineHandle, System::Object, "Assembly-CSharp.dll", "TestScripts", "EngineHandle")
{
    c.Finalizer<&EngineHandle::Finalize>(true);
}

void EngineHandle::Finalize()
{
    s_FinalizedOnMain = managed::IsMainThread();
    s_Finalized.fetch_add(1);
}

ORVEL_DEFINE_ENUM(Mood, "Assembly-CSharp.dll", "TestScripts", "Mood");
ORVEL_DEFINE_ENUM(Level, "Assembly-CSharp.dll", "TestScripts", "Level");

ORVEL_DEFINE_STRUCT(Point, "Assembly-CSharp.dll", "TestScripts", "Point")
{
    ORVEL_FIELD(x);
    ORVEL_FIELD(y);
    ORVEL_FIELD(z);
}

ORVEL_DEFINE_STRUCT(Tagged, "Assembly-CSharp.dll", "TestScripts", "Tagged")
{
    ORVEL_FIELD(id);
    ORVEL_FIELD(label);
}

ORVEL_DEFINE_CLASS(Spawner, System::Object, "Assembly-CSharp.dll", "TestScripts", "Spawner")
{
    ORVEL_FIELD(m_Steps);
    ORVEL_METHOD(Run);
}

managed::Enumerator Spawner::Run(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        ++m_Steps;
        co_yield managed::Box(i);
    }
    co_yield nullptr;
}

managed::Enumerator Spawner::Fail()
{
    co_yield nullptr;
    managed::RaiseInvalidOperation("coroutine failed");
}
} // namespace TestScripts
