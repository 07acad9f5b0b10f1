// The GUI manager's per-frame dispatch over receivers A (joined first) and B, with windows declared in their
// layout passes: pass order, stopping at the first use, removal of used events, focus, the windows' phases and
// receivers destroyed or queues popped while a dispatch runs.
#include <gtest/gtest.h>

#include "Platform/Managed/Runtime.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Runtime/IMGUI/GUIReceiverProbe.h"

namespace
{
typedef std::vector<std::string> Calls;

int s_LoggedExceptions = 0;
void CountLoggedException(const char*, const char*, int) { ++s_LoggedExceptions; }
constexpr int32_t kButtonHint = 77;

class GUIDispatchTest : public GUIReceiverTest
{
protected:
    static void Queue(int32_t type, Vector2f at, uint16_t character = 0, int32_t modifiers = 0)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = at;
        event.character = character;
        event.modifiers = modifiers;
        GetInputEventQueue().Push(event);
    }
    static Calls Frame()
    {
        GUIReceiverProbe::Calls().clear();
        GetGUIManager()->ProcessInputEvents();
        return GUIReceiverProbe::Calls();
    }
    static Calls Repaint()
    {
        GUIReceiverProbe::Calls().clear();
        GetGUIManager()->Repaint();
        return GUIReceiverProbe::Calls();
    }
    // Declares the window in the layout pass of the receiver.
    void DeclareWindow(GUIState& state, int32_t id, const Rectf& rect)
    {
        if (state.event->type == kInputEventLayout)
            state.DoWindow(id, rect, WindowFunction(), GUIContent(), nullptr, nullptr, false);
    }
};

TEST_F(GUIDispatchTest, WithoutReceiversNothingRunsAndFocusAndWindowsWaitForThem)
{
    Queue(kInputEventPointerDown, Vector2f(5, 5));
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(Repaint().empty());
    EXPECT_FALSE(GetGUIManager()->GetMouseUsed());
    EXPECT_EQ(GetInputEventQueue().GetCount(), 1);  // unused: it stays for scripts
}

TEST_F(GUIDispatchTest, ReceiversRunInJoinOrderTheFirstUseStopsTheEventAndRepaintDrawsTheFirstLast)
{
    GUIReceiverProbe* a = NewReceiver("A");
    NewReceiver("B");
    a->onGUI = [](GUIState& state) {
        if (state.event->type == kInputEventPointerDown)
            state.event->type = kInputEventUsed;
    };
    Queue(kInputEventPointerMove, Vector2f(1, 1));
    Queue(kInputEventPointerDown, Vector2f(5, 5));
    Queue(kInputEventKeyRelease, Vector2f(5, 5));
    EXPECT_EQ(Frame(), (Calls{"A:Layout", "B:Layout", "A:PointerDown", "A:Layout", "B:Layout", "A:KeyRelease",
                              "B:KeyRelease"}));
    // The used press is gone; the move was never dispatched and stays, as does the unused release.
    ASSERT_EQ(GetInputEventQueue().GetCount(), 2);
    EXPECT_EQ(GetInputEventQueue().GetEvent(0).type, kInputEventPointerMove);
    EXPECT_EQ(GetInputEventQueue().GetEvent(1).type, kInputEventKeyRelease);
    EXPECT_EQ(Repaint(), (Calls{"A:Layout", "B:Layout", "B:Repaint", "A:Repaint"}));
}

TEST_F(GUIDispatchTest, RepaintUsesTheNewestQueuedPositionAndWithAnEmptyQueueThePreviousFrames)
{
    GUIReceiverProbe* a = NewReceiver("A");
    Vector2f seen;
    a->onGUI = [&](GUIState& state) {
        if (state.event->type == kInputEventRepaint)
            seen = state.event->mousePosition;
    };
    Queue(kInputEventPointerDown, Vector2f(5, 5));
    Queue(kInputEventPointerMove, Vector2f(30, 40));
    Frame();
    Repaint();
    EXPECT_EQ(seen, Vector2f(30, 40));
    GetInputEventQueue().Clear();
    Frame();
    Repaint();
    EXPECT_EQ(seen, Vector2f(30, 40));
}

