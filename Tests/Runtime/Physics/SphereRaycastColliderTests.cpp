// Sphere and raycast colliders: world sizes from the lossy scale, their poses on bodies and static actors,
// mass updates, smart resets with and without local bounds, and their serialized forms.
#include <cmath>
#include <vector>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

using namespace physicstest;
using namespace Orvel;

namespace
{
bool FixedLocalBounds(GameObject&, AABB& out)
{
    out = AABB(Vector3f(0.0f, 1.0f, 0.0f), Vector3f(1.0f, 2.0f, 3.0f));
    return true;
}
} // namespace

TEST_F(PhysicsTest, SphereWorldRadiusTakesTheLargestScaleAxisAndNeverGoesBelowItsMinimum)
{
    struct Case
    {
        Vector3f scale;
        float radius, expected;
    } cases[] = {{Vector3f(1, 3, 2), 0.5f, 1.5f},
                 {Vector3f(-2, 1, 1), 0.5f, 1.0f},
                 {Vector3f(1, 1, 1), 0.0f, 1e-5f},
                 {Vector3f(1, 1, 1), NAN, 1e-5f},
                 {Vector3f(1, 1, 1), -2.0f, 2.0f}};
    for (const Case& c : cases)
    {
        GameObject* object = NewObject("Ball");
        object->GetTransform()->SetLocalScale(c.scale);
        SphereCollider* sphere = Add<SphereCollider>(*object);
        sphere->SetRadius(c.radius);
        EXPECT_FLOAT_EQ(sphere->GetWorldRadius(), c.expected) << c.radius;
        ASSERT_NE(sphere->GetShapeIfExists(), nullptr);
        EXPECT_FLOAT_EQ(sphere->GetShapeIfExists()->getRadius(), c.expected);
        EXPECT_FLOAT_EQ(sphere->GetBounds().GetExtent().x, c.expected);
    }
}

TEST_F(PhysicsTest, DroppedBallRestsItsRadiusAboveTheFloorWithItsTransformFollowing)
{
    GameObject* floor = NewObject("Floor");
    SphereCollider* ground = Add<SphereCollider>(*floor);
    ground->SetRadius(50.0f);
    ground->SetCenter(Vector3f(0.0f, -50.0f, 0.0f)); // a large ball as a floor, its top at 0
    GameObject* ball = NewObject("Ball", Vector3f(0.0f, 3.0f, 0.0f));
    Add<Rigidbody>(*ball);
    Add<SphereCollider>(*ball)->SetRadius(0.25f);
    Step(200);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 0.25f, 0.02f);
}

