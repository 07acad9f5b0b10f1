// Wheel colliders: the body they need, world sizes from the Y scale, setters that reapply and wake, the tyre
// curve rule, the wheel mass, a four-wheeled cart settling on its suspensions with its wheels' ground hits and
// poses, and the serialized form.
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/WheelShape.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/WheelCollider.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

using namespace physicstest;
using Orvel::GameObject;

namespace
{
class WheelColliderTest : public PhysicsTest
{
protected:
    WheelCollider* Wheel(GameObject& object, float radius = 0.5f)
    {
        WheelCollider* wheel = Add<WheelCollider>(object);
        wheel->SetRadius(radius);
        wheel->FinishLoad(0);
        return wheel;
    }
    GameObject* Floor()
    {
        GameObject* floor = NewObject("Floor", Vector3f(0, -0.5f, 0));
        Add<BoxCollider>(*floor)->SetSize(Vector3f(40, 1, 40));
        floor->QueryComponent<BoxCollider>()->FinishLoad(0);
        return floor;
    }
    // A 100 kg box 2 x 0.5 x 1 on four wheels of radius 0.3 with 0.2 of travel at its lower corners.
    GameObject* Cart(const Vector3f& at, std::vector<WheelCollider*>& wheels)
    {
        GameObject* cart = NewObject("Cart", at);
        Add<BoxCollider>(*cart)->SetSize(Vector3f(2, 0.5f, 1));
        cart->QueryComponent<BoxCollider>()->FinishLoad(0);
        Rigidbody* body = Add<Rigidbody>(*cart);
        body->SetMass(100.0f);
        body->FinishLoad(8);
        Orvel::JointSpring spring;
        spring.spring = 20000.0f;
        spring.damper = 2000.0f;
        spring.targetPosition = 0.5f;
        for (float x : {-0.8f, 0.8f})
            for (float z : {-0.4f, 0.4f})
            {
                GameObject* corner = NewObject("Wheel", at + Vector3f(x, -0.25f, z), cart->GetTransform());
                WheelCollider* wheel = Add<WheelCollider>(*corner);
                wheel->SetRadius(0.3f);
                wheel->SetSuspensionDistance(0.2f);
                wheel->SetSuspensionSpring(spring);
                wheel->FinishLoad(0);
                EXPECT_NE(wheel->GetShapeIfExists(), nullptr);
                wheels.push_back(wheel);
            }
        return cart;
    }
};
} // namespace

TEST_F(WheelColliderTest, AWheelNeedsABodyAndGetsItsShapeOnceOneIsActivatedAbove)
{
    GameObject* cart = NewObject("Cart", Vector3f(0, 3, 0));
    GameObject* corner = NewObject("Corner", Vector3f(1, 3, 1), cart->GetTransform());
    WheelCollider* wheel = Wheel(*corner);
    EXPECT_EQ(wheel->GetShapeIfExists(), nullptr);
    EXPECT_TRUE(Logged(WheelCollider::kNeedsBody));
    Rigidbody* body = Add<Rigidbody>(*cart);
    body->FinishLoad(8);
    ASSERT_NE(wheel->GetShapeIfExists(), nullptr);
    EXPECT_EQ(&wheel->GetShapeIfExists()->getActor(), body->GetActor()) << "a shape of the body's actor";
    EXPECT_EQ(wheel->GetShapeIfExists()->getType(), physics::kWheelShape);
    EXPECT_FALSE(wheel->GetIsTrigger());
}