TEST_F(GUIDispatchTest, AnUnusedPressClearsTheFocusAndTabCyclesAcrossReceivers)
{
    GUIReceiverProbe* a = NewReceiver("A");
    GUIReceiverProbe* b = NewReceiver("B");
    std::vector<int32_t> ids;
    bool clicked = false;
    auto controls = [&](GUIState& state) {
        for (int i = 0; i < 2; ++i)
        {
            const int32_t id = state.GetControlID(kButtonHint, 1);
            if (state.event->type == kInputEventKeyPress && state.event->character == ' ' && state.keyboardFocus == id)
            {
                clicked = true;
                state.event->type = kInputEventUsed;
            }
            if (state.event->type == kInputEventLayout && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
    };
    a->onGUI = controls;
    b->onGUI = controls;
    Frame();  // nothing queued: no pass
    Queue(kInputEventKeyPress, Vector2f(0, 0), 9);
    Frame();
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(GetGUIManager()->GetKeyboardState().keyboardFocus, ids[0]);
    GetInputEventQueue().Clear();
    for (int i = 0; i < 2; ++i)
        Queue(kInputEventKeyPress, Vector2f(0, 0), 9);
    Frame();
    EXPECT_EQ(GetGUIManager()->GetKeyboardState().keyboardFocus, ids[2]);  // across into B
    GetInputEventQueue().Clear();
    Queue(kInputEventKeyPress, Vector2f(0, 0), 9, 1);  // shift-tab
    Frame();
    EXPECT_EQ(GetGUIManager()->GetKeyboardState().keyboardFocus, ids[1]);
    GetInputEventQueue().Clear();
    Queue(kInputEventKeyPress, Vector2f(0, 0), ' ');
    Frame();
    EXPECT_TRUE(clicked);
    EXPECT_EQ(GetInputEventQueue().GetCount(), 0);

    GetInputEventQueue().Clear();
    Queue(kInputEventPointerDown, Vector2f(5, 5));
    Frame();
    EXPECT_EQ(GetGUIManager()->GetKeyboardState().keyboardFocus, 0);
}

TEST_F(GUIDispatchTest, AReceiverDestroyedByAnotherDuringTheDispatchIsNotCalledAgain)
{
    GUIReceiverProbe* a = NewReceiver("A");
    GUIReceiverProbe* b = NewReceiver("B");
    const int32_t bID = b->GetInstanceID();
    a->onGUI = [bID](GUIState& state) {
        if (state.event->type == kInputEventPointerDown)
            if (Object* victim = Object::FindLoadedObject(bID))
                Orvel::DestroyGameObjectHierarchy(*static_cast<Orvel::Component*>(victim)->GetGameObjectPtr());
    };
    Queue(kInputEventPointerDown, Vector2f(5, 5));
    Queue(kInputEventPointerUp, Vector2f(5, 5));
    EXPECT_EQ(Frame(), (Calls{"A:Layout", "B:Layout", "A:PointerDown", "A:Layout", "A:PointerUp"}));
    EXPECT_EQ(Repaint(), (Calls{"A:Layout", "A:Repaint"}));
}

TEST_F(GUIDispatchTest, EventsPoppedByAScriptDuringAPassDoNotShiftWhichRecordsAreRemoved)
{
    GUIReceiverProbe* a = NewReceiver("A");
    a->onGUI = [](GUIState& state) {
        if (state.event->type == kInputEventPointerUp)
        {
            InputEvent popped;
            GetInputEventQueue().Pop(popped);  // the press before it
            state.event->type = kInputEventUsed;
        }
    };
    Queue(kInputEventPointerDown, Vector2f(5, 5));
    Queue(kInputEventPointerUp, Vector2f(5, 5));
    Queue(kInputEventKeyRelease, Vector2f(5, 5));
    EXPECT_EQ(Frame(), (Calls{"A:Layout", "A:PointerDown", "A:Layout", "A:PointerUp", "A:Layout", "A:KeyRelease"}));
    // The release was used and removed by its number; the key release it would have shifted onto stays.
    ASSERT_EQ(GetInputEventQueue().GetCount(), 1);
    EXPECT_EQ(GetInputEventQueue().GetEvent(0).type, kInputEventKeyRelease);
}

TEST_F(GUIDispatchTest, AClickWhereTwoWindowsOverlapRaisesAndFocusesTheUpperOneBeforeAnyReceiver)
{
    GUIReceiverProbe* a = NewReceiver("A");
    a->onGUI = [this](GUIState& state) {
        DeclareWindow(state, 1, Rectf(0, 0, 50, 50));
        DeclareWindow(state, 2, Rectf(30, 30, 50, 50));
    };
    Frame();
    Queue(kInputEventPointerDown, Vector2f(40, 40));
    const Calls calls = Frame();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "A:Layout");
    // After the layout pass the windows run their layout front to back; then the press reaches window 2 first.
    const auto press = std::find(calls.begin(), calls.end(), "w2:PointerDown");
    ASSERT_NE(press, calls.end());
    EXPECT_EQ(*(press + 1), "A:PointerDown");
    EXPECT_EQ(GetGUIManager()->GetKeyboardState().windowList->focusedWindowId, 2);
    EXPECT_EQ(GetGUIManager()->GetKeyboardState().windowList->windows.front()->id, 2);
    EXPECT_FALSE(GetGUIManager()->GetKeyboardState().windowList->windows.front()->function);  // released
}

TEST_F(GUIDispatchTest, AFocusedWindowNotDeclaredIsRemovedAndAMoveHoldsForOneDeclaration)
{
    GUIReceiverProbe* a = NewReceiver("A");
    bool declareTwo = true;
    Rectf seen;
    a->onGUI = [&](GUIState& state) {
        DeclareWindow(state, 1, Rectf(0, 0, 20, 20));
        if (declareTwo && state.event->type == kInputEventLayout)
            seen = state.DoWindow(2, Rectf(30, 30, 20, 20), WindowFunction(),
                                  GUIContent(), nullptr, nullptr, false);
    };
    Queue(kInputEventPointerDown, Vector2f(35, 35));
    Frame();
    EXPECT_EQ(GetGUIManager()->GetKeyboardState().windowList->focusedWindowId, 2);

    // A move before the next declaration: the declaration returns the moved rectangle once.
    GUITestWindows::Functions()[1] = [](GUIState& state, WindowRecord&) {
        if (state.event->type == kInputEventRepaint)
            state.MoveWindow(2, Rectf(60, 60, 20, 20));
    };
    Repaint();
    GUITestWindows::Functions().erase(1);
    GetInputEventQueue().Clear();
    Repaint();
    EXPECT_EQ(seen, Rectf(60, 60, 20, 20));
    Repaint();
    EXPECT_EQ(seen, Rectf(30, 30, 20, 20));

    declareTwo = false;
    Repaint();
    EXPECT_EQ(GetGUIManager()->GetKeyboardState().windowList->windows.size(), 1u);
    EXPECT_EQ(GetGUIManager()->GetKeyboardState().windowList->focusedWindowId, -1);
}

TEST_F(GUIDispatchTest, ADragWhileAControlIsHotGoesToTheFocusedWindowAndAWindowsUseStillRunsTheFirstReceiver)
{
    GUIReceiverProbe* a = NewReceiver("A");
    NewReceiver("B");
    a->onGUI = [this](GUIState& state) {
        DeclareWindow(state, 1, Rectf(0, 0, 20, 20));
        DeclareWindow(state, 2, Rectf(50, 50, 20, 20));
    };
    GUITestWindows::Functions()[1] = [](GUIState& state, WindowRecord&) {
        if (state.event->type == kInputEventPointerDown)
        {
            state.persistent->hotControl = 99;
            state.event->type = kInputEventUsed;
        }
    };
    Queue(kInputEventPointerDown, Vector2f(5, 5));
    Frame();
    GetInputEventQueue().Clear();
    Queue(kInputEventPointerDrag, Vector2f(55, 55));  // over window 2, yet window 1 holds the pointer
    const Calls calls = Frame();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "w1:PointerDrag"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "w2:PointerDrag"), calls.end());

    GetInputEventQueue().Clear();
    Queue(kInputEventPointerDown, Vector2f(5, 5));
    const Calls press = Frame();
    // Window 1 used the press: A still runs and sees it used; B does not.
    EXPECT_NE(std::find(press.begin(), press.end(), "A:Used"), press.end());
    EXPECT_EQ(std::find(press.begin(), press.end(), "B:Used"), press.end());
    EXPECT_EQ(std::find(press.begin(), press.end(), "B:PointerDown"), press.end());
    EXPECT_EQ(GetInputEventQueue().GetCount(), 0);
}

