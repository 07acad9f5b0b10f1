// The script-side Event's bodies over the native event record: a new record, its fields, owned and borrowed
// records, copies, the queue scripts pop from and the GUI state's filtering of the type.
#include <memory>
#include <string>

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Utilities/InputEvent.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/GUIBindingTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace
{
using managed::Ref;
using bindingtest::RaisedText;
using guibindingtest::Body;
using Obj = System::Object*;

constexpr int32_t kNewType = 11;
constexpr int32_t kUsedType = 12;

class EventBindingTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        GetInputEventQueue().Clear();
    }
    void TearDown() override
    {
        for (const Ref<GUIRecordOwnerProbe>& event : made)
            Body<void (*)(Obj)>("OrvelEngine.Event::Cleanup")(event.Get());
        GetInputEventQueue().Clear();
        ScriptComponentTest::TearDown();
    }
    Ref<GUIRecordOwnerProbe> NewEvent()
    {
        Ref<GUIRecordOwnerProbe> event = managed::New<GUIRecordOwnerProbe>();
        Body<void (*)(Obj)>("OrvelEngine.Event::Init")(event.Get());
        made.push_back(event);
        return event;
    }
    static InputEvent& Record(const Ref<GUIRecordOwnerProbe>& event) { return *static_cast<InputEvent*>(event->m_Ptr); }
    static int32_t RawType(const Ref<GUIRecordOwnerProbe>& event)
    {
        return Body<int32_t (*)(Obj)>("OrvelEngine.Event::get_rawType")(event.Get());
    }
    static std::string CommandName(const Ref<GUIRecordOwnerProbe>& event)
    {
        return Body<Ref<System::String> (*)(Obj)>("OrvelEngine.Event::get_commandName")(event.Get())->ToUtf8();
    }

    std::vector<Ref<GUIRecordOwnerProbe>> made;
};

TEST_F(EventBindingTest, ANewEventIsNewUntilUsedAndItsFieldsRoundTrip)
{
    Ref<GUIRecordOwnerProbe> event = NewEvent();
    ASSERT_NE(event->m_Ptr, nullptr);
    EXPECT_EQ(RawType(event), kNewType);
    Body<void (*)(Obj)>("OrvelEngine.Event::Use")(event.Get());
    EXPECT_EQ(RawType(event), kUsedType);
    Body<void (*)(Obj, int32_t)>("OrvelEngine.Event::set_type")(event.Get(), 4);
    EXPECT_EQ(RawType(event), 4);

    Body<void (*)(Obj, int32_t)>("OrvelEngine.Event::set_button")(event.Get(), 2);
    Body<void (*)(Obj, int32_t)>("OrvelEngine.Event::set_modifiers")(event.Get(), 5);
    Body<void (*)(Obj, float)>("OrvelEngine.Event::set_pressure")(event.Get(), 0.75f);
    Body<void (*)(Obj, int32_t)>("OrvelEngine.Event::set_clickCount")(event.Get(), 3);
    Body<void (*)(Obj, char16_t)>("OrvelEngine.Event::set_character")(event.Get(), u'\u00e9');
    const Vector2f position(12.5f, -3.0f), delta(1.0f, 2.0f);
    Body<void (*)(Obj, const Vector2f*)>("OrvelEngine.Event::INTERNAL_CALL_Internal_SetMousePosition")(event.Get(),
                                                                                                     &position);
    Body<void (*)(Obj, const Vector2f*)>("OrvelEngine.Event::INTERNAL_CALL_Internal_SetMouseDelta")(event.Get(), &delta);
    EXPECT_EQ(Body<int32_t (*)(Obj)>("OrvelEngine.Event::get_button")(event.Get()), 2);
    EXPECT_EQ(Body<int32_t (*)(Obj)>("OrvelEngine.Event::get_modifiers")(event.Get()), 5);
    EXPECT_EQ(Body<float (*)(Obj)>("OrvelEngine.Event::get_pressure")(event.Get()), 0.75f);
    EXPECT_EQ(Body<int32_t (*)(Obj)>("OrvelEngine.Event::get_clickCount")(event.Get()), 3);
    EXPECT_EQ(Body<char16_t (*)(Obj)>("OrvelEngine.Event::get_character")(event.Get()), u'\u00e9');
    Vector2f read;
    Body<void (*)(Obj, Vector2f*)>("OrvelEngine.Event::Internal_GetMousePosition")(event.Get(), &read);
    EXPECT_EQ(read, position);
    Body<void (*)(Obj, Vector2f*)>("OrvelEngine.Event::Internal_GetMouseDelta")(event.Get(), &read);
    EXPECT_EQ(read, delta);

    // The key code field is 16 bits wide: a set keeps the low ones.
    Body<void (*)(Obj, int32_t)>("OrvelEngine.Event::set_keyCode")(event.Get(), 0x12345);
    EXPECT_EQ(Body<int32_t (*)(Obj)>("OrvelEngine.Event::get_keyCode")(event.Get()), 0x2345);

    // Scripts cannot name a command: the old text (none) stays.
    Ref<System::String> copy = System::String::New("Copy");
    Body<void (*)(Obj, System::String*)>("OrvelEngine.Event::set_commandName")(event.Get(), copy.Get());
    EXPECT_EQ(CommandName(event), "");
    Record(event).SetCommandName("Paste");
    Body<void (*)(Obj, System::String*)>("OrvelEngine.Event::set_commandName")(event.Get(), copy.Get());
    EXPECT_EQ(CommandName(event), "Paste");
}

