// Callback lists: binding by name through the class records, duplicates, run-once entries and lists edited
// while they run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Managed/MethodDelegate.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Toolkits/UI/EventDelegate.h"

namespace eventdelegatetest
{
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// A behaviour whose handlers record their runs and edit the list they are run from.
class EventProbe : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(EventProbe)
public:
    ORVEL_DECLARE_FIELD(list, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(other, managed::Ref<EventProbe>);
    ORVEL_DECLARE_FIELD(tag, managed::Ref<System::String>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Ping, void());
    ORVEL_DECLARE_METHOD(RemoveSelf, void());
    ORVEL_DECLARE_METHOD(EmptyList, void());
    ORVEL_DECLARE_METHOD(AppendOther, void());
    ORVEL_DECLARE_METHOD(Fail, void());
    ORVEL_DECLARE_METHOD(Take, void(int32_t value));
    ORVEL_DECLARE_METHOD(Answer, int32_t());
    ORVEL_DECLARE_STATIC_METHOD(Tally, void());

private:
    ORVEL_DECLARE_METHOD(Quiet, void());

    void Record(const char* what) { Calls().push_back(tag->ToUtf8() + "." + what); }
};
ORVEL_DEFINE_CLASS(EventProbe, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Tests", "EventProbe") {}

void EventProbe::Ping()
{
    Record("Ping");
}
void EventProbe::Quiet()
{
    Record("Quiet");
}
void EventProbe::RemoveSelf()
{
    Record("RemoveSelf");
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        managed::Ref<EventDelegate> entry = list->get_Item(i);
        if (entry->get_target() == this && entry->get_methodName()->EqualsUtf8("RemoveSelf"))
        {
            list->RemoveAt(i);
            return;
        }
    }
}
void EventProbe::EmptyList()
{
    Record("EmptyList");
    list->Clear();
}
void EventProbe::AppendOther()
{
    Record("AppendOther");
    list->Add(managed::New<EventDelegate>(other.Get(), System::String::New("Ping")));
}
void EventProbe::Fail()
{
    Record("Fail");
    managed::RaiseInvalidOperation("handler failed");
}
void EventProbe::Take(int32_t)
{
    Record("Take");
}
int32_t EventProbe::Answer()
{
    Record("Answer");
    return 42;
}

void EventProbe::Tally()
{
    Calls().push_back("EventProbe.Tally");
}

void RecordStatic()
{
    Calls().push_back("static");
}
} // namespace eventdelegatetest

namespace eventdelegatecases
{
using eventdelegatetest::Calls;
using eventdelegatetest::EventProbe;
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
using Callback = EventDelegate::Callback;
using Strings = std::vector<std::string>;

class EventDelegateTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        Calls().clear();
        list = managed::New<EventDelegate::List>();
        a = Probe("a");
        b = Probe("b");
        a->other = b;
    }
    Ref<EventProbe> Probe(const char* name)
    {
        Ref<GameObject> go = managed::New<GameObject>(String::New(name));
        Ref<EventProbe> probe = go->AddComponent<EventProbe>();
        probe->list = list;
        probe->tag = String::New(name);
        return probe;
    }
    Ref<EventDelegate> Entry(EventProbe* probe, const char* method, bool once = false)
    {
        Ref<EventDelegate> entry = managed::New<EventDelegate>(probe, String::New(method));
        entry->runOnce = once;
        list->Add(entry);
        return entry;
    }
    int32_t Count() { return list->get_Count(); }

    Ref<EventDelegate::List> list;
    Ref<EventProbe> a;
    Ref<EventProbe> b;
};

// Each row fills the list, runs it once and checks the runs and what stays in the list.
TEST_F(EventDelegateTest, ListRunsToleratesEditsMadeByItsOwnCallbacks)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, bool>> entries;  // method of probe a, run-once
        Strings runs;
        int32_t left;
    };
    const std::vector<Case> cases = {
        {"run-once entry leaves, the rest still runs", {{"Ping", true}, {"Quiet", false}}, {"a.Ping", "a.Quiet"}, 1},
        {"self-removal skips nothing", {{"RemoveSelf", false}, {"Ping", false}}, {"a.RemoveSelf", "a.Ping"}, 1},
        {"emptying ends the run", {{"EmptyList", false}, {"Ping", false}}, {"a.EmptyList"}, 0},
        {"appended entries run in the same pass", {{"AppendOther", true}}, {"a.AppendOther", "b.Ping"}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        list->Clear();
        Calls().clear();
        for (const auto& [method, once] : c.entries)
            Entry(a.Get(), method, once);
        EventDelegate::Execute(list.Get());
        EXPECT_EQ(Calls(), c.runs);
        EXPECT_EQ(Count(), c.left);
    }
}

