#include <gtest/gtest.h>

#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Collector.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/Invoke.h"
#include "Tests/Platform/Managed/TestClasses.h"

using managed::Ref;
using namespace TestScripts;

TEST(Coroutines, TheBridgeStepsThemThroughTheEnumeratorMethods)
{
    Ref<Spawner> spawner = managed::New<Spawner>();
    const managed::MethodRecord* run = Spawner::Class()->FindMethod("Run", 1, 0);
    EXPECT_EQ(run->returnType->klass, System::Collections::IEnumerator::Class());
    int32_t count = 2;
    void* args[] = {&count};
    Ref<System::Object> enumerator = managed::InvokeMethod(run, spawner, args, nullptr);
    ASSERT_NE(enumerator, nullptr);
    EXPECT_EQ(spawner->m_Steps, 0);  // the body waits for the first step

    const managed::ClassRecord* interfaceClass = System::Collections::IEnumerator::Class();
    const managed::MethodRecord* moveNext =
        managed::GetVirtualMethod(enumerator, interfaceClass->FindMethod("MoveNext", 0, 0));
    const managed::MethodRecord* current =
        managed::GetVirtualMethod(enumerator, interfaceClass->FindMethod("get_Current", 0, 0));
    std::vector<std::string> seen;
    for (;;)
    {
        Ref<System::Object> more = managed::InvokeMethod(moveNext, enumerator, nullptr, nullptr);
        if (!managed::Unbox<bool>(more))
            break;
        Ref<System::Object> value = managed::InvokeMethod(current, enumerator, nullptr, nullptr);
        seen.push_back(value ? std::to_string(managed::Unbox<int32_t>(value)) : "null");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "null"}));
    EXPECT_EQ(spawner->m_Steps, 2);
}

TEST(Coroutines, ExceptionsEndTheCoroutineAndKeepTheTargetAlive)
{
    Ref<Spawner> spawner = managed::New<Spawner>();
    Ref<managed::CoroutineEnumerator> enumerator = spawner->Fail().Take();
    Spawner* raw = spawner;
    spawner = nullptr;  // the coroutine holds its object, as the managed language's iterators do
    EXPECT_EQ(raw->GetRefCount(), 1u);
    EXPECT_TRUE(enumerator->MoveNext());
    EXPECT_THROW(enumerator->MoveNext(), managed::ManagedException);
    EXPECT_FALSE(enumerator->MoveNext());
    EXPECT_THROW(enumerator->Reset(), managed::ManagedException);
}

namespace
{
struct Counter : System::Object
{
    ORVEL_CLASS(Counter)
public:
    int32_t m_Total;
    void Add(int32_t value) { m_Total += value; }
};
ORVEL_DEFINE_CLASS(Counter, System::Object, "Assembly-CSharp.dll", "TestScripts", "Counter") {}
int32_t g_StaticTotal = 0;

// An object whose event holds a handler bound to the object itself: a cycle through a delegate.
struct Publisher : System::Object
{
    ORVEL_CLASS(Publisher)
public:
    ORVEL_DECLARE_FIELD(m_Changed, managed::Event<void(int32_t)>);
    static int s_Alive;
    void Ctor() { ++s_Alive; }
    ~Publisher() { --s_Alive; }
    void OnChanged(int32_t) {}
};
int Publisher::s_Alive = 0;
ORVEL_DEFINE_CLASS(Publisher, System::Object, "Assembly-CSharp.dll", "TestScripts", "Publisher")
{
}
void AddStatic(int32_t value) { g_StaticTotal += value; }
} // namespace

TEST(Delegates, MulticastCombineRemoveAndInvoke)
{
    using Handler = managed::Delegate<void(int32_t)>;
    Ref<Counter> counter = managed::New<Counter>();
    Ref<Handler> member = Handler::Create<&Counter::Add>(counter.Get());
    Ref<Handler> sameMember = Handler::Create<&Counter::Add>(counter.Get());
    Ref<Handler> free = Handler::Create<&AddStatic>();
    EXPECT_TRUE(member->Equals(sameMember));

    managed::Event<void(int32_t)> changed;
    changed += member;
    changed += free;
    changed += member;
    changed.Raise(2);
    EXPECT_EQ(counter->m_Total, 4);
    EXPECT_EQ(g_StaticTotal, 2);

    changed -= sameMember;  // removes the last occurrence only
    changed.Raise(1);
    EXPECT_EQ(counter->m_Total, 5);
    changed -= member;
    changed -= free;
    EXPECT_EQ(changed.Handlers(), nullptr);
    changed.Raise(100);  // nothing subscribed: nothing happens

    int32_t captured = 0;
    Ref<managed::Delegate<int32_t(int32_t)>> square =
        managed::Delegate<int32_t(int32_t)>::Create([&captured](int32_t v) { captured = v; return v * v; });
    EXPECT_EQ(square->Invoke(3), 9);
    EXPECT_EQ(captured, 3);
    EXPECT_EQ(Handler::Class()->name, "Action`1");
    EXPECT_TRUE(Handler::Class()->IsSubclassOf(System::MulticastDelegate::Class()));

    Ref<Handler> none;
    EXPECT_THROW(none->Invoke(1), managed::ManagedException);
}

TEST(Delegates, EventFieldsAreDeclaredReferencesSoCyclesThroughHandlersAreFreed)
{
    EXPECT_EQ(Publisher::Class()->GetField("m_Changed")->type->klass,
              managed::Delegate<void(int32_t)>::Class());
    {
        Ref<Publisher> publisher = managed::New<Publisher>();
        publisher->m_Changed += managed::Delegate<void(int32_t)>::Create<&Publisher::OnChanged>(publisher.Get());
        publisher->m_Changed += managed::Delegate<void(int32_t)>::Create<&Publisher::OnChanged>(publisher.Get());
    }
    EXPECT_EQ(Publisher::s_Alive, 1);
    managed::CollectGarbage();
    EXPECT_EQ(Publisher::s_Alive, 0);
}