TEST_F(GUIDispatchTest, OnRepaintOnlyTheWindowUnderThePointerHoversAndReceiversUnderAWindowDoNot)
{
    GUIReceiverProbe* a = NewReceiver("A");
    bool receiverHover = true;
    a->onGUI = [&](GUIState& state) {
        DeclareWindow(state, 1, Rectf(0, 0, 40, 40));
        DeclareWindow(state, 2, Rectf(20, 20, 40, 40));
        if (state.event->type == kInputEventRepaint)
            receiverHover = state.persistent->allowHover;
    };
    std::map<int32_t, bool> windowHover;
    for (int32_t id : {1, 2})
        GUITestWindows::Functions()[id] = [&windowHover](GUIState& state, WindowRecord& window) {
            if (state.event->type == kInputEventRepaint)
                windowHover[window.id] = state.persistent->allowHover;
        };
    Queue(kInputEventPointerMove, Vector2f(30, 30));
    Frame();
    Repaint();
    EXPECT_FALSE(receiverHover);
    EXPECT_EQ(windowHover[2], true);   // the front window, under the pointer
    EXPECT_EQ(windowHover[1], false);
    EXPECT_TRUE(GetGUIState().persistent->allowHover);
    EXPECT_TRUE(GetGUIManager()->GetMouseUsed());
}

