#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

using namespace physicstest;
using namespace Orvel;

TEST_F(PhysicsTest, DeactivationParksTheBodyWithItsVelocityAndActivationBringsItBack)
{
    GameObject* object = NewObject("Body", Vector3f(0.0f, 5.0f, 0.0f));
    Rigidbody* body = Add<Rigidbody>(*object);
    BoxCollider* box = Add<BoxCollider>(*object);
    body->SetUseGravity(false);
    body->SetVelocity(Vector3f(2.0f, 0.0f, 0.0f));
    object->SetActive(false);
    EXPECT_FALSE(body->IsInDynamicsScene());
    EXPECT_EQ(box->GetShapeIfExists(), nullptr);
    EXPECT_EQ(GetDynamicsScene()->getNbActors(), 0);
    EXPECT_FALSE(manager->GetDepthBucket(0).next == &body->GetDepthNode());
    object->SetActive(true);
    ASSERT_TRUE(body->IsInDynamicsScene());
    ASSERT_NE(box->GetShapeIfExists(), nullptr);
    EXPECT_EQ(&box->GetShapeIfExists()->getActor(), body->GetActor());
    EXPECT_NEAR(body->GetVelocity().x, 2.0f, 1e-5f);
    EXPECT_EQ(manager->GetDepthBucket(0).next, &body->GetDepthNode());
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsDynamicBodiesAndDrivesKinematicOnes)
{
    GameObject* object = NewObject("Body");
    Rigidbody* body = Add<Rigidbody>(*object);
    Add<BoxCollider>(*object);
    body->SetInterpolation(1);
    manager->FixedUpdate();
    object->GetTransform()->SetPosition(Vector3f(3.0f, 4.0f, 0.0f));
    EXPECT_NEAR(body->GetPosition().x, 3.0f, 1e-5f);
    EXPECT_EQ(body->GetInterpolationRecord()->skip, 1); // not interpolated until the next fixed step
    body->SetIsKinematic(true);
    EXPECT_FALSE(body->IsTransformDriven());
    object->GetTransform()->SetPosition(Vector3f(0.0f, 9.0f, 0.0f));
    EXPECT_TRUE(body->IsTransformDriven());
    Step(5);
    // A body following its Transform is not written back.
    EXPECT_FLOAT_EQ(object->GetTransform()->GetPosition().y, 9.0f);
    EXPECT_NEAR(body->GetPosition().y, 9.0f, 1e-5f);
}

TEST_F(PhysicsTest, BadMassesAndDampingFromDataNeverReachTheKit)
{
    GameObject* object = NewObject("Body");
    Rigidbody* body = static_cast<Rigidbody*>(
        Object::CreateObjectByClassID(Rigidbody::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    body->Reset();
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*body, bytes, 0);
    // Mass and angular drag follow the game object link.
    const float nan = NAN;
    memcpy(&bytes[8], &nan, 4);
    memcpy(&bytes[16], &nan, 4);
    // Continuous collision makes the collider build a skeleton before it learns the body has no actor.
    const int32_t continuous = 1;
    memcpy(&bytes[bytes.size() - 4], &continuous, 4);
    ReadObjectFromMemory(*body, bytes, 0);
    body->CheckConsistency();
    object->AttachComponent(*body);
    std::vector<UInt8> stored;
    WriteObjectToMemory(*body, stored, 0);
    float mass = 0.0f;
    memcpy(&mass, &stored[8], 4);
    EXPECT_FLOAT_EQ(mass, 1e-7f);
    EXPECT_EQ(body->GetActor(), nullptr); // the layer refuses a NaN damping
    EXPECT_FLOAT_EQ(body->GetMass(), 0.0f); // without an actor the getters answer zero
    BoxCollider* box = Add<BoxCollider>(*object);
    EXPECT_EQ(box->GetShapeIfExists(), nullptr);
    EXPECT_TRUE(Logged("Could not create actor."));
}

// Moves asked of the body reach the transform through the next fixed step: the transform does not jump before it,
// a kinematic body is carried there, and a pose that is not finite is refused.
TEST_F(PhysicsTest, BodyMovesReachTheTransformAtTheNextStep)
{
    GameObject* object = NewObject("Dynamic");
    Rigidbody* body = Add<Rigidbody>(*object);
    Add<BoxCollider>(*object);
    body->SetUseGravity(false);
    manager->FixedUpdate();
    body->MovePosition(Vector3f(2.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(object->GetTransform()->GetPosition().x, 0.0f);
    const Quaternionf turned = AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), 1.5707964f);
    body->MoveRotation(turned);
    Step(1);
    EXPECT_NEAR(object->GetTransform()->GetPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(Dot(object->GetTransform()->GetRotation(), turned)), 1.0f, 1e-4f);

    GameObject* carried = NewObject("Kinematic");
    Rigidbody* kinematic = Add<Rigidbody>(*carried);
    Add<BoxCollider>(*carried);
    kinematic->SetIsKinematic(true);
    carried->GetTransform()->SetPosition(Vector3f(0.0f, 1.0f, 0.0f));  // the transform drives it until the move
    kinematic->MovePosition(Vector3f(0.0f, 3.0f, 0.0f));
    EXPECT_FALSE(kinematic->IsTransformDriven());
    Step(1);
    EXPECT_NEAR(carried->GetTransform()->GetPosition().y, 3.0f, 1e-4f);

    body->MovePosition(Vector3f(std::nanf(""), 0.0f, 0.0f));
    Step(1);
    EXPECT_NEAR(object->GetTransform()->GetPosition().x, 2.0f, 1e-4f);
    EXPECT_TRUE(Logged("Actor pose is not finite"));
}
