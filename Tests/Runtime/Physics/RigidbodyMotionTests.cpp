// Kinematic targets, constraints, mass distribution, root motion, contact groups, kit refusals and the
// module's body state, on real bodies stepped by the manager.
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Animation/AnimatorMoveData.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

using namespace physicstest;
using namespace Orvel;

namespace
{
const Quaternionf kQuarterTurnAboutY = AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), 1.5707964f);

bool SameRotation(const Quaternionf& a, const Quaternionf& b) { return std::fabs(Dot(a, b)) > 1.0f - 1e-4f; }

void SendRootMotion(Rigidbody& body, AnimatorMoveData& record)
{
    MessageData data;
    data.data.pointer = &record;
    SendMessageToObject(body, kOnAnimatorMoveBuiltin, data);
}

IPhysics& Module()
{
    if (GetIPhysics() == nullptr)
        CreatePhysicsModuleObjects();
    return *GetIPhysics();
}
} // namespace

TEST_F(PhysicsTest, KinematicBodyTakesTargetsIgnoresForcesAndReachesAMoveAndATurnInOneStep)
{
    GameObject* object = NewObject("Pusher");
    Rigidbody* body = Add<Rigidbody>(*object);
    Add<BoxCollider>(*object);
    body->SetIsKinematic(true);
    EXPECT_TRUE(body->GetActor()->readBodyFlag(physics::kKinematic));
    EXPECT_FALSE(body->IsTransformDriven());

    object->GetTransform()->SetPosition(Vector3f(0.0f, 2.0f, 0.0f));
    EXPECT_TRUE(body->IsTransformDriven());
    physics::Pose target;
    ASSERT_TRUE(body->GetActor()->getKinematicTarget(target));
    EXPECT_FLOAT_EQ(target.p.y, 2.0f);
    Step(2);
    EXPECT_FLOAT_EQ(object->GetTransform()->GetPosition().y, 2.0f); // no write-back while the transform drives

    body->AddForce(Vector3f(0.0f, 1000.0f, 0.0f), 1);
    EXPECT_FLOAT_EQ(body->GetVelocity().y, 0.0f);

    body->MovePosition(Vector3f(1.0f, 2.0f, 0.0f));
    body->MoveRotation(kQuarterTurnAboutY);
    EXPECT_FALSE(body->IsTransformDriven());
    EXPECT_NEAR(body->GetPosition().x, 0.0f, 1e-5f); // a target, not a teleport
    Step(1);
    EXPECT_NEAR(body->GetPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body->GetPosition().y, 2.0f, 1e-4f);
    EXPECT_TRUE(SameRotation(body->GetRotation(), kQuarterTurnAboutY));
    EXPECT_NEAR(object->GetTransform()->GetPosition().x, 1.0f, 1e-4f);
    EXPECT_TRUE(SameRotation(object->GetTransform()->GetRotation(), kQuarterTurnAboutY));
}

TEST_F(PhysicsTest, KinematicBodyMovedByTargetsPushesADynamicBox)
{
    GameObject* pusher = NewObject("Pusher");
    Rigidbody* kinematic = Add<Rigidbody>(*pusher);
    Add<BoxCollider>(*pusher);
    kinematic->SetIsKinematic(true);
    GameObject* box = NewObject("Box", Vector3f(1.2f, 0.0f, 0.0f));
    Rigidbody* dynamic = Add<Rigidbody>(*box);
    Add<BoxCollider>(*box);
    dynamic->SetUseGravity(false);
    for (int i = 1; i <= 50; i++)
    {
        kinematic->MovePosition(Vector3f(0.04f * float(i), 0.0f, 0.0f));
        Step(1);
    }
    EXPECT_GT(box->GetTransform()->GetPosition().x, 2.5f);
}

TEST_F(PhysicsTest, RemovingAConstraintWakesTheBodyAddingOneDoesNotAndOnlyFreezeBitsAreKept)
{
    GameObject* object = NewObject("Body");
    Rigidbody* body = Add<Rigidbody>(*object);
    Add<BoxCollider>(*object);
    physics::Actor& actor = *body->GetActor();
    actor.putToSleep();
    body->SetConstraints(2 | 4);
    EXPECT_TRUE(actor.isSleeping());
    body->SetConstraints(2);
    EXPECT_FALSE(actor.isSleeping());
    body->SetConstraints(0xFFFFFFFFu);
    EXPECT_EQ(body->GetConstraints(), 0x7Eu);
    EXPECT_TRUE(actor.readBodyFlag(0x7E));
    EXPECT_FALSE(actor.readBodyFlag(physics::kDisableGravity));
    EXPECT_FALSE(actor.readBodyFlag(physics::kKinematic));
}