TEST_F(GUIDispatchTest, AnExceptionFromAWindowFunctionIsLoggedOnceAndThePassClipAndFocusFlagAreRestored)
{
    GUIReceiverProbe* a = NewReceiver("A");
    size_t clipDepth = 0;
    bool showFocus = false;
    a->onGUI = [&](GUIState& state) {
        DeclareWindow(state, 1, Rectf(0, 0, 40, 40));
        if (state.event->type == kInputEventLayout)
        {
            clipDepth = state.clip.GetEntries().size();
            showFocus = state.showKeyboardFocus;
        }
    };
    GUITestWindows::Functions()[1] = [](GUIState& state, WindowRecord&) { state.showKeyboardFocus = false; };
    GUITestWindows::Raises()[1] = managed::New<System::Object>();
    s_LoggedExceptions = 0;
    SetLogCallback(&CountLoggedException, false);
    Queue(kInputEventPointerDown, Vector2f(5, 5));
    const Calls calls = Frame();
    SetLogCallback(nullptr, false);
    // The window's layout call and its press both raised; the receiver still ran after each.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "w1:PointerDown"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "A:PointerDown"), calls.end());
    GUIState& state = GetGUIState();
    EXPECT_TRUE(state.showKeyboardFocus);
    EXPECT_EQ(state.currentIdList, nullptr);
    EXPECT_EQ(state.guiDepth, 0);
    EXPECT_EQ(clipDepth, 1u);
    EXPECT_TRUE(showFocus);
    EXPECT_EQ(GetGUIManager()->GetKeyboardState().windowList->currentWindow, nullptr);
    EXPECT_EQ(GetGUIManager()->GetKeyboardState().windowList->focusedWindowId, 1);
    // One log line per raising call: the layout and the press.
    EXPECT_EQ(s_LoggedExceptions, 2);
}

TEST_F(GUIDispatchTest, AWindowFunctionDeclaringAnotherWindowDuringTheWalkIsSafe)
{
    GUIReceiverProbe* a = NewReceiver("A");
    a->onGUI = [this](GUIState& state) { DeclareWindow(state, 1, Rectf(0, 0, 40, 40)); };
    GUITestWindows::Functions()[1] = [this](GUIState& state, WindowRecord&) {
        for (int32_t id = 10; id < 20; ++id)
            state.DoWindow(id, Rectf(0, 0, 5, 5), WindowFunction(), GUIContent(),
                           nullptr, nullptr, false);
    };
    Frame();
    Repaint();
    Repaint();
    // The ones declared outside a layout pass are dropped by the next layout pass.
    EXPECT_LE(GetGUIManager()->GetKeyboardState().windowList->windows.size(), 11u);
}
} // namespace
