// Game controllers polled at the end of the frame's touch step: joystick axes and keys from extended and
// basic gamepads, the pause press held for one frame, and the limit of four pause latches.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/Orvel/GameControllers.h"
#include "Platform/Host/HostGameController.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Input/TouchInput.h"
#include "Tests/Classes/Input/HostInputFixture.h"

namespace
{
class GameControllersTest : public HostInputTest
{
public:
    void SetUp() override
    {
        HostInputTest::SetUp();
        InitGameControllers();
    }
    void TearDown() override
    {
        host::DisconnectAllGameControllers();
        ShutdownGameControllers();
        HostInputTest::TearDown();
    }
    std::shared_ptr<host::GameController> Connect(bool extended)
    {
        auto controller = std::make_shared<host::GameController>();
        if (extended)
            controller->extendedGamepad.emplace();
        else
            controller->gamepad.emplace();
        host::ConnectGameController(controller);
        return controller;
    }
    // One frame: the touch step ends with the controllers' poll; key changes are read in it.
    void Frame()
    {
        input->ClearFrameInput();
        UpdateTouchesForFrame();
    }
    bool Key(const char* name) const { return input->GetKey(KeyNameToCode(name)); }
};

TEST_F(GameControllersTest, PausePressIsButtonZeroForOneFrame)
{
    auto first = Connect(true);
    Frame(); // the poll gives the controller its pause handler
    ASSERT_TRUE(first->controllerPausedHandler());
    first->PressPause();
    Frame();
    EXPECT_TRUE(Key("joystick 1 button 0"));
    EXPECT_TRUE(Key("joystick button 0"));
    Frame();
    EXPECT_FALSE(Key("joystick 1 button 0"));
    EXPECT_FALSE(Key("joystick button 0"));
}

TEST_F(GameControllersTest, ExtendedAndBasicProfilesMapAxesAndButtons)
{
    auto extended = Connect(true);
    auto basic = Connect(false);
    extended->extendedGamepad->leftThumbstick.y = 1.0f; // stick up
    extended->extendedGamepad->rightThumbstick.x = 0.5f;
    extended->extendedGamepad->leftTrigger = true;
    extended->extendedGamepad->buttonA = true;
    basic->gamepad->dpad = {-1.0f, -1.0f, false, false, true, true};
    basic->gamepad->buttonY = true;
    Frame();
    EXPECT_EQ(input->GetJoystickPosition(1, 1), -1.0f);
    EXPECT_EQ(input->GetJoystickPosition(1, 2), 0.5f);
    EXPECT_TRUE(Key("joystick 1 button 10"));
    EXPECT_TRUE(Key("joystick 1 button 14"));
    // The basic gamepad: d-pad on axes 0 and 1, its directions as buttons 4 to 7, no triggers.
    EXPECT_EQ(input->GetJoystickPosition(2, 0), -1.0f);
    EXPECT_EQ(input->GetJoystickPosition(2, 1), 1.0f);
    EXPECT_TRUE(Key("joystick 2 button 6"));
    EXPECT_TRUE(Key("joystick 2 button 7"));
    EXPECT_FALSE(Key("joystick 2 button 4"));
    EXPECT_TRUE(Key("joystick 2 button 12"));
    EXPECT_FALSE(Key("joystick 2 button 10"));
    EXPECT_TRUE(Key("joystick button 12"));
}

// "joystick button b" is held while any controller holds b, whatever order the controllers are polled in.
TEST_F(GameControllersTest, AnyJoystickButtonIsHeldWhileOneControllerHoldsIt)
{
    auto first = Connect(true);
    auto second = Connect(false);
    struct Step
    {
        bool first, second;
        bool held, wentDown, wentUp;
    };
    const Step steps[] = {
        {true, false, true, true, false},   // pressed on the first, released on the second
        {true, false, true, false, false},  // still held: no second press, no release
        {false, true, true, false, false},  // one lets go as the other presses
        {true, true, true, false, false},
        {false, false, false, false, true}, // both let go
        {false, true, true, true, false},
    };
    const int code = KeyNameToCode("joystick button 14");
    int frame = 0;
    for (const Step& step : steps)
    {
        first->extendedGamepad->buttonA = step.first;
        second->gamepad->buttonA = step.second;
        Frame();
        EXPECT_EQ(input->GetKey(code), step.held) << "frame " << frame;
        EXPECT_EQ(input->GetKeyDown(code), step.wentDown) << "frame " << frame;
        EXPECT_EQ(input->GetKeyUp(code), step.wentUp) << "frame " << frame;
        EXPECT_EQ(Key("joystick 2 button 14"), step.second) << "frame " << frame;
        ++frame;
    }
    // A controller that goes away lets go of what it held.
    host::DisconnectAllGameControllers();
    Frame();
    EXPECT_FALSE(input->GetKey(code));
    EXPECT_TRUE(input->GetKeyUp(code));
}

TEST_F(GameControllersTest, FifthControllerHasNoPauseLatch)
{
    std::shared_ptr<host::GameController> controllers[5];
    for (auto& controller : controllers)
        controller = Connect(true);
    Frame();
    controllers[4]->PressPause();
    Frame();
    EXPECT_FALSE(Key("joystick 5 button 0"));
    controllers[3]->PressPause();
    Frame();
    EXPECT_TRUE(Key("joystick 4 button 0"));
    // Two presses before a poll toggle the latch back.
    controllers[0]->PressPause();
    controllers[0]->PressPause();
    Frame();
    EXPECT_FALSE(Key("joystick 1 button 0"));
}

TEST_F(GameControllersTest, WithoutTheFrameworkNothingIsPolled)
{
    ShutdownGameControllers();
    auto controller = Connect(true);
    controller->extendedGamepad->buttonA = true;
    Frame();
    EXPECT_FALSE(Key("joystick 1 button 14"));
    EXPECT_FALSE(controller->controllerPausedHandler());
}
} // namespace
