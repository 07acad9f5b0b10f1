// The frame's step that tells the screen manager whether the mouse lies inside the screen, reached through the
// player loop's slot the input class fills.
#include "InputTestSupport.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/PlayerLoopHooks.h"

using namespace inputtest;

namespace
{
class ScreenPointerStateTest : public InputTest
{
public:
    void SetUp() override
    {
        InputTest::SetUp();
        ResetScreenValues();
        CreateScreenManager();
        SetScreenSize(750, 1334);
    }
    void TearDown() override
    {
        ReleaseScreenManager();
        ResetScreenValues();
        InputTest::TearDown();
    }
};

TEST_F(ScreenPointerStateTest, TheMouseIsInsideTheScreenEdgesIncluded)
{
    const PlayerLoopCallback step = GetPlayerLoopSlots().updateScreenPointerState;
    ASSERT_NE(step, nullptr);
    struct Case
    {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {375.0f, 667.0f, true},  {0.0f, 0.0f, true},        {750.0f, 1334.0f, true}, {-0.5f, 10.0f, false},
        {750.5f, 10.0f, false},  {10.0f, -1.0f, false},     {10.0f, 1334.5f, false}, {-1.0f, 1400.0f, false},
    };
    for (const Case& c : cases)
    {
        // Start from the opposite answer so that each case shows the step wrote it.
        GetScreenManager().SetCursorInsideWindow(!c.inside);
        input->SetMousePosition(Vector2f(c.x, c.y));
        step();
        EXPECT_EQ(GetScreenManager().GetCursorInsideWindow(), c.inside) << c.x << ", " << c.y;
    }

    // The screen's size is read each frame: a smaller screen leaves the same point outside.
    input->SetMousePosition(Vector2f(700.0f, 1000.0f));
    step();
    EXPECT_TRUE(GetScreenManager().GetCursorInsideWindow());
    SetScreenSize(640, 960);
    step();
    EXPECT_FALSE(GetScreenManager().GetCursorInsideWindow());
}

TEST_F(ScreenPointerStateTest, WithoutAnInputManagerOrAScreenTheStepDoesNothing)
{
    const PlayerLoopCallback step = GetPlayerLoopSlots().updateScreenPointerState;
    ASSERT_NE(step, nullptr);
    GetScreenManager().SetCursorInsideWindow(true);
    input->SetMousePosition(Vector2f(-5.0f, -5.0f));
    SetGlobalManager(kInputManager, nullptr);
    step();
    EXPECT_TRUE(GetScreenManager().GetCursorInsideWindow());
    SetGlobalManager(kInputManager, input);
    ReleaseScreenManager();
    step();
}
} // namespace
