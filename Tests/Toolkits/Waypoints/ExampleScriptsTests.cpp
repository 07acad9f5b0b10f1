// The waypoint kit's example scripts: each kind of waypoint message value reaching its receiver method, the
// reached-waypoint line, a timed hold of the tween mover, the spinning prop and the keyboard scrub along a
// path's segments, which stops at the path's end and passes a segment of no length.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Objects/ManagerContext.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Waypoints/WaypointTestSupport.h"
#include "Toolkits/HOTween/HOTween.h"
#include "Toolkits/Waypoints/Examples/MoverMessageDemo.h"
#include "Toolkits/Waypoints/Examples/PathScrubDemo.h"
#include "Toolkits/Waypoints/Examples/SpinDemo.h"
#include "Toolkits/Waypoints/hoMove.h"
#include "Toolkits/Waypoints/iMove.h"

namespace waypointexamplestest
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using waypointtest::WaypointTest;
using WaypointKit::hoMove;
using WaypointKit::MessageValueKind;
using WaypointKit::MoverMessageDemo;
using WaypointKit::WaypointMessageOptions;

class ExampleScriptsTest : public WaypointTest
{
protected:
    // A receiver on a walker whose tween mover has the straight path (0,0,0) -> (2,0,0) -> ... of `count` points.
    Ref<MoverMessageDemo> Receiver(int count)
    {
        std::vector<Vector3> points;
        for (int i = 0; i < count; ++i)
            points.push_back(Vector3(static_cast<float>(i) * 2.0f, 0.0f, 0.0f));
        Ref<WaypointKit::WaypointPath> path = NewPath("Route", points);
        Ref<GameObject> walker = NewObject("Walker");
        mover = walker->AddComponent<hoMove>();
        mover->path = path;
        mover->pathShape = 0;
        mover->waypoints = path->waypoints;
        Ref<MoverMessageDemo> demo = walker->AddComponent<MoverMessageDemo>();
        RunFrame();
        return demo;
    }
    static void SetSlot(WaypointMessageOptions* record, int slot, const char* name, MessageValueKind kind)
    {
        record->messageNames->set_Item(slot, managed::InternLiteral(name));
        record->valueKinds->set_Item(slot, static_cast<int32_t>(kind));
    }
    Ref<hoMove> mover;
};

TEST_F(ExampleScriptsTest, EachMessageValueKindReachesItsMethod)
{
    Ref<MoverMessageDemo> demo = Receiver(3);
    Ref<GameObject> rock = NewObject("Rock");
    rock->get_transform()->set_position(Vector3(4, 0, 0));
    Ref<WaypointMessageOptions> record = mover->GetWaypointEvent(1, 5);
    SetSlot(record.Get(), 0, "LogValue", MessageValueKind::TextValue);
    record->textValues->set_Item(0, managed::InternLiteral("a text value"));
    SetSlot(record.Get(), 1, "HoldTweenMover", MessageValueKind::NumberValue);
    record->numberValues->set_Item(1, 0.5f);
    SetSlot(record.Get(), 2, "JumpToObject", MessageValueKind::ObjectValue);
    record->objectValues->set_Item(2, rock);
    SetSlot(record.Get(), 3, "SwingTo", MessageValueKind::Vector3Value);
    record->vector3Values->set_Item(3, Vector3(0, 0, 90));
    SetSlot(record.Get(), 4, "DoNothing", MessageValueKind::NoValue);
    mover->currentPoint = 1;
    mover->StartCoroutine(mover->SendWaypointMessages());
    EXPECT_EQ(log.Count("a text value"), 1u);
    EXPECT_EQ(log.Count("MoverMessageDemo"), 0u);  // no method missed
    // The jump and the swing are one-second tweens there and back: half way through both are at their targets.
    RunSeconds(1.0);
    Ref<OrvelEngine::Transform> place = demo->ownTransform;
    EXPECT_NEAR(place->get_position().y, 10.0f, 0.3f);
    EXPECT_NEAR(place->get_eulerAngles().z, 90.0f, 3.0f);
    RunSeconds(1.0);
    EXPECT_NEAR(place->get_position().y, 0.0f, 0.3f);
}

