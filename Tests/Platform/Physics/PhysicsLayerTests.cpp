#include <cfloat>
#include <cmath>

#include "Tests/Platform/Physics/PhysicsLayerFixture.h"

using namespace physicstest;
using physics::Vec3;

TEST_F(PhysicsLayerTest, BoxDroppedOnStaticBoxRestsOnItsTop)
{
    Static(Box(5.0f, 0.5f, 5.0f), At(0.0f, 0.0f, 0.0f));
    physics::Actor* box = Dynamic(Box(0.5f, 0.5f, 0.5f), At(0.0f, 3.0f, 0.0f));
    Run(2.0f);
    EXPECT_NEAR(box->getGlobalPose().p.y, 1.0f, 0.02f);
    EXPECT_NEAR(box->getGlobalPose().p.x, 0.0f, 0.02f);
}

TEST_F(PhysicsLayerTest, ActorPoseKeepsItsFrameWhenTheCentreOfMassIsOffset)
{
    // A shape placed off the actor origin moves Bullet's body frame, never the actor's pose.
    physics::ShapeDesc shape = Box(0.5f, 0.5f, 0.5f);
    shape.localPose.p = Vec3{2.0f, 0.0f, 0.0f};
    physics::Actor* actor = Dynamic(shape, At(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(actor->getCMassLocalPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(actor->getGlobalPose().p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(actor->getShapes()[0]->getGlobalPose().p.x, 3.0f, 1e-5f);
    actor->setGlobalPose(At(-1.0f, 0.0f, 0.0f, AxisAngle(0, 1, 0, 1.5707964f)));
    EXPECT_NEAR(actor->getShapes()[0]->getGlobalPose().p.z, -2.0f, 1e-5f);
}

// The exact distance from a point at distance 10 outside the shape's centre, looking at the centre.
struct RayCase
{
    Vec3 direction; // in the shape's frame, towards the centre
};

float BoxSurface(const Vec3& half, const Vec3& d)
{
    float s = FLT_MAX;
    for (int i = 0; i < 3; i++)
    {
        const float component = std::fabs(i == 0 ? d.x : (i == 1 ? d.y : d.z));
        const float h = i == 0 ? half.x : (i == 1 ? half.y : half.z);
        if (component > 0.0f)
            s = std::fmin(s, h / component);
    }
    return s;
}

float CapsuleSurface(float r, float hh, const Vec3& d)
{
    const float radial = std::sqrt(d.x * d.x + d.z * d.z);
    if (radial > 0.0f && std::fabs(r / radial * d.y) <= hh)
        return r / radial;
    const float dy = std::fabs(d.y);
    return dy * hh + std::sqrt(dy * dy * hh * hh - hh * hh + r * r);
}

TEST_F(PhysicsLayerTest, RaysMeetBoxAndCapsuleSurfacesExactlyFromAnyDirection)
{
    const Vec3 half{0.5f, 1.0f, 1.5f};
    const float radius = 0.4f, height = 1.2f;
    const physics::Quat rotation = AxisAngle(0.0f, 0.6f, 0.8f, 0.7f);
    physics::Actor* box = Static(Box(half.x, half.y, half.z), At(1.0f, 2.0f, 3.0f, rotation));
    physics::Actor* capsule = Static(Capsule(radius, height), At(20.0f, -2.0f, 5.0f, rotation));
    const Vec3 directions[] = {{1, 0, 0},  {0, -1, 0},          {0, 0, 1},       {0.6f, 0.8f, 0.0f},
                               {-0.48f, 0.6f, 0.64f}, {0.0f, 0.28f, -0.96f}, {0.8f, -0.36f, 0.48f}};
    for (physics::Actor* actor : {box, capsule})
    {
        const physics::Pose pose = actor->getGlobalPose();
        for (const Vec3& local : directions)
        {
            const Vec3 d = Rotate(pose.q, local);
            const Vec3 origin{pose.p.x - d.x * 10.0f, pose.p.y - d.y * 10.0f, pose.p.z - d.z * 10.0f};
            const float expected = 10.0f - (actor == box ? BoxSurface(half, local)
                                                         : CapsuleSurface(radius, height * 0.5f, local));
            physics::RaycastHit hit;
            ASSERT_NE(scene->raycastClosestShape(origin, d, 0xFFFFFFFFu, hit, 100.0f), nullptr);
            EXPECT_NEAR(hit.distance, expected, 1e-4f) << (actor == box ? "box " : "capsule ") << local.x << ","
                                                       << local.y << "," << local.z;
            // The shape's own test agrees with the scene query.
            physics::RaycastHit own;
            ASSERT_TRUE(actor->getShapes()[0]->raycast(origin, d, 100.0f, own));
            EXPECT_NEAR(own.distance, expected, 1e-4f);
        }
    }
}
