// Control IDs across passes, keyboard focus tracking and cycling, event filtering by the clip area, and the
// native button's press and release.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEventQueue.h"

namespace
{
constexpr int32_t kHintA = 11, kHintB = 22;
constexpr int32_t kKeyboardFocusType = 1;

class GUIStateTest : public ::testing::Test
{
protected:
    void SetUp() override { state.persistent->hotControl = 0; }
    void TearDown() override { state.persistent->hotControl = 0; }

    // One pass of the list over an event of the type at the pointer, clipped to the root.
    void BeginPass(ControlIdList& list, int32_t type, Vector2f pointer = Vector2f(5.0f, 5.0f))
    {
        state.event->type = type;
        state.event->mousePosition = pointer;
        state.event->delta = Vector2f(0.0f, 0.0f);
        state.clip.BeginPass(*state.event);
        state.BeginPass(list);
    }
    void EndPass()
    {
        state.EndPass();
        state.clip.EndPass(*state.event);
    }
    std::vector<int32_t> Ids(ControlIdList& list, std::initializer_list<int32_t> hints, int32_t focusType = 0)
    {
        BeginPass(list, kInputEventLayout);
        std::vector<int32_t> ids;
        for (int32_t hint : hints)
            ids.push_back(state.GetControlID(hint, focusType));
        EndPass();
        return ids;
    }