TEST_F(EventDelegateTest, NameBindingTakesOnlyParameterlessVoidMethodsAndRaisesForTheRest)
{
    Ref<EventDelegate> hidden = managed::New<EventDelegate>(a.Get(), String::New("Quiet"));
    EXPECT_TRUE(hidden->Execute());  // a non-public handler binds as well
    EXPECT_EQ(Calls(), Strings{"a.Quiet"});
    EXPECT_EQ(hidden->ToString()->ToUtf8(), "EventProbe/Quiet");

    for (const char* name : {"Missing", "Take", "Answer", "ping"})
    {
        SCOPED_TRACE(name);
        Ref<EventDelegate> entry = managed::New<EventDelegate>(a.Get(), String::New(name));
        EXPECT_THROW(entry->Execute(), managed::ManagedException);
    }
    // Renaming rebinds at the next run; a static action of the target's class binds too.
    hidden->set_methodName(String::New("Ping").Borrow());
    EXPECT_TRUE(hidden->Execute());
    hidden->set_methodName(String::New("Tally").Borrow());
    EXPECT_TRUE(hidden->Execute());
    EXPECT_TRUE(hidden->Execute());
    EXPECT_EQ(Calls(), (Strings{"a.Quiet", "a.Ping", "EventProbe.Tally", "EventProbe.Tally"}));
}

TEST_F(EventDelegateTest, AFailingEntryStopsThePassAndTheListKeepsItsState)
{
    Entry(a.Get(), "Ping");
    Entry(a.Get(), "Missing", true);
    Entry(b.Get(), "Ping");
    EXPECT_THROW(EventDelegate::Execute(list.Get()), managed::ManagedException);
    EXPECT_EQ(Count(), 3);
    Entry(a.Get(), "Fail", true);
    list->RemoveAt(1);
    EXPECT_THROW(EventDelegate::Execute(list.Get()), managed::ManagedException);
    EXPECT_EQ(Calls(), (Strings{"a.Ping", "a.Ping", "b.Ping", "a.Fail"}));
    EXPECT_EQ(Count(), 3);  // the failed run-once entry is still there
}

TEST_F(EventDelegateTest, AddKeepsOneEntryPerHandlerAndTheFirstRunOnce)
{
    Ref<Callback> ping = managed::DelegateFromMethodName<void()>(a.Get(), "Ping");
    EventDelegate::Add(list.Get(), ping.Get(), true);
    EventDelegate::Add(list.Get(), ping.Get(), false);
    EventDelegate::Add(list.Get(), managed::New<EventDelegate>(a.Get(), String::New("Ping")).Get());
    ASSERT_EQ(Count(), 1);
    Ref<EventDelegate> only = list->get_Item(0);
    EXPECT_TRUE(only->runOnce);
    EXPECT_EQ(only->get_methodName()->ToUtf8(), "Ping");  // a live behaviour's callback is bound by name

    // A static callback is held as it is; an empty entry equals null, so a null callback adds nothing beside it.
    Ref<Callback> loose = Callback::Create<&eventdelegatetest::RecordStatic>();
    EventDelegate::Add(list.Get(), loose.Get());
    EXPECT_EQ(list->get_Item(1)->ToString()->ToUtf8(), "[delegate]");
    list->Add(managed::New<EventDelegate>());
    EXPECT_TRUE(list->get_Item(2)->Equals(nullptr));
    EventDelegate::Add(list.Get(), static_cast<Callback*>(nullptr));
    EXPECT_EQ(Count(), 3);

    EventDelegate::Execute(list.Get());
    EXPECT_EQ(Calls(), (Strings{"a.Ping", "static"}));
    EXPECT_EQ(Count(), 2);
    EXPECT_TRUE(EventDelegate::Remove(list.Get(), loose.Get()));
    EXPECT_FALSE(EventDelegate::Remove(list.Get(), loose.Get()));

    // Callbacks of unregistered C++ members carry no name to bind: each is held as it is, and stays apart.
    list->Clear();
    EventDelegate::Add(list.Get(), Callback::Create<&EventProbe::Ping>(b.Get()).Get());
    EventDelegate::Add(list.Get(), Callback::Create<&EventProbe::Fail>(b.Get()).Get());
    EXPECT_EQ(Count(), 2);

    EventDelegate::Add(nullptr, ping.Get());  // a warning, nothing else
    EXPECT_FALSE(EventDelegate::IsValid(static_cast<EventDelegate::List*>(nullptr)));
}

TEST_F(EventDelegateTest, SetReplacesEveryHandlerAndValidityFollowsTheTarget)
{
    Entry(a.Get(), "Ping", true);
    Entry(b.Get(), "Ping");
    EventDelegate::Set(list.Get(), managed::DelegateFromMethodName<void()>(b.Get(), "Quiet").Get());
    ASSERT_EQ(Count(), 1);
    EXPECT_FALSE(list->get_Item(0)->runOnce);
    EventDelegate::Execute(list.Get());
    EXPECT_EQ(Calls(), Strings{"b.Quiet"});
    EXPECT_TRUE(EventDelegate::IsValid(list.Get()));

    // A destroyed target leaves the entry in place but invalid; a callback on it is held as it is.
    Ref<GameObject> go = b->get_gameObject();
    OrvelEngine::Object::DestroyImmediate(go.Get());
    EXPECT_FALSE(EventDelegate::IsValid(list.Get()));
    EXPECT_FALSE(list->get_Item(0)->Execute());
    Ref<EventDelegate> orphan = managed::New<EventDelegate>(managed::DelegateFromMethodName<void()>(b.Get(), "Ping").Get());
    EXPECT_EQ(orphan->get_methodName(), nullptr);
    EXPECT_TRUE(orphan->get_isValid());
    list->Clear();
    list->Add(nullptr);
    EXPECT_FALSE(EventDelegate::IsValid(list.Get()));
}
} // namespace eventdelegatecases