TEST_F(PhysicsTest, SettingTheCentreOfMassEndsAutomaticMassDistribution)
{
    GameObject* object = NewObject("Body");
    Rigidbody* body = Add<Rigidbody>(*object);
    BoxCollider* box = Add<BoxCollider>(*object);
    box->SetCenter(Vector3f(0.0f, 0.0f, 2.0f));
    EXPECT_NEAR(body->GetCenterOfMass().z, 2.0f, 1e-4f); // follows the collider while automatic
    body->SetCenterOfMass(Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(body->HasAutomaticMassDistribution());
    body->SetMass(5.0f);
    EXPECT_FLOAT_EQ(body->GetMass(), 5.0f);
    box->SetCenter(Vector3f(3.0f, 0.0f, 0.0f));
    box->SetSize(Vector3f(2.0f, 2.0f, 2.0f));
    EXPECT_NEAR(body->GetCenterOfMass().y, 1.0f, 1e-5f);
    EXPECT_NEAR(body->GetCenterOfMass().x, 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, BodyWithOnlyTriggersAndRaycastCollidersGetsItsOwnMassAtTheOriginAndUnitInertia)
{
    GameObject* object = NewObject("Body");
    Rigidbody* body = Add<Rigidbody>(*object);
    GameObject* child = NewObject("Trigger", Vector3f(2.0f, 0.0f, 0.0f), object->GetTransform());
    BoxCollider* trigger = Add<BoxCollider>(*child);
    trigger->SetIsTrigger(true);
    GameObject* leg = NewObject("Leg", Vector3f(0.0f, 0.0f, 3.0f), object->GetTransform());
    Add<RaycastCollider>(*leg);
    ASSERT_EQ(body->GetActor()->getNbShapes(), 2);
    body->SetMass(3.0f);
    EXPECT_FLOAT_EQ(body->GetMass(), 3.0f);
    const Vector3f centre = body->GetCenterOfMass();
    EXPECT_FLOAT_EQ(centre.x, 0.0f);
    EXPECT_FLOAT_EQ(centre.z, 0.0f);
    physics::BodyDesc saved;
    body->GetActor()->saveBodyToDesc(saved);
    EXPECT_FLOAT_EQ(saved.massSpaceInertia.x, 1.0f);
    EXPECT_FLOAT_EQ(saved.massSpaceInertia.y, 1.0f);
    EXPECT_FLOAT_EQ(saved.massSpaceInertia.z, 1.0f);
}

// Which messages reach the actor's pose: both position and rotation or any scale change set the full pose.
TEST_F(PhysicsTest, TransformMessagesSetTheWholePoseOrTheChangedPart)
{
    GameObject* object = NewObject("Body", Vector3f(1.0f, 2.0f, 3.0f));
    Rigidbody* body = Add<Rigidbody>(*object);
    Add<BoxCollider>(*object);
    struct Case
    {
        int32_t mask;
        bool position, rotation;
    } cases[] = {{8, true, true}, {3, true, true}, {1, true, false}, {2, false, true}, {0x10, false, false}};
    object->GetTransform()->SetRotation(kQuarterTurnAboutY);
    for (const Case& c : cases)
    {
        body->GetActor()->setGlobalPose(physics::Pose{});
        body->TransformChanged(c.mask);
        const Vector3f p = body->GetPosition();
        EXPECT_EQ(p.x == 1.0f && p.y == 2.0f && p.z == 3.0f, c.position) << c.mask;
        EXPECT_EQ(SameRotation(body->GetRotation(), kQuarterTurnAboutY), c.rotation) << c.mask;
    }
}

TEST_F(PhysicsTest, RootMotionMovesKinematicBodiesAndSetsDynamicVelocitiesOnce)
{
    GameObject* object = NewObject("Walker", Vector3f(0.0f, 1.0f, 0.0f));
    Rigidbody* body = Add<Rigidbody>(*object);
    Add<BoxCollider>(*object);
    body->SetIsKinematic(true);
    AnimatorMoveData record;
    record.deltaPosition = Vector3f(0.5f, 0.0f, 0.0f);
    record.targetRotation = kQuarterTurnAboutY;
    record.gravityWeight = 0.5f;
    SendRootMotion(*body, record);
    EXPECT_EQ(record.hasBeenHandled, 1);
    EXPECT_NEAR(body->GetPosition().x, 0.5f, 1e-5f);
    EXPECT_TRUE(SameRotation(body->GetRotation(), kQuarterTurnAboutY));
    SendRootMotion(*body, record); // already applied: nothing more
    EXPECT_NEAR(body->GetPosition().x, 0.5f, 1e-5f);

    body->SetIsKinematic(false);
    body->SetRotation(Quaternionf());
    body->SetVelocity(Vector3f(0.0f, -4.0f, 0.0f));
    // Time standing still leaves the velocity alone; the turn still applies.
    record.hasBeenHandled = 0;
    if (time->GetDeltaTime() <= 0.0f)
    {
        SendRootMotion(*body, record);
        EXPECT_NEAR(body->GetVelocity().y, -4.0f, 1e-5f);
        EXPECT_TRUE(SameRotation(body->GetRotation(), kQuarterTurnAboutY));
        body->SetRotation(Quaternionf());
    }
    for (int i = 0; i < 5 && time->GetDeltaTime() <= 0.0f; i++)
    {
        FakeNow() += 0.02;
        time->Update();
    }
    const float step = time->GetDeltaTime();
    ASSERT_GT(step, 0.0f);
    record.deltaPosition = Vector3f(0.1f, 0.2f, 0.0f);
    record.targetRotation = Quaternionf();
    record.hasBeenHandled = 0;
    SendRootMotion(*body, record);
    const Vector3f v = body->GetVelocity();
    EXPECT_NEAR(v.x, 0.1f / step, 1e-3f);
    EXPECT_NEAR(v.y, 0.5f * -4.0f + 0.5f * 0.2f / step, 1e-3f);
    EXPECT_EQ(record.hasBeenHandled, 1);
}

TEST_F(PhysicsTest, CollisionMessagesPickTheBodysContactGroup)
{
    GameObject* object = NewObject("Body");
    Rigidbody* body = Add<Rigidbody>(*object);
    Add<BoxCollider>(*object);
    body->MessageMaskChanged(2); // "OnCollisionExit" only
    EXPECT_EQ(body->GetActor()->getGroup(), 1);
    body->MessageMaskChanged(2 | 1); // and "OnCollisionStay"
    EXPECT_EQ(body->GetActor()->getGroup(), 2);
}

TEST_F(PhysicsTest, ARefusedBodyStoresItsSettingsAnswersZeroAndRetriesOnTheNextActivation)
{
    GameObject* object = NewObject("Body");
    Rigidbody* body = NewAsset<Rigidbody>();
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*body, bytes, 0);
    const float nan = NAN;
    memcpy(&bytes[16], &nan, 4); // the angular drag
    ReadObjectFromMemory(*body, bytes, 0);
    object->AttachComponent(*body);
    ASSERT_EQ(body->GetActor(), nullptr);
    EXPECT_TRUE(Logged("Could not create actor."));
    body->SetVelocity(Vector3f(1.0f, 0.0f, 0.0f));
    body->SetPosition(Vector3f(1.0f, 0.0f, 0.0f));
    body->MoveRotation(kQuarterTurnAboutY);
    body->SetCenterOfMass(Vector3f(1.0f, 0.0f, 0.0f));
    body->AddForce(Vector3f(1.0f, 0.0f, 0.0f), 0);
    body->TransformChanged(3);
    body->SetIsKinematic(true);
    EXPECT_TRUE(body->GetIsKinematic());
    EXPECT_FLOAT_EQ(body->GetVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(body->GetMass(), 0.0f);
    body->Reset(); // the bad drag goes; the next activation makes the actor
    object->SetActive(false);
    object->SetActive(true);
    ASSERT_NE(body->GetActor(), nullptr);
    EXPECT_TRUE(body->IsInDynamicsScene());
}

TEST_F(PhysicsTest, ModuleBodyStateRoundTripsAndANonFiniteStateIsRefused)
{
    GameObject* object = NewObject("Body");
    Rigidbody* body = Add<Rigidbody>(*object);
    Add<BoxCollider>(*object);
    body->SetUseGravity(false);
    RigidbodyState state;
    state.position = Vector3f(1.0f, 2.0f, 3.0f);
    state.rotation = kQuarterTurnAboutY;
    state.velocity = Vector3f(0.0f, 1.0f, 0.0f);
    state.angularVelocity = Vector3f(0.0f, 0.0f, 2.0f);
    Module().SetRigidBodyState(*body, state);
    RigidbodyState read;
    Module().GetRigidBodyState(*body, read);
    EXPECT_NEAR(read.position.y, 2.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(read.rotation, kQuarterTurnAboutY));
    EXPECT_NEAR(read.velocity.y, 1.0f, 1e-5f);
    EXPECT_NEAR(read.angularVelocity.z, 2.0f, 1e-5f);

    RigidbodyState bad = state;
    bad.position.x = INFINITY;
    bad.velocity.y = 7.0f;
    Module().SetRigidBodyState(*body, bad);
    EXPECT_TRUE(Logged("Invalid parameter because it was infinity or nan."));
    EXPECT_NEAR(body->GetVelocity().y, 1.0f, 1e-5f);
}