    GUIState state;
};

TEST_F(GUIStateTest, ControlsAskingInTheSameOrderKeepTheirIdsAndALaterOneMatchesTheNextEntryOfItsHint)
{
    ControlIdList list;
    const std::vector<int32_t> first = Ids(list, {kHintA, kHintB, kHintA});
    EXPECT_EQ(Ids(list, {kHintA, kHintB, kHintA}), first);
    EXPECT_NE(first[0], first[2]);
    EXPECT_EQ(state.guiDepth, 0);
    // The second A skips the B entry and takes the third one; nothing is appended.
    EXPECT_EQ(Ids(list, {kHintA, kHintA}), (std::vector<int32_t>{first[0], first[2]}));
    EXPECT_EQ(list.entries.size(), 3u);
}

TEST_F(GUIStateTest, AUsedEventGetsNoIdAndOutsideAPassTheCounterAnswers)
{
    ControlIdList list;
    Ids(list, {kHintA});
    BeginPass(list, kInputEventUsed);
    EXPECT_EQ(state.GetControlID(kHintB, 0), -1);
    EndPass();
    EXPECT_EQ(list.entries.size(), 1u);

    const int32_t next = state.persistent->nextControlId;
    EXPECT_EQ(state.GetControlID(kHintA, 0), next);
    EXPECT_EQ(state.persistent->nextControlId, next + 1);
    // The last positive ID is followed by 1, never by a negative one.
    state.persistent->nextControlId = INT_MAX;
    EXPECT_EQ(state.GetControlID(kHintA, 0), INT_MAX);
    EXPECT_EQ(state.GetControlID(kHintA, 0), 1);
}

TEST_F(GUIStateTest, AKeyPressTracksTheFocusableControlsAroundTheFocusedOne)
{
    ControlIdList list;
    const std::vector<int32_t> ids = Ids(list, {1, 2, 3, 4}, kKeyboardFocusType);
    const int32_t passive = Ids(list, {1, 2, 3, 4, 5}, 2)[4];  // focus type 2 is not focusable
    state.keyboardFocus = ids[1];
    BeginPass(list, kInputEventKeyPress);
    for (int32_t hint : {1, 2, 3, 4})
        state.GetControlID(hint, kKeyboardFocusType);
    state.GetControlID(5, 2);
    EndPass();
    EXPECT_TRUE(list.hasKeyboardFocus);
    EXPECT_EQ(list.firstFocusable, ids[0]);
    EXPECT_EQ(list.previousFocusable, ids[0]);
    EXPECT_EQ(list.nextFocusable, ids[2]);
    EXPECT_EQ(list.lastFocusable, ids[3]);
    EXPECT_NE(list.lastFocusable, passive);
    EXPECT_EQ(list.tabState, ControlIdList::kFocusNextFound);
}

TEST_F(GUIStateTest, CyclingWrapsAcrossTheListsBothWays)
{
    ControlIdList a, empty, b;
    const std::vector<int32_t> inA = Ids(a, {1, 2}, kKeyboardFocusType);
    Ids(empty, {1}, 0);
    const std::vector<int32_t> inB = Ids(b, {1, 2}, kKeyboardFocusType);
    ControlIdList* lists[] = {&a, &empty, &b};
    const auto scan = [&](int32_t focus) {
        state.keyboardFocus = focus;
        for (ControlIdList* list : lists)
        {
            BeginPass(*list, kInputEventKeyPress);
            for (int32_t hint : {1, 2})
                state.GetControlID(hint, list == &empty ? 0 : kKeyboardFocusType);
            EndPass();
        }
    };
    struct Case
    {
        int32_t focus;
        bool forward;
        int32_t expected;
    };
    const Case cases[] = {
        {inA[0], true, inA[1]},   // inside a list
        {inA[1], true, inB[0]},   // past a list's end, over the empty one
        {inB[1], true, inA[0]},   // past the last list: back to the first
        {inA[0], false, inB[1]},  // backward from the very first: the last of the last list
        {inB[0], false, inA[1]},
        {0, true, inA[0]},        // no focus: the first of the first list
        {0, false, inB[1]},
    };
    for (const Case& c : cases)
    {
        scan(c.focus);
        EXPECT_EQ(GUIState::CycleKeyboardFocus(lists, c.forward), c.expected) << c.focus << " " << c.forward;
    }
    ControlIdList* none[] = {&empty};
    scan(0);
    EXPECT_EQ(GUIState::CycleKeyboardFocus(none, true), 0);
    EXPECT_EQ(GUIState::CycleKeyboardFocus({}, false), 0);
}

TEST_F(GUIStateTest, AButtonClicksOnceOnAReleaseInsideAndAReleaseOutsideStillLetsGo)
{
    ControlIdList list;
    const Rectf button(10.0f, 10.0f, 50.0f, 20.0f);
    const auto pass = [&](int32_t type, Vector2f pointer) {
        BeginPass(list, type, pointer);
        const bool clicked = state.DoButton(button, nullptr, nullptr);
        const int32_t seen = state.event->type;
        EndPass();
        return std::make_pair(clicked, seen);
    };
    EXPECT_EQ(pass(kInputEventPointerDown, Vector2f(20, 15)), std::make_pair(false, int32_t(kInputEventUsed)));
    EXPECT_NE(state.persistent->hotControl, 0);
    EXPECT_EQ(pass(kInputEventPointerDrag, Vector2f(90, 90)), std::make_pair(false, int32_t(kInputEventUsed)));
    EXPECT_EQ(pass(kInputEventPointerUp, Vector2f(20, 15)), std::make_pair(true, int32_t(kInputEventUsed)));
    EXPECT_EQ(state.persistent->hotControl, 0);
    // The far-away release that follows every release reaches nobody now.
    EXPECT_EQ(pass(kInputEventPointerUp, Vector2f(3.4028235e38f, 3.4028235e38f)),
              std::make_pair(false, int32_t(kInputEventPointerUp)));

    pass(kInputEventPointerDown, Vector2f(20, 15));
    EXPECT_EQ(pass(kInputEventPointerUp, Vector2f(200, 15)), std::make_pair(false, int32_t(kInputEventUsed)));
    EXPECT_EQ(state.persistent->hotControl, 0);
    // A press outside leaves the button alone; space on the focused button clicks it.
    EXPECT_EQ(pass(kInputEventPointerDown, Vector2f(5, 5)), std::make_pair(false, int32_t(kInputEventPointerDown)));
    state.keyboardFocus = Ids(list, {2001146706})[0];
    BeginPass(list, kInputEventKeyPress);
    state.event->character = ' ';
    EXPECT_TRUE(state.DoButton(button, nullptr, nullptr));
    EXPECT_EQ(state.event->type, kInputEventUsed);
    EndPass();
}

TEST_F(GUIStateTest, TheHotControlSeesPointerEventsOutsideTheClipAndOthersSeeThemIgnored)
{
    ControlIdList list;
    BeginPass(list, kInputEventPointerDrag, Vector2f(300.0f, 300.0f));
    state.clip.Push(*state.event, Rectf(0, 0, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    ASSERT_FALSE(state.clip.IsPointerInside());
    const int32_t hot = state.GetControlID(kHintA, 0);
    const int32_t other = state.GetControlID(kHintB, 0);
    // Without a hot control, presses and releases outside read as Ignored for everyone; drags pass.
    EXPECT_EQ(state.GetEventTypeForControl(*state.event, other), kInputEventPointerDrag);
    state.persistent->hotControl = hot;
    EXPECT_EQ(state.GetEventTypeForControl(*state.event, hot), kInputEventPointerDrag);
    EXPECT_EQ(state.GetEventTypeForControl(*state.event, other), kInputEventIgnored);
    state.event->type = kInputEventKeyPress;
    state.keyboardFocus = other;
    EXPECT_EQ(state.GetEventTypeForControl(*state.event, other), kInputEventKeyPress);
    state.persistent->hotControl = 0;
    state.event->type = kInputEventPointerUp;
    EXPECT_EQ(state.GetEventType(*state.event), kInputEventIgnored);
    state.clip.Pop(*state.event);
    EXPECT_EQ(state.GetEventType(*state.event), kInputEventPointerUp);
    EndPass();
}
} // namespace
