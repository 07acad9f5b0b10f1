// Wheel shapes: a four-wheeled body settling on its suspensions, the tyres holding it against sideways motion
// while it rolls freely, the description and setter rules, and a wheel that meets nothing itself.
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Physics/WheelShape.h"
#include "Tests/Platform/Physics/PhysicsLayerFixture.h"

namespace physicstest
{
namespace
{
constexpr float kRadius = 0.3f, kTravel = 0.2f, kSpring = 20000.0f, kDamper = 2000.0f, kTarget = 0.5f;
constexpr float kMass = 100.0f, kHalfHeight = 0.25f;

class PhysicsWheelTest : public PhysicsLayerTest
{
protected:
    void SetUp() override
    {
        PhysicsLayerTest::SetUp();
        Static(Box(20.0f, 0.5f, 20.0f), At(0.0f, -0.5f, 0.0f)); // the ground's top at y = 0
        wheel.suspensionTravel = kTravel;
        wheel.suspension = physics::SpringDesc{kSpring, kDamper, kTarget};
        wheel.longitudalTireForceFunction = physics::TireFunctionDesc{1, 20000, 2, 10000, 1};
        wheel.lateralTireForceFunction = physics::TireFunctionDesc{1, 20000, 2, 10000, 1};
    }
    physics::ShapeDesc Wheel(float x, float z) const
    {
        physics::ShapeDesc shape;
        shape.type = physics::kWheelShape;
        shape.radius = kRadius;
        shape.wheel = &wheel;
        shape.localPose = At(x, -kHalfHeight, z);
        return shape;
    }
    // A 2 x 0.5 x 1 box body at the height, a wheel's suspension top under each corner.
    physics::Actor* Cart(float height)
    {
        physics::Actor* cart = Dynamic(Box(1.0f, kHalfHeight, 0.5f), At(0.0f, height, 0.0f), kMass);
        for (float x : {-0.8f, 0.8f})
            for (float z : {-0.4f, 0.4f})
                EXPECT_NE(cart->createShape(Wheel(x, z)), nullptr);
        return cart;
    }

