// Input from scripts: keys, mouse buttons, axes and the frame's touches through the script-side class and
// its internal calls, over the input manager and host touches injected into the touch table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/HostTouch.h"
#include "Platform/Managed/Exception.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "ScriptAPI/Input.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace inputbindingtest
{
using managed::Ref;
using OrvelEngine::Input;
using System::String;

class InputBindingTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        input = static_cast<InputManager*>(
            Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kInputManager, input);
        BuildKeyNameMaps();
        SetTouchEngineView(&engineView);
        InitTouchInput();
    }
    void TearDown() override
    {
        SetTouchEngineView(nullptr);
        ResetTouches();
        SetGlobalManager(kInputManager, nullptr);
        DeleteObjectImmediately(input);
        ScriptComponentTest::TearDown();
    }

    // A finger on the engine view, in points (the screen has twice as many pixels).
    host::HostTouch* Finger(double x, double y, double time)
    {
        fingers.push_back(std::make_unique<host::HostTouch>());
        host::HostTouch* touch = fingers.back().get();
        touch->view = &engineView;
        touch->windowLocation = touch->previousWindowLocation = {x, y};
        touch->phase = host::kHostTouchBegan;
        touch->timestamp = time;
        down.push_back(touch);
        return touch;
    }
    void Send(std::vector<host::HostTouch*> batch)
    {
        std::vector<host::HostTouch*> all = down;
        for (host::HostTouch* touch : batch)
            if (std::find(all.begin(), all.end(), touch) == all.end())
                all.push_back(touch);  // an ending touch is listed in the event that ends it
        ProcessTouchEvents({batch.data(), batch.size()}, {all.data(), all.size()});
    }
    void Lift(host::HostTouch* touch, double time)
    {
        touch->MoveTo(touch->windowLocation.x, touch->windowLocation.y, host::kHostTouchEnded, time);
        down.erase(std::remove(down.begin(), down.end(), touch), down.end());
    }
    // The frame's touches as a script reads them: (fingerId, phase) pairs.
    static std::vector<std::pair<int32_t, int32_t>> ScriptTouches()
    {
        Ref<managed::Array<OrvelEngine::Touch>> touches = Input::get_touches();
        std::vector<std::pair<int32_t, int32_t>> seen;
        for (const OrvelEngine::Touch& touch : *touches)
            seen.emplace_back(touch.get_fingerId(), touch.get_phase());
        return seen;
    }

    InputManager* input = nullptr;
    host::TouchView engineView{0.0, 0.0, 320.0, 568.0};
    std::vector<std::unique_ptr<host::HostTouch>> fingers;
    std::vector<host::HostTouch*> down;
};

typedef std::vector<std::pair<int32_t, int32_t>> TouchList;

TEST_F(InputBindingTest, KeyCodesOutsideTheTableRaiseAndZeroIsNoKey)
{
    const char* const invalid = "OrvelEngine.OrvelException: Invalid KeyCode enum.";
    EXPECT_FALSE(Input::GetKey(0));
    for (int32_t code : {570, -1})
    {
        EXPECT_EQ(bindingtest::RaisedText([&] { Input::GetKey(code); }), invalid) << code;
        EXPECT_EQ(bindingtest::RaisedText([&] { Input::GetKeyDown(code); }), invalid) << code;
        EXPECT_EQ(bindingtest::RaisedText([&] { Input::GetKeyUp(code); }), invalid) << code;
    }
    EXPECT_EQ(bindingtest::RaisedText([] { Input::GetKey(String::New("no such key").Borrow()); }),
              "OrvelEngine.OrvelException: Input Key named: no such key is unknown");
    // A name that is a format directive stays text.
    EXPECT_EQ(bindingtest::RaisedText([] { Input::GetKey(String::New("%s%n").Borrow()); }),
              "OrvelEngine.OrvelException: Input Key named: %s%n is unknown");
}

TEST_F(InputBindingTest, AKeyPressedAndReleasedInOneFrameIsDownUpAndHeld)
{
    const int32_t space = KeyNameToCode("space");
    ASSERT_NE(space, 0);
    input->SetKeyState(space, true);
    input->SetKeyState(space, false);
    EXPECT_TRUE(Input::GetKeyDown(space));
    EXPECT_TRUE(Input::GetKeyUp(space));
    EXPECT_TRUE(Input::GetKey(space));  // through the went-down bit
    EXPECT_TRUE(Input::GetKey(String::New("space").Borrow()));
    input->ClearFrameInput();
    EXPECT_FALSE(Input::GetKey(space));
    EXPECT_FALSE(Input::GetKeyUp(space));
}

TEST_F(InputBindingTest, MouseButtonsMapOntoKeyCodesAndOutOfRangeButtonsReadFalse)
{
    input->SetKeyState(kMouseButtonKeyBase + 1, true);
    input->SetKeyState(0 + 569, true);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButton(246));  // the last key code
    for (int32_t button : {-324, 247, 1 << 30, -(1 << 30)})
    {
        EXPECT_FALSE(Input::GetMouseButton(button)) << button;
        EXPECT_FALSE(Input::GetMouseButtonDown(button)) << button;
        EXPECT_FALSE(Input::GetMouseButtonUp(button)) << button;
    }
}

