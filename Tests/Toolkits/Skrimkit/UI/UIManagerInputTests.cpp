// The UI manager driving items with the mouse and with touches: a press dragged onto another item, off and back,
// a higher camera's bare collider blocking the lower ones, hover ending for good on a touch device, six fingers in
// multi-touch mode, input switched off mid-press, the wheel at rest, the paused clock, and the item chain's order
// of events.
#include <gtest/gtest.h>

#include "Runtime/Player/TimeManager.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/UI/SkrimUITestFixture.h"
#include "Toolkits/Skrimkit/UI/skrimUIUnscaledTime.h"

namespace
{
using managed::Ref;
using Skrimkit::skrimUIItem;
using Skrimkit::skrimUIManager;
using skrimuitest::Events;

class UIManagerInputTest : public skrimuitest::SkrimUITest
{
};

TEST_F(UIManagerInputTest, APressDraggedOntoAnotherItemEndsWithoutAClickAndReleasesOnlyThePressedChain)
{
    NewCamera("Eye", 0);
    Ref<skrimUIItem> parent = NewItem("P", -60, 0);
    Ref<skrimUIItem> a = NewItem("A", -60, 0, parent.Get());
    a->get_transform()->set_position(OrvelEngine::Vector3(-60, 0, 9));
    Ref<skrimUIItem> b = NewItem("B", 60, 0);
    Mouse(40, 100, true);
    EXPECT_EQ(Heard(), (Events{"A down"}));
    Mouse(50, 100, true);
    EXPECT_EQ(Heard(), Events{});
    Mouse(160, 100, true);
    EXPECT_EQ(Heard(), (Events{"A up"}));
    Mouse(160, 100, false);
    EXPECT_EQ(Heard(), (Events{"A release", "P release"}));
    EXPECT_FALSE(b->get_IsPressed());
}

TEST_F(UIManagerInputTest, LeavingAndComingBackDoesNotPressAgainNorClick)
{
    NewCamera("Eye", 0);
    NewItem("A", 0, 0);
    Mouse(100, 100, true);
    Mouse(190, 190, true);
    Mouse(100, 100, true);
    Mouse(100, 100, false);
    EXPECT_EQ(Heard(), (Events{"A down", "A up", "A release"}));
}

TEST_F(UIManagerInputTest, AClickOnOneItemRaisesDownUpClickReleaseAndTheAnyPressEvent)
{
    NewCamera("Eye", 0);
    NewItem("A", 0, 0);
    int presses = 0;
    Manager()->OnAnyPress += managed::Delegate<void()>::Create([&presses] { ++presses; });
    Mouse(100, 100, true);
    Mouse(100, 100, false);
    EXPECT_EQ(Heard(), (Events{"A down", "A up", "A click", "A release"}));
    EXPECT_EQ(presses, 1);
}

TEST_F(UIManagerInputTest, TheHighestCameraDecidesEvenWithABareCollider)
{
    Ref<Skrimkit::skrimUICamera> low = NewCamera("Low", 0, 1 << 0);
    NewCamera("High", 5, 1 << 3);
    NewItem("A", 0, 0, nullptr, 0);
    NewBlocker("Bare", 0, 0, 3);
    Mouse(100, 100, true);
    Mouse(100, 100, false);
    EXPECT_EQ(Heard(), Events{});
    low->get_HostCamera()->set_depth(9);
    Mouse(100, 100, true);
    EXPECT_EQ(Heard(), (Events{"A down"}));
}

TEST_F(UIManagerInputTest, AfterOneFrameOfTouchesHoverNeverFiresAgain)
{
    NewCamera("Eye", 0);
    Ref<skrimUIItem> a = NewItem("A", 0, 0);
    a->isHoverEnabled = true;
    Mouse(100, 100, false);
    EXPECT_EQ(Heard(), (Events{"A hover-over"}));
    Mouse(190, 190, false);
    EXPECT_EQ(Heard(), (Events{"A hover-out"}));
    host::HostTouch* finger = Finger(190, 10);
    TouchFrame({finger});
    Lift(finger);
    TouchFrame({finger});
    TouchFrame();
    Mouse(100, 100, false);
    Mouse(190, 190, false);
    EXPECT_EQ(Heard(), Events{});
}

TEST_F(UIManagerInputTest, MultiTouchPressesAtMostFiveItems)
{
    NewCamera("Eye", 0);
    Ref<skrimUIManager> manager = Manager();
    manager->set_UseMultiTouch(true);
    const char* names[] = {"I0", "I1", "I2", "I3", "I4", "I5"};
    std::vector<host::HostTouch*> batch;
    for (int i = 0; i < 6; ++i)
    {
        const float x = -60.0f + 60.0f * float(i % 3), y = i < 3 ? 50.0f : -50.0f;
        NewItem(names[i], x, y);
        batch.push_back(Finger(x + 100.0f, y + 100.0f));
    }
    TouchFrame(batch);
    const Events heard = Heard();
    EXPECT_EQ(heard, (Events{"I0 down", "I1 down", "I2 down", "I3 down", "I4 down"}));
    EXPECT_EQ(manager->pressedItems->get_Count(), 5);
}

TEST_F(UIManagerInputTest, InMultiTouchModeThePressedItemIsTheLastOneToBeginElseTheOldestHeld)
{
    NewCamera("Eye", 0);
    Ref<skrimUIManager> manager = Manager();
    manager->set_UseMultiTouch(true);
    Ref<skrimUIItem> left = NewItem("Left", -50, 0), right = NewItem("Right", 50, 0);
    host::HostTouch* first = Finger(50, 100);
    host::HostTouch* second = Finger(150, 100);
    TouchFrame({first, second});
    EXPECT_EQ(manager->get_PressedItem(), right);
    TouchFrame();
    EXPECT_EQ(manager->get_PressedItem(), left);
    Lift(first);
    TouchFrame({first});
    EXPECT_EQ(manager->get_PressedItem(), right);
    Lift(second);
    TouchFrame({second});
    EXPECT_EQ(manager->get_PressedItem(), nullptr);
}

TEST_F(UIManagerInputTest, SwitchingInputOffMidPressEndsItWithoutAClick)
{
    NewCamera("Eye", 0);
    NewItem("A", 0, 0);
    Mouse(100, 100, true);
    Manager()->set_InputEnabled(false);
    EXPECT_EQ(Heard(), (Events{"A down", "A up", "A release"}));
    Mouse(100, 100, false);
    Mouse(100, 100, true);
    EXPECT_EQ(Heard(), Events{});
}

TEST_F(UIManagerInputTest, TheWheelAtRestRaisesNothing)
{
    NewCamera("Eye", 0);
    int turns = 0;
    Manager()->OnScrollWheel += managed::Delegate<void(float)>::Create([&turns](float) { ++turns; });
    Mouse(100, 100, false);
    Mouse(100, 100, false);
    EXPECT_EQ(turns, 0);
}

TEST_F(UIManagerInputTest, WithTheGamePausedTheUIClockFollowsRealTimeUpToAFifteenthOfASecond)
{
    NewCamera("Eye", 0);
    Manager();
    RunFrame(0.02);
    time->SetTimeScale(0.0f);
    RunFrame(0.03);
    EXPECT_NEAR(Skrimkit::skrimUIUnscaledTime::get_deltaTime(), 0.03f, 1e-4f);
    RunFrame(0.5);
    EXPECT_FLOAT_EQ(Skrimkit::skrimUIUnscaledTime::get_deltaTime(), 0.06666667f);
    time->SetTimeScale(0.5f);
    RunFrame(0.02);
    EXPECT_NEAR(Skrimkit::skrimUIUnscaledTime::get_deltaTime(), 0.02f, 1e-4f);
    time->SetTimeScale(1.0f);
}

TEST_F(UIManagerInputTest, AUICameraWithoutACameraOrCastingPointsThroughAPerspectiveOneSwitchesItselfOff)
{
    Ref<OrvelEngine::GameObject> bare = managed::New<OrvelEngine::GameObject>(System::String::New("Bare"));
    Ref<Skrimkit::skrimUICamera> lonely = bare->AddComponent<Skrimkit::skrimUICamera>();
    EXPECT_FALSE(lonely->get_enabled());
    Ref<OrvelEngine::GameObject> eye = managed::New<OrvelEngine::GameObject>(System::String::New("Wide"));
    eye->AddComponent<OrvelEngine::Camera>()->set_orthographic(false);
    eye->SetActive(false);
    Ref<Skrimkit::skrimUICamera> points = eye->AddComponent<Skrimkit::skrimUICamera>();
    points->raycastType = Skrimkit::skrimUICamera::kOverlapPoint2D;
    eye->SetActive(true);
    EXPECT_FALSE(points->get_enabled());
    EXPECT_EQ(skrimUIManager::Cameras()->get_Count(), 0);
    EXPECT_EQ(log.Count("skrimUICamera needs a camera on its object: Bare"), 1u);
    EXPECT_EQ(log.Count("skrimUICamera casts 2D points only through an orthographic camera: Wide"), 1u);
}

TEST_F(UIManagerInputTest, ALayerWithoutAUICameraGivesNoCameraAndOneError)
{
    NewCamera("Eye", 0, 1 << 0);
    Ref<skrimUIItem> a = NewItem("A", 0, 0, nullptr, 4);
    EXPECT_EQ(skrimUIManager::CameraForLayerOf(a->get_gameObject().Get()), nullptr);
    EXPECT_EQ(log.Count("skrimUIManager: no UI camera draws the layer of A"), 1u);
}
} // namespace