TEST_F(EventBindingTest, AnEventWithoutARecordRaisesGetRefAndCleanupForgivesIt)
{
    Ref<GUIRecordOwnerProbe> empty = managed::New<GUIRecordOwnerProbe>();
    const std::string getRef = "System.NullReferenceException: GetRef";
    EXPECT_EQ(RaisedText([&] { RawType(empty); }), getRef);
    EXPECT_EQ(RaisedText([&] { RawType(nullptr); }), getRef);
    EXPECT_EQ(RaisedText([&] { Body<void (*)(Obj)>("OrvelEngine.Event::Use")(empty.Get()); }), getRef);
    EXPECT_EQ(RaisedText([&] { Body<int32_t (*)(Obj)>("OrvelEngine.Event::get_type")(empty.Get()); }), getRef);
    EXPECT_EQ(RaisedText([&] { Body<bool (*)(Obj)>("OrvelEngine.Event::PopEvent")(empty.Get()); }), getRef);
    EXPECT_EQ(RaisedText([&] { CommandName(empty); }), getRef);
    Body<void (*)(Obj)>("OrvelEngine.Event::Cleanup")(empty.Get());
    Body<void (*)(Obj)>("OrvelEngine.Event::Cleanup")(nullptr);
    EXPECT_EQ(RaisedText([&] { Body<void (*)(Obj)>("OrvelEngine.Event::Init")(nullptr); }), getRef);

    // A copy of such an event raises before any record is made (the leak checker sees nothing left).
    Ref<GUIRecordOwnerProbe> copy = managed::New<GUIRecordOwnerProbe>();
    EXPECT_EQ(RaisedText([&] { Body<void (*)(Obj, Obj)>("OrvelEngine.Event::InitCopy")(copy.Get(), empty.Get()); }),
              getRef);
    EXPECT_EQ(copy->m_Ptr, nullptr);
}

TEST_F(EventBindingTest, ACopyOwnsItsOwnRecordAndCommandText)
{
    Ref<GUIRecordOwnerProbe> source = NewEvent();
    Record(source).SetCommandName("Copy");
    Record(source).button = 1;
    Ref<GUIRecordOwnerProbe> copy = managed::New<GUIRecordOwnerProbe>();
    Body<void (*)(Obj, Obj)>("OrvelEngine.Event::InitCopy")(copy.Get(), source.Get());
    made.push_back(copy);
    ASSERT_NE(copy->m_Ptr, source->m_Ptr);
    EXPECT_EQ(Record(copy).button, 1);
    EXPECT_NE(Record(copy).GetCommandName(), Record(source).GetCommandName());
    Body<void (*)(Obj)>("OrvelEngine.Event::Cleanup")(source.Get());
    EXPECT_EQ(source->m_Ptr, nullptr);
    EXPECT_EQ(CommandName(copy), "Copy");
}

