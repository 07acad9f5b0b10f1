// Wheel colliders: the body they need, world sizes from the Y scale, setters that reapply and wake, the tyre
// curve rule, the wheel mass, a four-wheeled cart settling on its suspensions, and the serialized form.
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
    GameObject* floor = NewObject("Floor", Vector3f(0, -0.5f, 0));
    Add<BoxCollider>(*floor)->SetSize(Vector3f(40, 1, 40));
    floor->QueryComponent<BoxCollider>()->FinishLoad(0);
    GameObject* cart = NewObject("Cart", Vector3f(0, 1.5f, 0));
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
            GameObject* corner = NewObject("Wheel", Vector3f(x, 1.25f, z), cart->GetTransform());
            WheelCollider* wheel = Add<WheelCollider>(*corner);
            wheel->SetRadius(0.3f);
            wheel->SetSuspensionDistance(0.2f);
            wheel->SetSuspensionSpring(spring);
            wheel->FinishLoad(0);
            ASSERT_NE(wheel->GetShapeIfExists(), nullptr);
        }
    Step(250);
    const float compression = 0.5f * 0.2f + 100.0f * 9.81f / (4.0f * 20000.0f);
    EXPECT_NEAR(cart->GetTransform()->GetPosition().y, 0.25f + 0.2f + 0.3f - compression, 0.02f);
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