    physics::WheelShapeDesc wheel;
};
} // namespace

TEST_F(PhysicsWheelTest, AFourWheeledBodySettlesAtItsSuspensionHeight)
{
    physics::Actor* cart = Cart(1.5f);
    Run(4.0f);
    // Each wheel carries a quarter of the weight: compressed to its target plus that load over the spring.
    const float compression = kTarget * kTravel + kMass * 9.81f / (4.0f * kSpring);
    const float expected = kHalfHeight + kTravel + kRadius - compression;
    EXPECT_NEAR(cart->getGlobalPose().p.y, expected, 0.02f);
    EXPECT_NEAR(cart->getGlobalPose().p.x, 0.0f, 0.01f);
    const physics::Vec3 v = cart->getLinearVelocity();
    EXPECT_LT(std::fabs(v.y), 0.01f) << "at rest";
    physics::WheelShape& first = *cart->getShapes()[1]->getWheel();
    EXPECT_TRUE(first.getContact().touching);
    EXPECT_NEAR(first.getContact().suspensionPosition, compression, 0.02f);
    EXPECT_NEAR(first.getContact().suspensionForce, kMass * 9.81f / 4.0f, 15.0f);
    EXPECT_EQ(first.getMotorTorque(), 0.0f);
    EXPECT_EQ(first.getBrakeTorque(), 0.0f);
    EXPECT_EQ(first.getSteerAngle(), 0.0f);
    EXPECT_TRUE(errors.errors.empty());
}

TEST_F(PhysicsWheelTest, TyresStopSidewaysMotionWhileTheWheelsRollFreely)
{
    physics::Actor* cart = Cart(0.65f);
    Run(1.0f);
    cart->setLinearVelocity(physics::Vec3{2.0f, 0.0f, 3.0f});
    Run(1.0f);
    // Measured along the cart's own axes: the slide may have turned it a little.
    const physics::Vec3 v = cart->getLinearVelocity();
    const physics::Quat q = cart->getGlobalPose().q;
    const physics::Vec3 side = Rotate(q, physics::Vec3{1, 0, 0}), ahead = Rotate(q, physics::Vec3{0, 0, 1});
    const float sideways = v.x * side.x + v.y * side.y + v.z * side.z;
    const float forward = v.x * ahead.x + v.y * ahead.y + v.z * ahead.z;
    EXPECT_LT(std::fabs(sideways), 0.05f) << "the lateral curve stops the slide";
    EXPECT_GT(forward, 2.5f) << "along its rolling direction it keeps going";
    EXPECT_TRUE(std::isfinite(cart->getGlobalPose().p.y));
    EXPECT_NEAR(cart->getShapes()[1]->getWheel()->getAxleSpeed() * kRadius, forward, 0.1f);
}

TEST_F(PhysicsWheelTest, InvalidDescriptionsAndSettersAreRefusedAndTheWheelMeetsNothing)
{
    struct Case
    {
        const char* what;
        void (*spoil)(physics::WheelShapeDesc&, physics::ShapeDesc&);
    };
    const Case cases[] = {
        {"extremum slip past the asymptote", [](physics::WheelShapeDesc& w, physics::ShapeDesc&) {
             w.longitudalTireForceFunction.extremumSlip = 3.0f;
         }},
        {"a zero asymptote value", [](physics::WheelShapeDesc& w, physics::ShapeDesc&) {
             w.lateralTireForceFunction.asymptoteValue = 0.0f;
         }},
        {"a negative stiffness", [](physics::WheelShapeDesc& w, physics::ShapeDesc&) {
             w.lateralTireForceFunction.stiffnessFactor = -1.0f;
         }},
        {"negative travel", [](physics::WheelShapeDesc& w, physics::ShapeDesc&) { w.suspensionTravel = -0.1f; }},
        {"a spring not finite", [](physics::WheelShapeDesc& w, physics::ShapeDesc&) { w.suspension.spring = NAN; }},
        {"no radius", [](physics::WheelShapeDesc&, physics::ShapeDesc& s) { s.radius = 0.0f; }},
        {"no wheel description", [](physics::WheelShapeDesc&, physics::ShapeDesc& s) { s.wheel = nullptr; }},
    };
    physics::Actor* body = Dynamic(Box(0.5f, 0.5f, 0.5f), At(0.0f, 3.0f, 0.0f));
    for (const Case& c : cases)
    {
        physics::WheelShapeDesc spoiled = wheel;
        physics::ShapeDesc shape = Wheel(0.0f, 0.0f);
        shape.wheel = &spoiled;
        c.spoil(spoiled, shape);
        errors.errors.clear();
        EXPECT_EQ(body->createShape(shape), nullptr) << c.what;
        EXPECT_EQ(errors.errors.size(), 1u) << c.what;
    }

    physics::Shape* shape = body->createShape(Wheel(0.0f, 0.0f));
    ASSERT_NE(shape, nullptr);
    physics::WheelShape& live = *shape->getWheel();
    errors.errors.clear();
    live.setLateralTireForceFunction(*shape, physics::TireFunctionDesc{3, 20000, 2, 10000, 1});
    live.setSuspensionTravel(*shape, NAN);
    live.setInverseWheelMass(*shape, -1.0f);
    live.setSuspension(*shape, physics::SpringDesc{-5.0f, 0.0f, 0.0f});
    EXPECT_EQ(errors.errors.size(), 4u);
    EXPECT_EQ(live.getLateralTireForceFunction().extremumSlip, 1.0f) << "the old curve stays";
    EXPECT_EQ(live.getSuspensionTravel(), kTravel);
    live.setInverseWheelMass(*shape, 100000.0f);
    EXPECT_EQ(live.getInverseWheelMass(), 100000.0f);

    // Rays and bodies pass through a wheel: a ray down through it hits the box under it, not the wheel.
    physics::RaycastHit hit;
    EXPECT_EQ(scene->raycastClosestShape(physics::Vec3{0, 3.2f, 0}, physics::Vec3{0, -1, 0}, ~0u, hit, 10.0f),
              body->getShapes()[0]);
    EXPECT_FALSE(shape->raycast(physics::Vec3{0, 3.2f, 0}, physics::Vec3{0, -1, 0}, 10.0f, hit));
}
} // namespace physicstest