TEST_F(InputBindingTest, AxesOfOneNameGiveTheLargestMagnitudeFirstOnTies)
{
    struct Case
    {
        float first, second, expected;
    };
    for (const Case& c : {Case{0.5f, -0.8f, -0.8f}, Case{0.5f, -0.5f, 0.5f}, Case{0.0f, 0.0f, 0.0f}})
    {
        std::vector<InputAxis>& axes = input->GetAxes();
        axes.assign(2, InputAxis("Pair"));
        axes[0].value = axes[0].rawValue = c.first;
        axes[1].value = axes[1].rawValue = c.second;
        EXPECT_EQ(Input::GetAxis(String::New("Pair").Borrow()), c.expected) << c.first << " " << c.second;
        EXPECT_EQ(Input::GetAxisRaw(String::New("Pair").Borrow()), c.expected);
    }
    EXPECT_EQ(Input::GetAxis(String::New("Unknown").Borrow()), 0.0f);
    EXPECT_EQ(log.messages.size(), 0u);
}

TEST_F(InputBindingTest, ButtonDownReadsTheKeysOfKeyAxes)
{
    std::vector<InputAxis>& axes = input->GetAxes();
    axes.assign(2, InputAxis("Fire"));
    axes[0].type = 1;  // mouse movement: its keys are not buttons
    axes[0].positiveButton = KeyNameToCode("a");
    axes[1].altNegativeButton = KeyNameToCode("b");
    input->SetKeyState(KeyNameToCode("a"), true);
    EXPECT_FALSE(Input::GetButtonDown(String::New("Fire").Borrow()));
    input->SetKeyState(KeyNameToCode("b"), true);
    EXPECT_TRUE(Input::GetButtonDown(String::New("Fire").Borrow()));
    EXPECT_FALSE(Input::GetButtonDown(String::New("Jump").Borrow()));
}

TEST_F(InputBindingTest, MouseAndTextReachScripts)
{
    input->SetMousePosition(Vector2f(12.0f, 34.0f));
    input->SetMouseDelta(1.0f, 2.0f, 3.0f, -4.0f);
    const OrvelEngine::Vector3 position = Input::get_mousePosition();
    EXPECT_EQ(position.x, 12.0f);
    EXPECT_EQ(position.y, 34.0f);
    EXPECT_EQ(position.z, 0.0f);
    const OrvelEngine::Vector2 scroll = Input::get_mouseScrollDelta();
    EXPECT_EQ(scroll.x, 3.0f);
    EXPECT_EQ(scroll.y, -4.0f);
    EXPECT_EQ(Input::get_inputString()->ToUtf8(), "");
    Input::set_imeCompositionMode(2);
    EXPECT_EQ(input->GetCompositionMode(), 2);
    Input::set_compositionCursorPos(OrvelEngine::Vector2(5.0f, 6.0f));
    EXPECT_FALSE(Input::get_mousePresent());
    EXPECT_TRUE(Input::get_touchSupported());
}

TEST_F(InputBindingTest, TouchesCarryTheirPhasesAndTheRecordLayout)
{
    EXPECT_EQ(ScriptTouches(), TouchList{});  // no touches: an empty array
    EXPECT_EQ(bindingtest::RaisedText([] { Input::GetTouch(0); }), "OrvelEngine.OrvelException: Index out of bounds.");

    host::HostTouch* still = Finger(10.0, 100.0, 1.0);
    host::HostTouch* quick = Finger(50.0, 100.0, 1.0);
    Send({still, quick});
    Lift(quick, 1.01);
    Send({quick});
    UpdateTouchesForFrame();
    EXPECT_EQ(ScriptTouches(), (TouchList{{0, 0}, {1, 0}}));  // began and ended in one frame: began first

    UpdateTouchesForFrame();
    EXPECT_EQ(ScriptTouches(), (TouchList{{0, 2}, {1, 3}}));  // silent: stationary; the pending end
    const OrvelEngine::Touch stationary = Input::GetTouch(0);
    EXPECT_EQ(stationary.get_deltaPosition().x, 0.0f);
    EXPECT_EQ(stationary.get_deltaPosition().y, 0.0f);
    EXPECT_EQ(stationary.get_position().x, 20.0f);  // pixels
    EXPECT_EQ(stationary.get_rawPosition().x, 10.0f);
    for (int32_t index : {-1, Input::get_touchCount()})
        EXPECT_EQ(bindingtest::RaisedText([&] { Input::GetTouch(index); }), "OrvelEngine.OrvelException: Index out of bounds.");

    // Moved, then ended within the next frame; slot 1 was freed and goes to the next new finger.
    still->MoveTo(20.0, 100.0, host::kHostTouchMoved, 1.05);
    Send({still});
    Lift(still, 1.06);
    Send({still});
    host::HostTouch* next = Finger(80.0, 80.0, 1.07);
    Send({next});
    UpdateTouchesForFrame();
    EXPECT_EQ(ScriptTouches(), (TouchList{{0, 3}, {1, 0}}));
    EXPECT_EQ(Input::GetTouch(0).get_deltaPosition().x, 20.0f);
}

TEST(InputTouchLayout, TheScriptTouchIsTheEngineRecord)
{
    EXPECT_EQ(sizeof(OrvelEngine::Touch), sizeof(::Touch));
    EXPECT_EQ(offsetof(OrvelEngine::Touch, fingerId), offsetof(::Touch, id));
    EXPECT_EQ(offsetof(OrvelEngine::Touch, position), offsetof(::Touch, pos));
    EXPECT_EQ(offsetof(OrvelEngine::Touch, rawPosition), offsetof(::Touch, rawPos));
    EXPECT_EQ(offsetof(OrvelEngine::Touch, positionDelta), offsetof(::Touch, deltaPos));
    EXPECT_EQ(offsetof(OrvelEngine::Touch, timeDelta), offsetof(::Touch, deltaTime));
    EXPECT_EQ(offsetof(OrvelEngine::Touch, tapCount), offsetof(::Touch, tapCount));
    EXPECT_EQ(offsetof(OrvelEngine::Touch, phase), offsetof(::Touch, phase));
}
} // namespace inputbindingtest
