// The standalone input module on the input manager's axes, buttons and mouse across real frames: move repeats,
// submit and cancel, update-selected before navigation, hover from the left button only, activation and support.
#include <algorithm>

#include "ScriptAPI/UI/UiStandaloneInputModule.h"
#include "Tests/ScriptAPI/UI/UiInputTestFixture.h"

namespace uiinputtest
{
namespace
{
using OrvelEngine::UI::UiEventSystem;
using OrvelEngine::UI::UiStandaloneInputModule;

class UiStandaloneInputModuleTest : public UiInputTest
{
protected:
    // An event system whose standalone module runs on this mouseless device, the image A selected first.
    void Start(bool allowed = true)
    {
        system = System();
        aObject = ImageAt("A", 100.0f, 100.0f);
        a = Script(aObject);
        system->set_firstSelected(a.Get());
        standalone = Add<UiStandaloneInputModule>(eventObject);
        standalone->set_activateOnDevice(allowed);
        MouseAt(300.0f, 250.0f);
    }
    void TearDown() override
    {
        standalone = nullptr;
        system = nullptr;
        a = nullptr;
        UiInputTest::TearDown();
    }
    void Key(const char* name, bool held) { input->SetKeyState(KeyNameToCode(name), held); }
    static size_t Count(const Notes& notes, const std::string& note)
    {
        return size_t(std::count(notes.begin(), notes.end(), note));
    }
    Ref<UiEventSystem> system;
    Ref<UiStandaloneInputModule> standalone;
    Ref<OrvelEngine::GameObject> a;
    Orvel::GameObject* aObject = nullptr;
};

TEST_F(UiStandaloneInputModuleTest, ActivationSelectsTheFirstObjectAndUpdatesItEveryFrame)
{
    Start();
    EXPECT_EQ(Frame(), (Notes{"A:select"}));
    EXPECT_EQ(system->get_activeModule().Get(), standalone.Get());
    EXPECT_EQ(Frame(), (Notes{"A:update selected"}));
}

TEST_F(UiStandaloneInputModuleTest, WithoutActivateOnDeviceItIsUnsupportedAndNeverCurrent)
{
    Start(false);
    Key("right", true);
    Frame();
    Frame();
    EXPECT_FALSE(standalone->IsSupported());
    EXPECT_EQ(system->get_activeModule().Get(), nullptr);
    EXPECT_EQ(system->get_currentSelected().Get(), nullptr);
}

// Frames 0.04 s apart: a move at the press, then one each time 0.1 s have passed.
TEST_F(UiStandaloneInputModuleTest, AHeldAxisMovesAtOnceThenEveryTenthOfASecond)
{
    Start();
    Frame();
    Key("right", true);
    Notes moves;
    for (int frame = 0; frame < 10; ++frame)
    {
        const Notes heard = Frame(0.04);
        moves.push_back(Count(heard, "A:move") == 1 ? "move" : "-");
    }
    EXPECT_EQ(moves, (Notes{"move", "-", "-", "move", "-", "-", "move", "-", "-", "move"}));
}

TEST_F(UiStandaloneInputModuleTest, SubmitComesBeforeCancelInOneFrame)
{
    Start();
    Frame();
    Key("return", true);
    Key("escape", true);
    EXPECT_EQ(Frame(), (Notes{"A:update selected", "A:submit", "A:cancel"}));
}

TEST_F(UiStandaloneInputModuleTest, AUsedUpdateStopsNavigationButNotClicks)
{
    Start();
    Frame();
    uitest::UiTestEventRecorder::s_Hook = [](uitest::UiTestEventRecorder*, const std::string& kind,
                                             OrvelEngine::UI::UiEventData* data) {
        if (kind == "update selected")
            data->Use();
    };
    Key("return", true);
    Key("right", true);
    MouseAt(100.0f, 100.0f);
    MouseButton(0, true);
    const Notes pressed = Frame();
    EXPECT_EQ(Count(pressed, "A:submit") + Count(pressed, "A:move"), 0u);
    EXPECT_EQ(Count(pressed, "A:down"), 1u);
    MouseButton(0, false);
    EXPECT_EQ(Count(Frame(), "A:click"), 1u);
}

TEST_F(UiStandaloneInputModuleTest, NavigationOffKeepsTheUpdateOnly)
{
    Start();
    Frame();
    system->set_navigationEventsEnabled(false);
    Key("return", true);
    Key("right", true);
    EXPECT_EQ(Frame(), (Notes{"A:update selected"}));
}

// A still mouse is not processed, even when the object under it moved away.
TEST_F(UiStandaloneInputModuleTest, AStillMouseLeavesHoverAlone)
{
    Start();
    Frame();
    Frame();  // the mouse's pointers are made where it is
    MouseAt(100.0f, 100.0f);
    EXPECT_EQ(Count(Frame(), "A:enter"), 1u);
    uitest::ElementRect(aObject)->set_anchoredPosition(OrvelEngine::Vector2(350.0f, 40.0f));
    EXPECT_EQ(Frame(), (Notes{"A:update selected"}));
    EXPECT_TRUE(system->IsPointerOverObject());
}

// The mouse's pointers last, so presses on one object count on within 0.3 s of the previous press.
TEST_F(UiStandaloneInputModuleTest, PressesCountAsOneSequenceOnlyWithinTheWindow)
{
    Start();
    Frame();
    MouseAt(100.0f, 100.0f);
    std::vector<int32_t> counts;
    uitest::UiTestEventRecorder::s_Hook = [&](uitest::UiTestEventRecorder*, const std::string& kind,
                                              OrvelEngine::UI::UiEventData* data) {
        if (kind == "click")
            counts.push_back(managed::Cast<OrvelEngine::UI::UiPointerEventData>(data)->get_clickCount());
    };
    // Each press frame comes `gap` seconds after the previous press frame.
    auto click = [&](double gap) {
        MouseButton(0, true);
        Frame(gap - 0.05);
        MouseButton(0, false);
        Frame(0.05);
    };
    click(1.0);
    click(0.25);
    click(0.32);  // 0.3 itself lands either side of the window in single-precision time
    click(0.1);
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 1, 2}));
}

TEST_F(UiStandaloneInputModuleTest, TheRightAndMiddleButtonsClickButNeverHover)
{
    Start();
    Frame();
    uitest::UiTestEventRecorder::s_WithPointerId = true;
    MouseAt(100.0f, 100.0f);
    Frame();
    for (int32_t button : {1, 2})
    {
        MouseButton(button, true);
        Frame();
        MouseButton(button, false);
        const Notes released = Frame();
        EXPECT_EQ(Count(released, "A:click#" + std::to_string(-1 - button)), 1u) << button;
    }
    MouseAt(300.0f, 250.0f);
    const Notes left = Frame();
    EXPECT_EQ(Count(left, "A:exit#-1"), 1u);
    for (const std::string& note : left)
        EXPECT_EQ(note.find("exit#-2"), std::string::npos) << note;
}
} // namespace
} // namespace uiinputtest