TEST_F(ExampleScriptsTest, TheReachedWaypointLineAtWaypointTwoSaysThree)
{
    Ref<MoverMessageDemo> demo = Receiver(4);
    SetSlot(mover->GetWaypointEvent(2, 0).Get(), 0, "LogReachedWaypoint", MessageValueKind::NoValue);
    mover->BeginPath();
    RunUntil([&] { return log.Count("Walker reached waypoint 3.") > 0; });
    EXPECT_EQ(log.Count("Walker reached waypoint 3."), 1u);
    EXPECT_EQ(log.Count("Walker reached waypoint"), 1u);
}

TEST_F(ExampleScriptsTest, HoldingTheTweenMoverPausesItForTwoSecondsOfGameTime)
{
    Ref<MoverMessageDemo> demo = Receiver(4);
    mover->speed = 1.0f;
    mover->BeginPath();
    RunSeconds(0.5);
    demo->StartCoroutine(demo->HoldTweenMover(2.0f));
    const Vector3 held = demo->ownTransform->get_position();
    RunSeconds(1.9);
    EXPECT_EQ(demo->ownTransform->get_position(), held);
    RunSeconds(0.3);
    EXPECT_GT(waypointtest::PointGap(demo->ownTransform->get_position(), held), 0.01f);
}

TEST_F(ExampleScriptsTest, TheSpinningPropTurnsTenDegreesASecondAboutItsOwnX)
{
    Ref<GameObject> prop = NewObject("Prop");
    prop->AddComponent<WaypointKit::SpinDemo>();
    RunSeconds(2.0);
    EXPECT_NEAR(prop->get_transform()->get_localEulerAngles().x, 20.0f, 0.05f);
}

class PathScrubTest : public ExampleScriptsTest
{
protected:
    void SetUp() override
    {
        ExampleScriptsTest::SetUp();
        input = static_cast<InputManager*>(Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kInputManager, input);
    }
    void TearDown() override
    {
        SetGlobalManager(kInputManager, nullptr);
        DeleteObjectImmediately(input);
        ExampleScriptsTest::TearDown();
    }
    Ref<WaypointKit::PathScrubDemo> Scrubber(const std::vector<Vector3>& points, int segment)
    {
        Ref<GameObject> walker = NewObject("Scrubber");
        walker->SetActive(false);
        Ref<WaypointKit::PathScrubDemo> scrub = walker->AddComponent<WaypointKit::PathScrubDemo>();
        scrub->path = NewPath("Scrub", points);
        scrub->segmentIndex = segment;
        walker->SetActive(true);
        return scrub;
    }
    // Frames of 0.1 s with the forward key held (or the back key).
    void Hold(bool forward, int frames)
    {
        const int32_t key = KeyNameToCode(forward ? "right" : "left");
        for (int i = 0; i < frames; ++i)
        {
            input->SetKeyState(key, true);
            RunFrame(0.1);
            input->ClearFrameInput();
        }
        input->SetKeyState(key, false);
        RunFrame(0.0);
        input->ClearFrameInput();
    }
    InputManager* input = nullptr;
};

TEST_F(PathScrubTest, ForwardOnTheLastSegmentStopsAtTheLastWaypoint)
{
    Ref<WaypointKit::PathScrubDemo> scrub = Scrubber({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}}, 2);
    RunFrame(0.1);
    EXPECT_NEAR(scrub->progressRate, 100.0f, 1e-3f);  // 10 units a second over 10 units
    Hold(true, 5);
    EXPECT_NEAR(scrub->progress, 50.0f, 1e-2f);
    EXPECT_NEAR(scrub->get_transform()->get_position().x, 25.0f, 1e-2f);
    Hold(true, 20);
    EXPECT_EQ(scrub->segmentIndex, 2);
    EXPECT_EQ(scrub->progress, 100.0f);
    EXPECT_TRUE(waypointtest::PointGap(scrub->get_transform()->get_position(), Vector3(30, 1, 0)) < 1e-3f);
    Hold(false, 15);
    EXPECT_EQ(scrub->segmentIndex, 1);
}

TEST_F(PathScrubTest, ASegmentOfNoLengthIsPassedWithoutANaN)
{
    Ref<WaypointKit::PathScrubDemo> scrub = Scrubber({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 0);
    RunFrame(0.1);
    Hold(true, 40);
    EXPECT_EQ(scrub->segmentIndex, 2);
    EXPECT_FALSE(std::isnan(scrub->progress));
    EXPECT_FALSE(std::isnan(scrub->get_transform()->get_position().x));
    Hold(false, 40);
    EXPECT_EQ(scrub->segmentIndex, 0);
    EXPECT_FALSE(std::isnan(scrub->get_transform()->get_position().x));
}
} // namespace waypointexamplestest
