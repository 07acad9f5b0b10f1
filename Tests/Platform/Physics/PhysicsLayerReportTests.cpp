// The scene's reports after each step: trigger overlaps entering, staying and leaving, contacts of the actor
// pairs whose groups ask for them, and joints breaking; and the two joint kinds holding their bodies.
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "Platform/Physics/PhysicsJoint.h"
#include "Tests/Platform/Physics/PhysicsLayerFixture.h"

namespace physicstest
{
namespace
{
struct Event
{
    std::string kind; // "trigger" or "contact"
    uint32_t code;    // the trigger status or the contact events
};

class Recorder : public physics::TriggerReport, public physics::ContactReport, public physics::UserNotify
{
public:
    void onTrigger(physics::Shape&, physics::Shape&, uint32_t status) override
    {
        events.push_back({"trigger", status});
    }
    void onContactNotify(physics::ContactPair& pair, uint32_t code) override
    {
        events.push_back({"contact", code});
        lastPair = pair;
        if (pair.shapePairCount > 0 && pair.patches != nullptr)
            lastNormal = pair.patches[0].normal;
        pointCount = 0;
        for (int32_t s = 0; s < pair.shapePairCount; s++)
            for (int32_t p = 0; p < pair.shapePairs[s].patchCount; p++)
                pointCount += pair.patches[pair.shapePairs[s].firstPatch + p].pointCount;
    }
    bool onJointBreak(float force, void*) override
    {
        breaks.push_back(force);
        return true;
    }
    void onWake(physics::Actor**, uint32_t) override {}
    void onSleep(physics::Actor**, uint32_t) override {}

    std::vector<Event> events;
    std::vector<float> breaks;
    physics::ContactPair lastPair;
    physics::Vec3 lastNormal;
    int32_t pointCount = 0;
};

class PhysicsReportTest : public PhysicsLayerTest
{
protected:
    void SetUp() override
    {
        PhysicsLayerTest::SetUp();
        scene->setUserTriggerReport(&recorder);
        scene->setUserContactReport(&recorder);
        scene->setUserNotify(&recorder);
        // Groups 1 report enter and exit, as the engine sets them; 0 with 0 reports nothing.
        for (uint16_t i = 0; i < 3; i++)
            for (uint16_t j = 0; j < 3; j++)
            {
                const uint32_t flags[3] = {0u, 6u, 14u};
                scene->setActorGroupPairFlags(i, j, flags[i] | flags[j]);
            }
    }
    // The layer's events in order, with repeats of the same event folded into one.
    std::vector<std::string> Folded() const
    {
        std::vector<std::string> out;
        for (const Event& e : recorder.events)
        {
            const std::string text = e.kind + " " + std::to_string(e.code);
            if (out.empty() || out.back() != text)
                out.push_back(text);
        }
        return out;
    }
    physics::Joint* Hinge(physics::Actor* body, float low, float high)
    {
        physics::RevoluteJointDesc desc;
        desc.actors[0] = body;
        desc.localAnchor[0] = physics::Vec3{-1.0f, 0.0f, 0.0f};
        desc.localAnchor[1] = physics::Vec3{0.0f, 5.0f, 0.0f};
        desc.localAxis[0] = desc.localAxis[1] = physics::Vec3{0.0f, 0.0f, 1.0f};
        desc.localNormal[0] = desc.localNormal[1] = physics::Vec3{1.0f, 0.0f, 0.0f};
        desc.limit.low.value = low;
        desc.limit.high.value = high;
        desc.flags = physics::kRevoluteLimitEnabled;
        return scene->createJoint(desc);
    }
    physics::D6JointDesc Locked(physics::Actor* body, float breakForce)
    {
        physics::D6JointDesc desc;
        desc.actors[0] = body;
        const physics::Vec3 at = body->getGlobalPose().p;
        desc.localAnchor[1] = at;
        desc.localAxis[0] = desc.localAxis[1] = physics::Vec3{1.0f, 0.0f, 0.0f};
        desc.localNormal[0] = desc.localNormal[1] = physics::Vec3{0.0f, 1.0f, 0.0f};
        desc.xMotion = desc.yMotion = desc.zMotion = physics::kMotionLocked;
        desc.twistMotion = desc.swing1Motion = desc.swing2Motion = physics::kMotionLocked;
        desc.maxForce = breakForce;
        return desc;
    }

