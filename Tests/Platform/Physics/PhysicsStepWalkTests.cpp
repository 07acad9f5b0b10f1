// What a step does for every actor it concerns, whenever that came about: trigger shapes made or unmade at any time,
// kinematic targets set around released actors, and sleep thresholds that follow the SDK's parameters.
#include <string>
#include <vector>

#include "Platform/Physics/PhysicsSDK.h"
#include "Tests/Platform/Physics/PhysicsLayerFixture.h"

namespace physicstest
{
namespace
{
class TriggerLog : public physics::TriggerReport
{
public:
    void onTrigger(physics::Shape&, physics::Shape&, uint32_t status) override { statuses.push_back(status); }
    std::vector<uint32_t> statuses;
};

class PhysicsStepWalkTest : public PhysicsLayerTest
{
protected:
    physics::Actor* Body(const physics::Pose& pose, uint32_t flags, const physics::Vec3& velocity = {})
    {
        physics::ShapeDesc shape = Box(0.25f, 0.25f, 0.25f);
        physics::BodyDesc body;
        body.mass = 1.0f;
        body.massSpaceInertia = physics::Vec3{1.0f, 1.0f, 1.0f};
        body.flags = flags;
        body.linearVelocity = velocity;
        physics::ActorDesc desc;
        desc.globalPose = pose;
        desc.body = &body;
        desc.shapes = &shape;
        desc.shapeCount = 1;
        return scene->createActor(desc);
    }
    // The statuses reported by one step.
    std::vector<uint32_t> Step()
    {
        log.statuses.clear();
        scene->simulate(0.02f);
        return log.statuses;
    }

    TriggerLog log;
};

using Statuses = std::vector<uint32_t>;
} // namespace

TEST_F(PhysicsStepWalkTest, ShapesMadeTriggersLaterOrUnmadeOrReplacedReportAsTriggersMadeAtCreation)
{
    scene->setUserTriggerReport(&log);
    Body(At(0, 0, 0), physics::kKinematic);
    physics::Actor* zone = Static(Box(1.0f, 1.0f, 1.0f), At(0, 0, 0));
    physics::Shape& shape = *zone->getShapes()[0];
    EXPECT_EQ(Step(), Statuses{}) << "a solid shape reports nothing";
    shape.setFlag(physics::kTriggerFlags, true);
    EXPECT_EQ(Step(), Statuses{physics::kTriggerOnEnter});
    EXPECT_EQ(Step(), Statuses{physics::kTriggerOnStay});
    shape.setFlag(physics::kTriggerOnEnter, false);
    EXPECT_EQ(Step(), Statuses{physics::kTriggerOnStay}) << "still a trigger while one of its flags is set";
    shape.setFlag(physics::kTriggerFlags, false);
    EXPECT_EQ(Step(), Statuses{}) << "no longer a trigger: the pair ends unreported";
    shape.setFlag(physics::kTriggerOnStay, true);
    EXPECT_EQ(Step(), Statuses{}) << "the new pair's entry is not asked for";
    EXPECT_EQ(Step(), Statuses{physics::kTriggerOnStay});
    scene->releaseActor(*zone);
    EXPECT_EQ(Step(), Statuses{});
    physics::ShapeDesc replacement = Box(1.0f, 1.0f, 1.0f);
    replacement.flags = physics::kTriggerFlags;
    Static(replacement, At(0, 0, 0));
    EXPECT_EQ(Step(), Statuses{physics::kTriggerOnEnter});
}

TEST_F(PhysicsStepWalkTest, KinematicTargetsArriveWhateverActorsWereReleasedAndHowOftenTheyWereSet)
{
    physics::Actor* mover = Body(At(0, 0, 0), physics::kKinematic);
    physics::Actor* droppedWithTarget = Body(At(5, 0, 0), physics::kKinematic);
    physics::Actor* droppedWithout = Body(At(-5, 0, 0), physics::kKinematic);
    const physics::Quat turned = AxisAngle(0.0f, 1.0f, 0.0f, 0.5f);
    mover->moveGlobalPosition(physics::Vec3{1.0f, 0.0f, 0.0f});
    mover->moveGlobalOrientation(turned);
    mover->moveGlobalPosition(physics::Vec3{2.0f, 0.0f, 0.0f});
    droppedWithTarget->moveGlobalPosition(physics::Vec3{6.0f, 0.0f, 0.0f});
    scene->releaseActor(*droppedWithTarget);
    scene->releaseActor(*droppedWithout);
    for (float x : {3.0f, 4.0f, 5.0f})
    {
        Step();
        EXPECT_NEAR(mover->getGlobalPose().p.x, x - 1.0f, 1e-5f);
        EXPECT_NEAR(mover->getGlobalPose().q.y, turned.y, 1e-5f);
        mover->moveGlobalPosition(physics::Vec3{x, 0.0f, 0.0f});
    }
    Step();
    EXPECT_NEAR(mover->getGlobalPose().p.x, 5.0f, 1e-5f);
    physics::Pose pending;
    EXPECT_FALSE(mover->getKinematicTarget(pending)) << "nothing pending after the step";
}

TEST_F(PhysicsStepWalkTest, SleepThresholdsFollowTheParametersForBodiesMadeBeforeAndAfterAChange)
{
    const float defaultSquared = sdk->getParameter(physics::kDefaultSleepLinVelSquared);
    const physics::Vec3 slow{0.5f, 0.0f, 0.0f};
    physics::Actor* early = Body(At(0, 0, 0), physics::kDisableGravity, slow);
    Run(3.0f);
    EXPECT_FALSE(early->isSleeping()) << "0.5 is above the default threshold";
    sdk->setParameter(physics::kDefaultSleepLinVelSquared, 1.0f);
    physics::Actor* late = Body(At(0, 5, 0), physics::kDisableGravity, slow);
    Run(3.0f);
    EXPECT_TRUE(early->isSleeping());
    EXPECT_TRUE(late->isSleeping());
    sdk->setParameter(physics::kDefaultSleepLinVelSquared, defaultSquared);
    early->setLinearVelocity(slow);
    late->setLinearVelocity(slow);
    Run(3.0f);
    EXPECT_FALSE(early->isSleeping());
    EXPECT_FALSE(late->isSleeping());
}
} // namespace physicstest