TEST_F(WheelColliderTest, WorldSizesFollowTheYScaleAndSettersReapplyAndWake)
{
    GameObject* cart = NewObject("Cart", Vector3f(0, 3, 0));
    Add<Rigidbody>(*cart);
    cart->GetTransform()->SetLocalScale(Vector3f(1, -2, 1));
    WheelCollider* wheel = Wheel(*cart, 0.5f);
    physics::Shape* shape = wheel->GetShapeIfExists();
    ASSERT_NE(shape, nullptr);
    EXPECT_FLOAT_EQ(shape->getRadius(), 1.0f) << "|0.5 x -2|";
    EXPECT_FLOAT_EQ(shape->getWheel()->getSuspensionTravel(), 0.2f);

    // The same radius again still reaches the shape and wakes the body.
    shape->getActor().putToSleep();
    wheel->SetRadius(0.5f);
    EXPECT_FALSE(shape->getActor().isSleeping());
    shape->getActor().putToSleep();
    Orvel::JointSpring spring;
    spring.spring = 500.0f;
    spring.damper = 50.0f;
    spring.targetPosition = 0.25f;
    wheel->SetSuspensionSpring(spring);
    EXPECT_FALSE(shape->getActor().isSleeping());
    EXPECT_EQ(shape->getWheel()->getSuspension().targetValue, 0.25f);

    // Mass: the setter stores at least 1e-5; a wheel created with a mass below it gets inverse mass 100000.
    wheel->SetMass(0.0f);
    EXPECT_EQ(wheel->GetMass(), 1e-5f);
    EXPECT_FLOAT_EQ(shape->getWheel()->getInverseWheelMass(), 100000.0f);
    wheel->SetMass(4.0f);
    EXPECT_FLOAT_EQ(shape->getWheel()->getInverseWheelMass(), 0.25f);
}

TEST_F(WheelColliderTest, AnIllegalCurveIsRefusedAtCreationAndOnALiveWheel)
{
    GameObject* cart = NewObject("Cart", Vector3f(0, 3, 0));
    Add<Rigidbody>(*cart);
    WheelCollider* wheel = Add<WheelCollider>(*cart);
    WheelFrictionCurve bad;
    bad.extremumSlip = 3.0f;
    bad.asymptoteSlip = 2.0f;
    wheel->SetForwardFriction(bad);
    wheel->CreateShape(nullptr);
    EXPECT_EQ(wheel->GetShapeIfExists(), nullptr);
    EXPECT_TRUE(Logged("This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it."));

    wheel->SetForwardFriction(WheelFrictionCurve());
    wheel->CreateShape(nullptr);
    ASSERT_NE(wheel->GetShapeIfExists(), nullptr);
    messages.clear();
    wheel->SetSidewaysFriction(bad);
    EXPECT_EQ(wheel->GetShapeIfExists()->getWheel()->getLateralTireForceFunction().extremumSlip, 1.0f)
        << "the live wheel keeps a curve it can use";
}

TEST_F(WheelColliderTest, ACartOnFourWheelsSettlesAtItsSuspensionHeight)
{
    GameObject* floor = Floor();
    std::vector<WheelCollider*> wheels;
    GameObject* cart = Cart(Vector3f(0, 1.5f, 0), wheels);
    Step(250);
    const float compression = 0.5f * 0.2f + 100.0f * 9.81f / (4.0f * 20000.0f);
    EXPECT_NEAR(cart->GetTransform()->GetPosition().y, 0.25f + 0.2f + 0.3f - compression, 0.02f);

    // At rest each wheel touches the floor below it with a quarter of the weight, its centre a radius above.
    for (WheelCollider* wheel : wheels)
    {
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_TRUE(wheel->IsGrounded());
        EXPECT_EQ(hit.collider, floor->QueryComponent<BoxCollider>());
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.forwardDir.z, 1.0f, 1e-3f) << "rolling along the wheel's +z";
        EXPECT_NEAR(hit.sidewaysDir.x, 1.0f, 1e-3f);
        EXPECT_NEAR(hit.force, 100.0f * 9.81f / 4.0f, 10.0f);
        EXPECT_NEAR(wheel->GetRpm(), 0.0f, 1.0f);
        Vector3f centre;
        Quaternionf turn;
        wheel->GetWorldPose(centre, turn);
        const Vector3f corner = wheel->GetGameObjectPtr()->GetTransform()->GetPosition();
        EXPECT_NEAR(centre.x, corner.x, 1e-3f);
        EXPECT_NEAR(centre.z, corner.z, 1e-3f);
        EXPECT_NEAR(centre.y, 0.3f, 0.01f) << "the wheel stands on the floor";
    }

    // Rolled along +z at 1.5 a second: the axle turns at 1.5 / 0.3 radians a second, and the pose turns with it.
    Vector3f before;
    Quaternionf unturned;
    wheels[0]->GetWorldPose(before, unturned);
    cart->QueryComponent<Rigidbody>()->SetVelocity(Vector3f(0, 0, 1.5f));
    Step(10);
    const float rpm = wheels[0]->GetRpm();
    EXPECT_NEAR(rpm, 1.5f / 0.3f * 60.0f / 6.2831853f, 5.0f);
    Vector3f after;
    Quaternionf turned;
    wheels[0]->GetWorldPose(after, turned);
    // Rolling without slip: it turned by the distance over its radius, its top forwards.
    const float rolled = after.z - before.z;
    EXPECT_GT(rolled, 0.05f);
    const Vector3f spoke = RotateVectorByQuat(turned, Vector3f(0, 1, 0));
    EXPECT_NEAR(spoke.z, std::sin(rolled / 0.3f), 0.1f);
    EXPECT_NEAR(spoke.y, std::cos(rolled / 0.3f), 0.1f);

    // Lifted off the floor, a wheel hangs at the end of its travel and keeps turning.
    cart->GetTransform()->SetPosition(Vector3f(0, 10, 0));
    cart->QueryComponent<Rigidbody>()->SetVelocity(Vector3f::zero);
    Step(1);
    WheelHit none;
    EXPECT_FALSE(wheels[0]->GetGroundHit(none));
    EXPECT_FALSE(wheels[0]->IsGrounded());
    wheels[0]->GetWorldPose(after, turned);
    const Vector3f top = wheels[0]->GetGameObjectPtr()->GetTransform()->GetPosition();
    EXPECT_NEAR(top.y - after.y, 0.2f, 1e-3f);
    EXPECT_NEAR(wheels[0]->GetRpm(), rpm, 1.0f);
}

