// The event trigger: it takes every kind (so its object stops hierarchy dispatch) and runs the entries of the
// kind in list order, skipping null callbacks and never reading past a list its callbacks shorten.
#include "ScriptAPI/UI/UiEventDispatch.h"
#include "ScriptAPI/UI/UiEventTrigger.h"
#include "Tests/ScriptAPI/UI/UiInputTestFixture.h"

namespace uiinputtest
{
namespace
{
using OrvelEngine::Events::EngineAction;
using OrvelEngine::UI::UiEventData;
using OrvelEngine::UI::UiEventDispatch;
using OrvelEngine::UI::UiEventKind;
using OrvelEngine::UI::UiEventTrigger;
using OrvelEngine::UI::UiEventTriggerEntry;
using OrvelEngine::UI::UiPointerEventData;
using uitest::UiTestTriggerListener;

class UiEventTriggerTest : public UiInputTest
{
protected:
    void SetUp() override
    {
        UiInputTest::SetUp();
        listener = managed::New<UiTestTriggerListener>();
        pointer = managed::New<UiPointerEventData>(nullptr);
    }
    void TearDown() override
    {
        listener = nullptr;
        pointer = nullptr;
        UiInputTest::TearDown();
    }
    template <void (UiTestTriggerListener::*Method)(UiEventData*)>
    Ref<UiEventTriggerEntry> Entry(UiEventKind kind)
    {
        Ref<UiEventTriggerEntry> entry = managed::New<UiEventTriggerEntry>();
        entry->kind = kind;
        entry->callback->AddListener(EngineAction<UiEventData>::Create<Method>(listener.Get()).Borrow());
        return entry;
    }
    Ref<UiTestTriggerListener> listener;
    Ref<UiPointerEventData> pointer;
};

TEST_F(UiEventTriggerTest, WithoutEntriesItStillTakesThePressFromItsParent)
{
    Orvel::GameObject* parent = Recorded("P");
    Orvel::GameObject* child = NewGameObject("C", true);
    child->GetTransform()->SetParent(parent->GetTransform(), 0);
    Ref<UiEventTrigger> trigger = Add<UiEventTrigger>(child);
    EXPECT_EQ(trigger->get_entries().Get(), nullptr);
    Ref<OrvelEngine::GameObject> c = Script(child);
    Ref<OrvelEngine::GameObject> pressed =
        UiEventDispatch::ExecuteHierarchy<OrvelEngine::UI::IUiPointerDownHandler>(c.Get(), pointer.Get(),
                                                                                  UiEventDispatch::PointerDown());
    EXPECT_EQ(pressed.Get(), c.Get());
    EXPECT_EQ(UiEventDispatch::GetEventHandler<OrvelEngine::UI::IUiMoveHandler>(c.Get()).Get(), c.Get());
    EXPECT_EQ(uitest::Notes(), Notes{});
}

TEST_F(UiEventTriggerTest, EntriesOfTheKindRunInOrderAndNullCallbacksAreSkipped)
{
    Ref<UiEventTrigger> trigger = Add<UiEventTrigger>(NewGameObject("T", true));
    Ref<UiEventTrigger::EntryList> entries = managed::New<UiEventTrigger::EntryList>();
    entries->Add(Entry<&UiTestTriggerListener::First>(UiEventKind::PointerClick));
    entries->Add(Entry<&UiTestTriggerListener::Second>(UiEventKind::PointerDown));
    Ref<UiEventTriggerEntry> silent = managed::New<UiEventTriggerEntry>();
    silent->callback = nullptr;
    entries->Add(silent);
    entries->Add(Entry<&UiTestTriggerListener::Second>(UiEventKind::PointerClick));
    trigger->set_entries(entries.Get());
    uitest::LoggedLines log;
    trigger->HandlePointerClick(pointer.Get());
    EXPECT_EQ(uitest::Notes(), (Notes{"first", "second"}));
    EXPECT_EQ(log.lines.size(), 0u);
    EXPECT_EQ(managed::New<UiEventTriggerEntry>()->kind, UiEventKind::PointerClick);
    EXPECT_EQ(static_cast<int32_t>(UiEventKind::PointerClick), 4);
}

// A callback that empties the list ends the call there; one entry added by a callback waits for the next event.
TEST_F(UiEventTriggerTest, CallbacksThatChangeTheListAreNeverReadPastItsEnd)
{
    Ref<UiEventTrigger> trigger = Add<UiEventTrigger>(NewGameObject("T", true));
    Ref<UiEventTrigger::EntryList> entries = managed::New<UiEventTrigger::EntryList>();
    entries->Add(Entry<&UiTestTriggerListener::Clear>(UiEventKind::Drop));
    entries->Add(Entry<&UiTestTriggerListener::First>(UiEventKind::Drop));
    listener->m_ToClear = entries;
    trigger->set_entries(entries.Get());
    trigger->HandleDrop(pointer.Get());
    EXPECT_EQ(uitest::Notes(), (Notes{"clear"}));
    EXPECT_EQ(entries->get_Count(), 0);

    uitest::Notes().clear();
    entries->Add(Entry<&UiTestTriggerListener::Grow>(UiEventKind::Submit));
    trigger->HandleSubmit(pointer.Get());
    EXPECT_EQ(uitest::Notes(), (Notes{"grow"}));
    ASSERT_EQ(entries->get_Count(), 2);
    uitest::Notes().clear();
    listener->m_ToClear = nullptr;
    trigger->HandleSubmit(pointer.Get());
    EXPECT_EQ(uitest::Notes(), (Notes{"grow", "second"}));
}
} // namespace
} // namespace uiinputtest
