#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "Tests/Platform/Physics/PhysicsLayerFixture.h"

using namespace physicstest;
using physics::Vec3;

namespace
{
const Vec3 kDown{0.0f, -1.0f, 0.0f};

class Collect : public physics::RaycastReport
{
public:
    bool onHit(const physics::RaycastHit& hit) override
    {
        distances.push_back(hit.distance);
        return true;
    }
    std::vector<float> distances;
};
} // namespace

TEST_F(PhysicsLayerTest, RayDistancesAndMasksDecideWhatIsHit)
{
    physics::ShapeDesc near = Box(1.0f, 1.0f, 1.0f);
    near.group = 3;
    Static(near, At(0.0f, 0.0f, 0.0f));
    const Vec3 origin{0.0f, 1.0e6f, 0.0f};
    physics::RaycastHit hit;
    // The largest finite distance ends at the scene's bounds and still measures from the origin.
    ASSERT_NE(scene->raycastClosestShape(origin, kDown, 0xFFFFFFFFu, hit, FLT_MAX), nullptr);
    EXPECT_FLOAT_EQ(hit.distance, 1.0e6f - 1.0f);
    EXPECT_FALSE(scene->raycastAnyShape(origin, kDown, 0xFFFFFFFFu, 1.0e6f - 2.0f));
    EXPECT_FALSE(scene->raycastAnyShape(origin, kDown, 0u, FLT_MAX));
    EXPECT_FALSE(scene->raycastAnyShape(origin, kDown, ~(1u << 3), FLT_MAX));
    EXPECT_TRUE(scene->raycastAnyShape(origin, kDown, 1u << 3, FLT_MAX));
}

TEST_F(PhysicsLayerTest, BadRaysHitNothing)
{
    Static(Box(1.0f, 1.0f, 1.0f), At(0.0f, 0.0f, 0.0f));
    const Vec3 above{0.0f, 5.0f, 0.0f};
    EXPECT_FALSE(scene->raycastAnyShape(above, kDown, 0xFFFFFFFFu, NAN));
    EXPECT_FALSE(scene->raycastAnyShape(Vec3{NAN, 5.0f, 0.0f}, kDown, 0xFFFFFFFFu, 10.0f));
    EXPECT_FALSE(scene->raycastAnyShape(above, Vec3{0.0f, NAN, 0.0f}, 0xFFFFFFFFu, 10.0f));
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_FALSE(scene->raycastAnyShape(above, kDown, 0xFFFFFFFFu, 0.0f));
    EXPECT_FALSE(scene->raycastAnyShape(above, kDown, 0xFFFFFFFFu, -1.0f));
    EXPECT_EQ(errors.errors.size(), 2u); // a distance of 0 or less is an error
}

TEST_F(PhysicsLayerTest, ShapesOutOfRayCastsAreSkippedAndAllHitsComeInTheKitsOrder)
{
    physics::ShapeDesc hidden = Box(1.0f, 0.1f, 1.0f);
    hidden.flags = physics::kDisableRaycasting;
    Static(hidden, At(0.0f, 4.0f, 0.0f));
    Static(Box(1.0f, 0.1f, 1.0f), At(0.0f, 2.0f, 0.0f));
    Static(Box(1.0f, 0.1f, 1.0f), At(0.0f, 0.0f, 0.0f));
    Collect all;
    EXPECT_EQ(scene->raycastAllShapes(Vec3{0.0f, 10.0f, 0.0f}, kDown, all, 0xFFFFFFFFu, 100.0f), 2u);
    ASSERT_EQ(all.distances.size(), 2u);
    std::vector<float> sorted = all.distances;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_NEAR(sorted[0], 7.9f, 1e-4f);
    EXPECT_NEAR(sorted[1], 9.9f, 1e-4f);
}

TEST_F(PhysicsLayerTest, InvalidDescriptionsAndGravityAreRefused)
{
    physics::ShapeDesc nan = Box(NAN, 1.0f, 1.0f);
    EXPECT_EQ(Static(nan, At(0, 0, 0)), nullptr);
    physics::ShapeDesc group = Box(1.0f, 1.0f, 1.0f);
    group.group = 32;
    EXPECT_EQ(Static(group, At(0, 0, 0)), nullptr);
    EXPECT_EQ(Static(Box(1.0f, 1.0f, 1.0f), At(INFINITY, 0, 0)), nullptr);
    physics::ShapeDesc pose = Box(1.0f, 1.0f, 1.0f);
    pose.localPose.p.x = NAN;
    EXPECT_EQ(Static(pose, At(0, 0, 0)), nullptr);
    EXPECT_EQ(scene->getNbActors(), 0);
    scene->setGravity(Vec3{0.0f, NAN, 0.0f});
    EXPECT_FLOAT_EQ(scene->getGravity().y, -9.81f);
    physics::MaterialDesc negative;
    negative.dynamicFriction = -1.0f;
    EXPECT_EQ(scene->createMaterial(negative), nullptr);
    EXPECT_EQ(errors.errors.size(), 6u);
}

TEST_F(PhysicsLayerTest, StaticActorsNeedAShapeAndShapelessBodiesStayOutOfTheWorld)
{
    physics::ActorDesc bare;
    EXPECT_EQ(scene->createActor(bare), nullptr);
    physics::BodyDesc body;
    body.mass = 1.0f;
    bare.body = &body;
    physics::Actor* actor = scene->createActor(bare);
    ASSERT_NE(actor, nullptr);
    Run(0.5f); // no shape: nothing to simulate, nothing crashes
    physics::Shape* shape = actor->createShape(Box(0.5f, 0.5f, 0.5f));
    actor->updateMassFromShapes(0.0f, 1.0f);
    Run(0.5f);
    EXPECT_LT(actor->getGlobalPose().p.y, -0.5f);
    actor->releaseShape(*shape);
    EXPECT_EQ(actor->getNbShapes(), 0);
    Run(0.1f);
}