// A script event over someone else's record (the GUI's current event, say) must leave it alone when it is
// cleaned up: freeing it would free it twice. The address sanitizer catches a free or a later use.
TEST_F(EventBindingTest, CleanupOfABorrowedRecordFreesNothing)
{
    auto owner = std::make_unique<InputEvent>();
    owner->SetCommandName("Held");
    Ref<GUIRecordOwnerProbe> borrower = managed::New<GUIRecordOwnerProbe>();
    Body<void (*)(Obj, void*)>("OrvelEngine.Event::InitPtr")(borrower.Get(), owner.get());
    EXPECT_EQ(CommandName(borrower), "Held");
    Body<void (*)(Obj)>("OrvelEngine.Event::Cleanup")(borrower.Get());
    EXPECT_EQ(borrower->m_Ptr, nullptr);
    EXPECT_STREQ(owner->GetCommandName(), "Held");

    InputEvent* current = GetGUIState().event;
    Body<void (*)(Obj, void*)>("OrvelEngine.Event::InitPtr")(borrower.Get(), current);
    Body<void (*)(Obj)>("OrvelEngine.Event::Cleanup")(borrower.Get());
    EXPECT_EQ(GetGUIState().event->type, current->type);
}

TEST_F(EventBindingTest, PopEventTakesQueuedEventsInOrderAndLeavesTheTargetAloneWhenEmpty)
{
    Ref<GUIRecordOwnerProbe> target = NewEvent();
    Record(target).button = 7;
    const auto pop = Body<bool (*)(Obj)>("OrvelEngine.Event::PopEvent");
    const auto count = Body<int32_t (*)()>("OrvelEngine.Event::GetEventCount");
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(pop(target.Get()));
    EXPECT_EQ(Record(target).button, 7);
    EXPECT_EQ(RawType(target), kNewType);

    InputEvent first;
    first.type = 0;
    first.SetCommandName("First");
    InputEvent second;
    second.type = 1;
    GetInputEventQueue().Push(first);
    GetInputEventQueue().Push(second);
    EXPECT_EQ(count(), 2);
    ASSERT_TRUE(pop(target.Get()));
    EXPECT_EQ(RawType(target), 0);
    EXPECT_EQ(CommandName(target), "First");
    EXPECT_NE(Record(target).GetCommandName(), first.GetCommandName());
    EXPECT_EQ(count(), 1);
    ASSERT_TRUE(pop(target.Get()));
    EXPECT_EQ(RawType(target), 1);
    EXPECT_EQ(CommandName(target), "");
    EXPECT_FALSE(pop(target.Get()));
}

// A press outside the clip area reads as Ignored through the filtered type, while the raw type stays; the
// native event made current through the static call is the one the GUI state filters for.
TEST_F(EventBindingTest, TheFilteredTypeDiffersFromTheRawTypeOutsideTheClipArea)
{
    GUIState& state = GetGUIState();
    InputEvent* saved = state.event;
    Ref<GUIRecordOwnerProbe> event = NewEvent();
    Record(event).type = 0;
    Record(event).mousePosition = Vector2f(50.0f, 50.0f);
    Body<void (*)(void*)>("OrvelEngine.Event::Internal_SetNativeEvent")(event->m_Ptr);
    ASSERT_EQ(state.event, event->m_Ptr);
    state.clip.BeginPass(*state.event);
    const Rectf area(0.0f, 0.0f, 10.0f, 10.0f);
    const Vector2f none(0.0f, 0.0f);
    Body<void (*)(const Rectf*, const Vector2f*, const Vector2f*, bool)>("OrvelEngine.GUIClip::INTERNAL_CALL_Push")(
        &area, &none, &none, false);
    EXPECT_EQ(Body<int32_t (*)(Obj)>("OrvelEngine.Event::get_type")(event.Get()), kNewType);
    EXPECT_EQ(Body<int32_t (*)(Obj, int32_t)>("OrvelEngine.Event::GetTypeForControl")(event.Get(), 3), kNewType);
    EXPECT_EQ(RawType(event), 0);
    Body<void (*)()>("OrvelEngine.GUIClip::Pop")();
    EXPECT_EQ(Body<int32_t (*)(Obj)>("OrvelEngine.Event::get_type")(event.Get()), 0);
    state.clip.EndPass(*state.event);
    state.SetEventPointer(saved);
}
} // namespace
