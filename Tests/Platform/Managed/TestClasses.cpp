#include "Tests/Platform/Managed/TestClasses.h"

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/ScriptFrames.h"

namespace TestScripts
{
ORVEL_DEFINE_CLASS(MarkerAttribute, System::Attribute, "Assembly-CSharp.dll", "TestScripts", "MarkerAttribute")
{
}

ORVEL_DEFINE_CLASS(EngineObject, System::Object, "OrvelEngine.dll", "OrvelEngine", "Object")
{
}

ORVEL_DEFINE_CLASS(Behaviour, EngineObject, "Assembly-CSharp.dll", "TestScripts", "Behaviour")
{
    c.Serializable().Attribute<MarkerAttribute>([](System::Object* a) {
        reinterpret_cast<MarkerAttribute*>(a)->m_Level = 3;
    });
    // An open generic method with the same name as a callable one: lookups skip it.
    c.Method<&Behaviour::Twice>("Convert").GenericDefinition();
}

int32_t Behaviour::Score_Impl()
{
    return 1;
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
}

int32_t FastBehaviour::Score_Impl()
{
    return 10;
}

std::atomic<int> Node::s_Alive{0};

ORVEL_DEFINE_CLASS(Node, System::Object, "Assembly-CSharp.dll", "TestScripts", "Node")
{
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
}

ORVEL_DEFINE_STRUCT(Tagged, "Assembly-CSharp.dll", "TestScripts", "Tagged")
{
}

ORVEL_DEFINE_CLASS(Spawner, System::Object, "Assembly-CSharp.dll", "TestScripts", "Spawner")
{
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