struct SlopeCase
{
    int32_t combineA, combineB;
    bool slides;
};

class SlopeFrictionTest : public PhysicsLayerTest, public testing::WithParamInterface<SlopeCase>
{
};

TEST_P(SlopeFrictionTest, BoxOnThirtyDegreeSlopeFollowsTheCombinedFriction)
{
    const SlopeCase& c = GetParam();
    physics::MaterialDesc slick;
    slick.dynamicFriction = slick.staticFriction = 0.2f;
    slick.frictionCombineMode = c.combineA;
    physics::MaterialDesc rough;
    rough.dynamicFriction = rough.staticFriction = 0.9f;
    rough.frictionCombineMode = c.combineB;
    const uint16_t slickIndex = scene->createMaterial(slick)->getMaterialIndex();
    const uint16_t roughIndex = scene->createMaterial(rough)->getMaterialIndex();
    const physics::Quat tilt = AxisAngle(0.0f, 0.0f, 1.0f, 0.5235988f);
    physics::ShapeDesc slope = Box(10.0f, 0.5f, 3.0f);
    slope.materialIndex = slickIndex;
    Static(slope, At(0.0f, 0.0f, 0.0f, tilt));
    physics::ShapeDesc box = Box(0.5f, 0.5f, 0.5f);
    box.materialIndex = roughIndex;
    const Vec3 up = Rotate(tilt, Vec3{0.0f, 1.02f, 0.0f});
    physics::Actor* actor = Dynamic(box, At(up.x, up.y, up.z, tilt));
    Run(0.3f); // settle
    const Vec3 start = actor->getGlobalPose().p;
    Run(1.0f);
    const Vec3 end = actor->getGlobalPose().p;
    const float moved = std::sqrt((end.x - start.x) * (end.x - start.x) + (end.y - start.y) * (end.y - start.y));
    if (c.slides)
        EXPECT_GT(moved, 0.5f);
    else
        EXPECT_LT(moved, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(CombineCodes, SlopeFrictionTest,
                         testing::Values(SlopeCase{1, 3, false}, SlopeCase{3, 1, false}, SlopeCase{1, 1, true}),
                         [](const testing::TestParamInfo<SlopeCase>& info) {
                             return "Codes" + std::to_string(info.param.combineA) +
                                    std::to_string(info.param.combineB);
                         });

TEST_F(PhysicsLayerTest, LayersThatDoNotCollideFallThroughEachOther)
{
    physics::ShapeDesc floor = Box(5.0f, 0.5f, 5.0f);
    floor.group = 2;
    Static(floor, At(0.0f, 0.0f, 0.0f));
    physics::ShapeDesc falling = Box(0.5f, 0.5f, 0.5f);
    falling.group = 5;
    physics::Actor* box = Dynamic(falling, At(0.0f, 3.0f, 0.0f));
    scene->setGroupCollisionFlag(2, 5, false);
    Run(1.5f);
    EXPECT_LT(box->getGlobalPose().p.y, 0.0f);
}

TEST_F(PhysicsLayerTest, TriggerShapesMakeNoContacts)
{
    physics::ShapeDesc floor = Box(5.0f, 0.5f, 5.0f);
    floor.flags = physics::kTriggerFlags;
    Static(floor, At(0.0f, 0.0f, 0.0f));
    physics::Actor* box = Dynamic(Box(0.5f, 0.5f, 0.5f), At(0.0f, 3.0f, 0.0f));
    Run(1.5f);
    EXPECT_LT(box->getGlobalPose().p.y, 0.0f);
}

TEST_F(PhysicsLayerTest, ParametersAreKeptAndAnsweredBack)
{
    EXPECT_TRUE(sdk->setParameter(73, 0.01f));
    EXPECT_FLOAT_EQ(sdk->getParameter(73), 0.01f);
    EXPECT_FALSE(sdk->setParameter(physics::kParameterCount, 1.0f));
    EXPECT_FALSE(sdk->setParameter(physics::kMaxAngularVelocity, NAN));
    // The angular speed limit holds after each step.
    sdk->setParameter(physics::kMaxAngularVelocity, 2.0f);
    physics::Actor* spinner = Dynamic(Box(0.5f, 0.5f, 0.5f), At(0.0f, 100.0f, 0.0f));
    spinner->setAngularVelocity(Vec3{0.0f, 50.0f, 0.0f});
    scene->simulate(0.02f);
    EXPECT_NEAR(spinner->getAngularVelocity().y, 2.0f, 1e-4f);
}

TEST_F(PhysicsLayerTest, BodiesWithNonFiniteValuesAreRefused)
{
    physics::BodyDesc body;
    body.mass = 1.0f;
    body.angularDamping = NAN;
    physics::ActorDesc desc;
    desc.body = &body;
    EXPECT_EQ(scene->createActor(desc), nullptr);
    body.angularDamping = 0.05f;
    body.linearVelocity.y = INFINITY;
    EXPECT_EQ(scene->createActor(desc), nullptr);
    body.linearVelocity.y = 0.0f;
    EXPECT_NE(scene->createActor(desc), nullptr);
    EXPECT_EQ(errors.errors.size(), 2u);
}
