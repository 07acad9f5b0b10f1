// Capsule controllers over a real scene: steps, slopes, walls, hit reports and refused descriptions.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Physics/CharacterControllerKit.h"
#include "Tests/Platform/Physics/PhysicsLayerFixture.h"

namespace
{
class RecordingReport : public physics::UserControllerHitReport
{
public:
    physics::ControllerAction onShapeHit(const physics::ControllerShapeHit& hit) override
    {
        shapes.push_back(hit.shape);
        return physics::kActionNone;
    }
    physics::ControllerAction onControllerHit(const physics::ControllersHit&) override { return physics::kActionNone; }
    std::vector<physics::Shape*> shapes;
};

class CharacterControllerKitTest : public physicstest::PhysicsLayerTest
{
protected:
    void SetUp() override
    {
        PhysicsLayerTest::SetUp();
        manager = physics::ControllerManager::create(&allocator);
        floor = Static(Box(20.0f, 0.5f, 20.0f), At(0.0f, -0.5f, 0.0f));
    }
    void TearDown() override
    {
        physics::ControllerManager::release(manager);
        PhysicsLayerTest::TearDown();
    }
    // A capsule of total height 2 and radius 0.3 standing on the floor at the origin.
    physics::CapsuleController* Create(float slopeLimit = 0.70710677f, float stepOffset = 0.3f)
    {
        physics::CapsuleControllerDesc desc;
        desc.position = physics::ExtendedVec3{0.0, 1.08, 0.0};
        desc.radius = 0.3f;
        desc.height = 1.4f;
        desc.skinWidth = 0.08f;
        desc.stepOffset = stepOffset;
        desc.slopeLimit = slopeLimit;
        desc.callback = &report;
        return manager->createController(*scene, desc);
    }
    // Walks with a small fall each move, as a script would.
    static void Walk(physics::CapsuleController& controller, float dx, float dz, int32_t moves)
    {
        for (int32_t i = 0; i < moves; ++i)
            controller.move(physics::Vec3{dx, -0.02f, dz}, 0xffffffffu, 0.0f);
    }