TEST_F(PhysicsTest, ChildSphereChangesRecomputeTheBodysMassButMovingTheBodysOwnObjectDoesNot)
{
    GameObject* object = NewObject("Body");
    Rigidbody* body = Add<Rigidbody>(*object);
    GameObject* child = NewObject("Child", Vector3f(2.0f, 0.0f, 0.0f), object->GetTransform());
    SphereCollider* sphere = Add<SphereCollider>(*child);
    EXPECT_NEAR(body->GetCenterOfMass().x, 2.0f, 1e-4f);
    sphere->SetCenter(Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(body->GetCenterOfMass().y, 1.0f, 1e-4f);
    child->GetTransform()->SetLocalPosition(Vector3f(-1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(body->GetCenterOfMass().x, -1.0f, 1e-4f);

    GameObject* own = NewObject("Own");
    Rigidbody* ownBody = Add<Rigidbody>(*own);
    Add<SphereCollider>(*own);
    ownBody->GetActor()->setCMassOffsetLocalPosition(physics::Vec3{5.0f, 0.0f, 0.0f});
    own->GetTransform()->SetPosition(Vector3f(0.0f, 4.0f, 0.0f));
    EXPECT_NEAR(ownBody->GetCenterOfMass().x, 5.0f, 1e-4f); // no recompute for the body's own move
}

TEST_F(PhysicsTest, RaycastColliderIsASweptCapsuleThinUnlessATrigger)
{
    for (bool trigger : {false, true})
    {
        GameObject* object = NewObject("Leg");
        object->GetTransform()->SetLocalScale(Vector3f(1.0f, -2.0f, 1.0f));
        RaycastCollider* leg = Add<RaycastCollider>(*object);
        leg->SetIsTrigger(trigger);
        leg->RecreateShape();
        physics::Shape* shape = leg->GetShapeIfExists();
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->getType(), physics::kCapsuleShape);
        EXPECT_FLOAT_EQ(shape->getRadius(), trigger ? 0.05f : 1e-5f);
        EXPECT_FLOAT_EQ(shape->getHeight(), 2.0f);
        EXPECT_EQ(shape->getCapsuleFlags() & physics::kSweptShape, physics::kSweptShape);
        leg->SetLength(0.0f);
        EXPECT_FLOAT_EQ(shape->getHeight(), 1e-5f);
    }
}

TEST_F(PhysicsTest, StaticRaycastColliderMovesItsActorWithItsTransform)
{
    GameObject* object = NewObject("Leg", Vector3f(1.0f, 5.0f, 0.0f));
    RaycastCollider* leg = Add<RaycastCollider>(*object);
    leg->SetLength(2.0f);
    leg->SetCenter(Vector3f(0.0f, 0.5f, 0.0f));
    physics::Actor& actor = leg->GetShapeIfExists()->getActor();
    EXPECT_EQ(actor.userData, nullptr);
    EXPECT_NEAR(actor.getGlobalPose().p.y, 5.0f - 0.5f, 1e-5f);
    object->GetTransform()->SetPosition(Vector3f(3.0f, 2.0f, 0.0f));
    EXPECT_NEAR(actor.getGlobalPose().p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(actor.getGlobalPose().p.y, 2.0f - 0.5f, 1e-5f);
    // The capsule reaches its length down the object's Y from the centre: from 0.5 to 2.5 here.
    RaycastHit hit;
    leg->SetIsTrigger(true);
    leg->RecreateShape();
    EXPECT_FALSE(leg->Raycast(Ray(Vector3f(-5.0f, 2.6f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)), hit, INFINITY));
    EXPECT_TRUE(leg->Raycast(Ray(Vector3f(-5.0f, 0.6f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)), hit, INFINITY));
    EXPECT_FALSE(leg->Raycast(Ray(Vector3f(-5.0f, 0.4f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)), hit, INFINITY));
}

TEST_F(PhysicsTest, LegBodyStandsTheLegsLengthAboveTheFloor)
{
    GameObject* floor = NewObject("Floor");
    SphereCollider* ground = Add<SphereCollider>(*floor);
    ground->SetRadius(50.0f);
    ground->SetCenter(Vector3f(0.0f, -50.0f, 0.0f));
    GameObject* object = NewObject("Walker", Vector3f(0.0f, 2.0f, 0.0f));
    Rigidbody* body = Add<Rigidbody>(*object);
    body->SetConstraints(16 | 32 | 64);
    RaycastCollider* leg = Add<RaycastCollider>(*object);
    leg->SetLength(1.0f);
    Step(200);
    EXPECT_NEAR(object->GetTransform()->GetPosition().y, 1.0f, 0.05f);
}

TEST_F(PhysicsTest, SmartResetsFitTheLocalBoundsOrFallBackToTheDefaults)
{
    GameObject* object = NewObject("Fitted");
    SphereCollider* sphere = Add<SphereCollider>(*object);
    RaycastCollider* leg = Add<RaycastCollider>(*object);
    sphere->SetRadius(7.0f);
    leg->SetLength(7.0f);
    sphere->SmartReset();
    leg->SmartReset();
    EXPECT_FLOAT_EQ(sphere->GetRadius(), 0.5f);
    EXPECT_FLOAT_EQ(leg->GetLength(), 1.0f);
    EXPECT_FLOAT_EQ(sphere->GetCenter().y, 0.0f);
    SetFilteredMeshBoundsFunction(&FixedLocalBounds);
    sphere->SmartReset();
    leg->SmartReset();
    SetFilteredMeshBoundsFunction(nullptr);
    EXPECT_FLOAT_EQ(sphere->GetRadius(), 3.0f);
    EXPECT_FLOAT_EQ(sphere->GetCenter().y, 1.0f);
    EXPECT_FLOAT_EQ(leg->GetLength(), 2.0f);
    EXPECT_FLOAT_EQ(leg->GetCenter().y, 1.0f);
}

TEST_F(PhysicsTest, SphereAndRaycastFormsRoundTripWithTheirMetaFlags)
{
    struct Case
    {
        int32_t classID;
        const char* first;
        UInt32 firstFlags;
        const char* second;
        UInt32 secondFlags;
        int32_t version;
    } cases[] = {{SphereCollider::kClassID, "m_Radius", 2048, "m_Center", 0x200000, 2},
                 {RaycastCollider::kClassID, "m_Center", 2048 | 0x200000, "m_Length", 2048, 1}};
    for (const Case& c : cases)
    {
        Object* collider = Object::CreateObjectByClassID(c.classID, 0, kMemBaseObject, kCreateObjectDefault);
        collider->Reset();
        TypeTree tree;
        BuildTypeTree(*collider, tree, 0);
        EXPECT_EQ(tree.m_Version, c.version);
        const TypeTree* first = FindTypeTreeChildByPath(tree, c.first);
        const TypeTree* second = FindTypeTreeChildByPath(tree, c.second);
        ASSERT_TRUE(first != nullptr && second != nullptr);
        EXPECT_EQ(first->m_MetaFlag & ~0xC000u, c.firstFlags);
        EXPECT_EQ(second->m_MetaFlag & ~0xC000u, c.secondFlags);
        std::vector<UInt8> bytes, again;
        WriteObjectToMemory(*collider, bytes, 0);
        Object* copy = Object::CreateObjectByClassID(c.classID, 0, kMemBaseObject, kCreateObjectDefault);
        ReadObjectFromMemory(*copy, bytes, 0);
        WriteObjectToMemory(*copy, again, 0);
        EXPECT_EQ(bytes, again);
        DeleteObjectImmediately(collider);
        DeleteObjectImmediately(copy);
    }
}