    Recorder recorder;
};
} // namespace

TEST_F(PhysicsReportTest, ABoxFallingThroughATriggerOntoAFloorEntersLeavesThenTouchesAndStays)
{
    physics::ShapeDesc floor = Box(10.0f, 0.5f, 10.0f);
    floor.group = 0;
    physics::Actor* ground = Static(floor, At(0, 0, 0));
    ground->setGroup(1);
    physics::ShapeDesc zone = Box(1.0f, 0.25f, 1.0f);
    zone.flags = physics::kTriggerFlags;
    Static(zone, At(0, 2.5f, 0));
    physics::Actor* box = Dynamic(Box(0.5f, 0.5f, 0.5f), At(0, 4.0f, 0));
    box->setGroup(1);
    Run(2.0f);
    const std::vector<std::string> folded = Folded();
    ASSERT_GE(folded.size(), 4u);
    EXPECT_EQ(folded[0], "trigger 1");
    EXPECT_EQ(folded[1], "trigger 4");
    EXPECT_EQ(folded[2], "trigger 2");
    EXPECT_EQ(folded[3], "contact 2") << "started touching, and its first touch is masked away by group 1";
    for (size_t i = 4; i < folded.size(); i++)
        EXPECT_NE(folded[i], "contact 4") << "the resting box never stops touching";
    // The stream's normals point at actor 0, whichever of the two it is.
    const bool boxFirst = recorder.lastPair.actors[0] == box;
    EXPECT_NEAR(recorder.lastNormal.y, boxFirst ? 1.0f : -1.0f, 1e-3f);
    EXPECT_GT(recorder.pointCount, 0);
}

TEST_F(PhysicsReportTest, GroupsAskingForStayReportATouchEveryStepAndGroupZeroNothing)
{
    struct Case
    {
        uint16_t group;
        bool touchEveryStep;
        bool anyReport;
    } cases[] = {{0, false, false}, {1, false, true}, {2, true, true}};
    for (const Case& c : cases)
    {
        recorder.events.clear();
        physics::Actor* ground = Static(Box(10.0f, 0.5f, 10.0f), At(0, 0, 0));
        physics::Actor* box = Dynamic(Box(0.5f, 0.5f, 0.5f), At(0, 1.0f, 0));
        box->setGroup(c.group);
        Run(0.2f);
        size_t touches = 0;
        for (const Event& e : recorder.events)
            touches += e.kind == "contact" && (e.code & physics::kNotifyOnTouch) != 0 ? 1 : 0;
        EXPECT_EQ(!recorder.events.empty(), c.anyReport) << "group " << c.group;
        EXPECT_EQ(touches >= 9, c.touchEveryStep) << "group " << c.group;
        // Releasing the box ends its pair silently.
        scene->releaseActor(*box);
        recorder.events.clear();
        Run(0.04f);
        EXPECT_TRUE(recorder.events.empty());
        scene->releaseActor(*ground);
    }
}

TEST_F(PhysicsReportTest, ContactForcesAreTheStepsImpulsesOverItsLength)
{
    Static(Box(10.0f, 0.5f, 10.0f), At(0, 0, 0))->setGroup(2);
    physics::Actor* box = Dynamic(Box(0.5f, 0.5f, 0.5f), At(0, 1.0f, 0), 2.0f);
    box->setGroup(2);
    Run(1.0f);
    // Resting: the floor carries the box's weight.
    const float sign = recorder.lastPair.actors[0] == box ? 1.0f : -1.0f;
    EXPECT_NEAR(recorder.lastPair.sumNormalForce.y * sign, 2.0f * 9.81f, 2.0f);
}

TEST_F(PhysicsReportTest, AHingeLimitedToThirtyDegreesStopsAtItsLimit)
{
    // The bar hangs from the world point (0, 5, 0) by its -X end, starting level: it falls until the limit holds.
    physics::Actor* bar = Dynamic(Box(1.0f, 0.1f, 0.1f), At(1.0f, 5.0f, 0));
    const float limit = 30.0f * 3.14159265f / 180.0f;
    physics::Joint* hinge = Hinge(bar, -limit, limit);
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(scene->getNbJoints(), 1);
    Run(3.0f);
    const physics::Vec3 dir = Rotate(bar->getGlobalPose().q, physics::Vec3{1.0f, 0.0f, 0.0f});
    const float angle = std::atan2(dir.y, dir.x) * 180.0f / 3.14159265f;
    EXPECT_NEAR(std::fabs(angle), 30.0f, 1.0f);
    const physics::Vec3 pivot = bar->getGlobalPose().p;
    EXPECT_NEAR(pivot.x - dir.x, 0.0f, 0.02f);
    EXPECT_NEAR(pivot.y - dir.y, 5.0f, 0.02f);
}

TEST_F(PhysicsReportTest, ABreakForceBelowTheLoadBreaksTheJointInThatStepAndInfinityNeverBreaks)
{
    physics::Actor* heavy = Dynamic(Box(0.5f, 0.5f, 0.5f), At(0, 5.0f, 0), 10.0f); // about 98 N
    physics::Actor* other = Dynamic(Box(0.5f, 0.5f, 0.5f), At(5.0f, 5.0f, 0), 10.0f);
    physics::Joint* weak = scene->createJoint(Locked(heavy, 10.0f));
    physics::Joint* strong = scene->createJoint(Locked(other, FLT_MAX));
    ASSERT_NE(weak, nullptr);
    ASSERT_NE(strong, nullptr);
    scene->simulate(0.02f);
    ASSERT_EQ(recorder.breaks.size(), 1u);
    EXPECT_GT(recorder.breaks[0], 10.0f);
    EXPECT_EQ(scene->getNbJoints(), 1) << "the notify object asked for the broken joint's release";
    Run(1.0f);
    EXPECT_EQ(recorder.breaks.size(), 1u);
    EXPECT_NEAR(other->getGlobalPose().p.y, 5.0f, 0.01f) << "a joint with every motion locked holds";
    EXPECT_LT(heavy->getGlobalPose().p.y, 1.0f);
}

TEST_F(PhysicsReportTest, NonFiniteOrWorldOnlyJointDescriptionsAreRefused)
{
    physics::Actor* body = Dynamic(Box(0.5f, 0.5f, 0.5f), At(0, 5.0f, 0));
    physics::D6JointDesc nanAnchor = Locked(body, FLT_MAX);
    nanAnchor.localAnchor[0].x = NAN;
    physics::D6JointDesc infiniteLimit = Locked(body, FLT_MAX);
    infiniteLimit.linearLimit.value = INFINITY;
    physics::D6JointDesc nanBreak = Locked(body, NAN);
    physics::D6JointDesc world = Locked(body, FLT_MAX);
    world.actors[0] = nullptr;
    for (const physics::D6JointDesc* desc : {&nanAnchor, &infiniteLimit, &nanBreak, &world})
    {
        errors.errors.clear();
        EXPECT_EQ(scene->createJoint(*desc), nullptr);
        EXPECT_EQ(errors.errors.size(), 1u);
    }
    EXPECT_EQ(scene->getNbJoints(), 0);
    // A refused load leaves a joint as it was.
    physics::Joint* joint = scene->createJoint(Locked(body, FLT_MAX));
    ASSERT_NE(joint, nullptr);
    joint->loadFromDesc(nanAnchor);
    physics::D6JointDesc kept;
    ASSERT_TRUE(joint->saveToDesc(kept));
    EXPECT_TRUE(std::isfinite(kept.localAnchor[0].x));
    EXPECT_EQ(joint->getState(), physics::kJointSimulating);
}

TEST_F(PhysicsReportTest, ReleasingAJointsActorLeavesTheJointBrokenWithoutTheActor)
{
    physics::Actor* body = Dynamic(Box(0.5f, 0.5f, 0.5f), At(0, 5.0f, 0));
    physics::Joint* joint = scene->createJoint(Locked(body, FLT_MAX));
    ASSERT_NE(joint, nullptr);
    scene->releaseActor(*body);
    EXPECT_EQ(joint->getState(), physics::kJointBroken);
    physics::D6JointDesc desc;
    joint->saveToDesc(desc);
    EXPECT_EQ(desc.actors[0], nullptr);
    Run(0.1f);
    EXPECT_TRUE(recorder.breaks.empty());
}
} // namespace physicstest