    physicstest::HeapAllocator allocator;
    physics::ControllerManager* manager = nullptr;
    physics::Actor* floor = nullptr;
    RecordingReport report;
};

TEST_F(CharacterControllerKitTest, ClimbsAStepUpToTheOffsetButNotAHigherOne)
{
    struct Case
    {
        float stepHeight;
        bool climbs;
    };
    for (const Case& c : {Case{0.25f, true}, Case{0.5f, false}})
    {
        SCOPED_TRACE(c.stepHeight);
        physics::Actor* step = Static(Box(2.0f, c.stepHeight * 0.5f, 2.0f), At(4.0f, c.stepHeight * 0.5f, 0.0f));
        physics::CapsuleController* controller = Create();
        ASSERT_NE(controller, nullptr);
        Walk(*controller, 0.05f, 0.0f, 60);
        const double bottom = controller->getPosition().y - 1.0;
        if (c.climbs)
        {
            EXPECT_GT(controller->getPosition().x, 2.5);
            EXPECT_NEAR(bottom, c.stepHeight + 0.04, 0.05);
        }
        else
        {
            EXPECT_LT(controller->getPosition().x, 2.0 - 0.3 + 1e-3);
            EXPECT_NEAR(bottom, 0.04, 0.05);
        }
        EXPECT_EQ(controller->move(physics::Vec3{0.0f, -0.02f, 0.0f}, 0xffffffffu, 0.0f), physics::kCollisionDown);
        manager->releaseController(*controller);
        scene->releaseActor(*step);
    }
}

TEST_F(CharacterControllerKitTest, StopsAtASlopeOverTheLimitAndClimbsItWithoutOne)
{
    // A slab rising at 60 degrees towards +x from x = 3.
    static_cast<void>(Static(Box(3.0f, 0.05f, 2.0f), At(3.0f + 1.5f, 1.5f * 1.7320508f, 0.0f,
                                                          physicstest::AxisAngle(0, 0, 1, 1.0471976f))));
    physics::CapsuleController* limited = Create(0.70710677f);
    Walk(*limited, 0.05f, 0.0f, 100);
    EXPECT_LT(limited->getPosition().y, 1.3);
    manager->releaseController(*limited);

    physics::CapsuleController* free = Create(0.0f);
    Walk(*free, 0.05f, 0.0f, 100);
    EXPECT_GT(free->getPosition().y, 1.6);
}

TEST_F(CharacterControllerKitTest, SlidesAlongAWallAndReportsEachShapeOnceInTouchOrder)
{
    physics::Actor* wall = Static(Box(20.0f, 2.0f, 0.5f), At(0.0f, 2.0f, 1.0f));
    physics::CapsuleController* controller = Create();
    Walk(*controller, 0.05f, 0.05f, 40);
    EXPECT_NEAR(controller->getPosition().z, 0.5 - 0.3 - 0.08, 0.02);
    EXPECT_GT(controller->getPosition().x, 1.9);

    report.shapes.clear();
    const uint32_t flags = controller->move(physics::Vec3{0.05f, -0.02f, 0.05f}, 0xffffffffu, 0.0f);
    EXPECT_EQ(flags, physics::kCollisionSides | physics::kCollisionDown);
    ASSERT_EQ(report.shapes.size(), 2u);
    EXPECT_EQ(report.shapes[0], wall->getShapes()[0]);
    EXPECT_EQ(report.shapes[1], floor->getShapes()[0]);
    EXPECT_EQ(controller->getActor()->userData, nullptr);

    // Groups outside the active mask are passed through.
    report.shapes.clear();
    controller->move(physics::Vec3{0.0f, -0.02f, 0.0f}, 0u, 0.0f);
    EXPECT_TRUE(report.shapes.empty());
}

// A controller walking into another stops at it, as at a wall, and neither hears of the touch.
TEST_F(CharacterControllerKitTest, StopsAtAnotherControllerWithoutReportingIt)
{
    physics::CapsuleController* walker = Create();
    physics::CapsuleControllerDesc desc;
    desc.position = physics::ExtendedVec3{2.0, 1.08, 0.0};
    desc.radius = 0.3f;
    desc.height = 1.4f;
    desc.skinWidth = 0.08f;
    desc.stepOffset = 0.3f;
    desc.slopeLimit = 0.70710677f;
    desc.callback = &report;
    physics::CapsuleController* standing = manager->createController(*scene, desc);
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(standing, nullptr);
    Walk(*walker, 0.05f, 0.0f, 80);
    // Two radii and one skin apart at most: the walker never passes through.
    EXPECT_LT(walker->getPosition().x, 2.0 - 0.6 + 0.02);
    EXPECT_GT(walker->getPosition().x, 2.0 - 0.6 - 0.2);
    EXPECT_NEAR(standing->getPosition().x, 2.0, 1e-6);
    for (physics::Shape* shape : report.shapes)
        EXPECT_EQ(shape, floor->getShapes()[0]);
}

TEST_F(CharacterControllerKitTest, RefusesInvalidDescriptionsAndKeepsNoActor)
{
    const int32_t actors = scene->getNbActors();
    physics::CapsuleControllerDesc desc;
    desc.skinWidth = -0.1f;
    EXPECT_EQ(manager->createController(*scene, desc), nullptr);
    desc = physics::CapsuleControllerDesc{};
    desc.stepOffset = -1.0f;
    EXPECT_EQ(manager->createController(*scene, desc), nullptr);
    desc = physics::CapsuleControllerDesc{};
    desc.radius = std::nanf("");
    EXPECT_EQ(manager->createController(*scene, desc), nullptr);
    desc = physics::CapsuleControllerDesc{};
    desc.position.y = INFINITY;
    EXPECT_EQ(manager->createController(*scene, desc), nullptr);
    EXPECT_EQ(scene->getNbActors(), actors);
    EXPECT_EQ(manager->getNbControllers(), 0);
}
} // namespace