TEST_F(WheelColliderTest, AWheelWithoutAShapeHasNoHitNoTurnsAndItsOwnPose)
{
    GameObject* loose = NewObject("Loose", Vector3f(1, 2, 3));
    WheelCollider* wheel = Wheel(*loose);
    wheel->SetCenter(Vector3f(0, -1, 0));
    ASSERT_EQ(wheel->GetShapeIfExists(), nullptr);
    WheelHit hit;
    EXPECT_FALSE(wheel->GetGroundHit(hit));
    EXPECT_FALSE(wheel->IsGrounded());
    EXPECT_EQ(wheel->GetRpm(), 0.0f);
    Vector3f centre;
    Quaternionf rotation;
    wheel->GetWorldPose(centre, rotation);
    EXPECT_FLOAT_EQ(centre.y, 1.0f);
    EXPECT_FLOAT_EQ(rotation.w, 1.0f);
}

TEST_F(WheelColliderTest, TheStoredFormHasNoMaterialOrTriggerEndsWithEnabledAndWritesBackByteEqual)
{
    WheelCollider* wheel = NewAsset<WheelCollider>();
    EXPECT_EQ(wheel->GetForwardFriction().extremumValue, 20000.0f) << "Reset's curve";
    wheel->SetRadius(0.4f);
    wheel->SetCenter(Vector3f(1, 2, 3));
    std::vector<UInt8> bytes, again;
    WriteObjectToMemory(*wheel, bytes, 0);
    // The game object reference, then 3 + 1 + 1 + 3 + 1 + 5 + 5 floats and the enabled flag, aligned.
    EXPECT_EQ(bytes.size(), 8u + 19u * 4u + 4u);
    float radius = 0.0f;
    memcpy(&radius, bytes.data() + 8 + 12, 4);
    EXPECT_EQ(radius, 0.4f);
    EXPECT_EQ(bytes[bytes.size() - 4], 1) << "m_Enabled last";
    WheelCollider* copy = NewAsset<WheelCollider>();
    ReadObjectFromMemory(*copy, bytes, 0);
    WriteObjectToMemory(*copy, again, 0);
    EXPECT_EQ(bytes, again);
    EXPECT_EQ(copy->GetCenter().z, 3.0f);
    DeleteObjectImmediately(wheel);
    DeleteObjectImmediately(copy);
}
