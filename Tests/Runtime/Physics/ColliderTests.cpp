#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

using namespace physicstest;
using namespace Orvel;

namespace
{
const Ray kDownFromAbove(Vector3f(0.0f, 50.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f));
}

TEST_F(PhysicsTest, ColliderOnAChildOfABodyJoinsItsActorWithScalesIgnored)
{
    GameObject* parent = NewObject("Body", Vector3f(1.0f, 0.0f, 0.0f));
    parent->GetTransform()->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    Rigidbody* body = Add<Rigidbody>(*parent);
    GameObject* child = NewObject("Child", Vector3f::zero, parent->GetTransform());
    child->GetTransform()->SetLocalPosition(Vector3f(1.0f, 0.0f, 0.0f));
    child->GetTransform()->SetLocalScale(Vector3f(3.0f, 3.0f, 3.0f));
    BoxCollider* box = Add<BoxCollider>(*child);
    ASSERT_NE(box->GetShapeIfExists(), nullptr);
    EXPECT_EQ(&box->GetShapeIfExists()->getActor(), body->GetActor());
    EXPECT_EQ(box->GetRigidbody(), body);
    // World offset 2 (the parent's scale applies to the child's position), no scale in the pose.
    EXPECT_NEAR(box->GetShapeIfExists()->getLocalPose().p.x, 2.0f, 1e-5f);
    // The box itself takes the lossy scale 6.
    EXPECT_NEAR(box->GetShapeIfExists()->getDimensions().x, 3.0f, 1e-5f);
}

TEST_F(PhysicsTest, ReparentingToAnotherBodyRecreatesTheShapeAndToTheSameBodyKeepsIt)
{
    GameObject* first = NewObject("First");
    Rigidbody* firstBody = Add<Rigidbody>(*first);
    GameObject* second = NewObject("Second", Vector3f(5.0f, 0.0f, 0.0f));
    Rigidbody* secondBody = Add<Rigidbody>(*second);
    GameObject* sibling = NewObject("Sibling", Vector3f::zero, first->GetTransform());
    GameObject* child = NewObject("Child", Vector3f::zero, first->GetTransform());
    BoxCollider* box = Add<BoxCollider>(*child);
    physics::Shape* shape = box->GetShapeIfExists();
    ASSERT_EQ(box->GetRigidbody(), firstBody);
    child->GetTransform()->SetParent(sibling->GetTransform());
    EXPECT_EQ(box->GetShapeIfExists(), shape);
    child->GetTransform()->SetParent(second->GetTransform());
    EXPECT_EQ(box->GetRigidbody(), secondBody);
    EXPECT_EQ(&box->GetShapeIfExists()->getActor(), secondBody->GetActor());
}

TEST_F(PhysicsTest, AReleasingBodyHandsItsCollidersUpOrToStaticActors)
{
    GameObject* top = NewObject("Top");
    Rigidbody* topBody = Add<Rigidbody>(*top);
    GameObject* middle = NewObject("Middle", Vector3f::zero, top->GetTransform());
    Rigidbody* middleBody = Add<Rigidbody>(*middle);
    BoxCollider* box = Add<BoxCollider>(*middle);
    ASSERT_EQ(box->GetRigidbody(), middleBody);
    middleBody->ReleaseActor(true);
    EXPECT_EQ(box->GetRigidbody(), topBody);
    GameObject* alone = NewObject("Alone", Vector3f(4.0f, 0.0f, 0.0f));
    Rigidbody* aloneBody = Add<Rigidbody>(*alone);
    BoxCollider* aloneBox = Add<BoxCollider>(*alone);
    ASSERT_EQ(aloneBox->GetRigidbody(), aloneBody);
    aloneBody->ReleaseActor(true);
    ASSERT_NE(aloneBox->GetShapeIfExists(), nullptr);
    EXPECT_EQ(aloneBox->GetRigidbody(), nullptr);
    EXPECT_FALSE(aloneBox->GetShapeIfExists()->getActor().isDynamic());
    EXPECT_NEAR(aloneBox->GetShapeIfExists()->getGlobalPose().p.x, 4.0f, 1e-5f);
}

TEST_F(PhysicsTest, TriggersStayOutOfRaysWhenRaycastsDoNotHitTriggers)
{
    manager->SetRaycastsHitTriggers(false);
    GameObject* trigger = NewObject("Trigger", Vector3f(0.0f, 5.0f, 0.0f));
    BoxCollider* triggerBox = Add<BoxCollider>(*trigger);
    triggerBox->SetIsTrigger(true);
    triggerBox->RecreateShape();
    GameObject* solid = NewObject("Solid");
    BoxCollider* solidBox = Add<BoxCollider>(*solid);
    RaycastHit hit;
    ASSERT_TRUE(manager->Raycast(kDownFromAbove, hit, INFINITY, -1));
    EXPECT_EQ(hit.collider, solidBox);
    EXPECT_NEAR(hit.distance, 49.5f, 1e-4f);
    manager->SetRaycastsHitTriggers(true);
    triggerBox->SetIsTrigger(true); // re-flagged: now part of ray casts
    ASSERT_TRUE(manager->Raycast(kDownFromAbove, hit, INFINITY, -1));
    EXPECT_EQ(hit.collider, triggerBox);
}

TEST_F(PhysicsTest, StaticColliderActorGroupFollowsTheCollisionMessagesItsObjectHandles)
{
    GameObject* floor = NewObject("Floor");
    BoxCollider* box = Add<BoxCollider>(*floor);
    box->MessageMaskChanged(1); // a script handles OnCollisionStay
    EXPECT_EQ(box->GetShapeIfExists()->getActor().getGroup(), 2);
    box->MessageMaskChanged(2);
    EXPECT_EQ(box->GetShapeIfExists()->getActor().getGroup(), 1);
    box->MessageMaskChanged(0);
    EXPECT_EQ(box->GetShapeIfExists()->getActor().getGroup(), 0);
}

TEST_F(PhysicsTest, DisabledColliderHasNoShapeAndRaysMissIt)
{
    GameObject* floor = NewObject("Floor");
    BoxCollider* box = Add<BoxCollider>(*floor);
    RaycastHit hit;
    EXPECT_TRUE(box->Raycast(kDownFromAbove, hit, INFINITY));
    EXPECT_NEAR(hit.distance, 49.5f, 1e-4f);
    box->SetEnabled(false);
    EXPECT_EQ(box->GetShapeIfExists(), nullptr);
    EXPECT_FALSE(box->Raycast(kDownFromAbove, hit, INFINITY));
    EXPECT_FALSE(manager->RaycastTest(kDownFromAbove, INFINITY, -1));
    box->SetEnabled(true);
    EXPECT_TRUE(manager->RaycastTest(kDownFromAbove, INFINITY, -1));
}

TEST_F(PhysicsTest, BoxHalfExtentsFollowTheLossyScaleAndCentreMovesTheStaticShape)
{
    GameObject* object = NewObject("Box");
    object->GetTransform()->SetLocalScale(Vector3f(1.0f, -1.0f, 0.5f));
    BoxCollider* box = Add<BoxCollider>(*object);
    box->SetSize(Vector3f(2.0f, 4.0f, 6.0f));
    const physics::Vec3 half = box->GetShapeIfExists()->getDimensions();
    EXPECT_FLOAT_EQ(half.x, 1.0f);
    EXPECT_FLOAT_EQ(half.y, 2.0f);
    EXPECT_FLOAT_EQ(half.z, 1.5f);
    box->SetCenter(Vector3f(0.0f, 0.0f, 2.0f));
    EXPECT_NEAR(box->GetShapeIfExists()->getGlobalPose().p.z, 1.0f, 1e-5f);
}

struct CapsuleCase
{
    Vector3f scale;
    float radius, height;
    int32_t direction;
    float kitRadius, kitHeight;
};

std::string CapsuleCaseName(const testing::TestParamInfo<CapsuleCase>& info)
{
    const char* const names[] = {"AlongXScaledInY", "SphereAtUnitScale", "NegativeZScale", "ZeroSizes"};
    return names[info.index];
}

class CapsuleSizeTest : public PhysicsTest, public testing::WithParamInterface<CapsuleCase>
{
};

TEST_P(CapsuleSizeTest, KitRadiusScalesWithXAndZAndHeightWithY)
{
    const CapsuleCase& c = GetParam();
    GameObject* object = NewObject("Capsule");
    object->GetTransform()->SetLocalScale(c.scale);
    CapsuleCollider* capsule = Add<CapsuleCollider>(*object);
    capsule->SetRadius(c.radius);
    capsule->SetHeight(c.height);
    ASSERT_NE(capsule->GetShapeIfExists(), nullptr);
    EXPECT_NEAR(capsule->GetShapeIfExists()->getRadius(), c.kitRadius, 1e-6f);
    EXPECT_NEAR(capsule->GetShapeIfExists()->getHeight(), c.kitHeight, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CapsuleSizeTest,
                         testing::Values(CapsuleCase{Vector3f(1, 3, 1), 0.5f, 2.0f, 0, 0.5f, 5.0f},
                                         CapsuleCase{Vector3f(1, 1, 1), 0.5f, 1.0f, 1, 0.5f, 1e-5f},
                                         CapsuleCase{Vector3f(2, 1, -3), 0.5f, 4.0f, 1, 1.5f, 1.0f},
                                         CapsuleCase{Vector3f(1, 1, 1), 0.0f, 0.0f, 1, 1e-5f, 1e-5f}),
                         CapsuleCaseName);

TEST_F(PhysicsTest, CapsuleDirectionPicksItsAxisAndAnyOtherValueIsY)
{
    const int32_t directions[] = {0, 1, 2, 5};
    const Vector3f expectedTop[] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1), Vector3f(0, 1, 0)};
    for (int i = 0; i < 4; i++)
    {
        GameObject* object = NewObject("Capsule");
        CapsuleCollider* capsule = Add<CapsuleCollider>(*object);
        std::vector<UInt8> bytes;
        WriteObjectToMemory(*capsule, bytes, 0);
        // m_Direction is the third field after the collider part.
        const size_t offset = bytes.size() - 4 * 3 - 4;
        memcpy(&bytes[offset], &directions[i], 4);
        ReadObjectFromMemory(*capsule, bytes, 0);
        capsule->SetHeight(3.0f);
        capsule->RecreateShape();
        EXPECT_EQ(capsule->GetDirection(), directions[i]);
        const AABB bounds = capsule->GetBounds();
        // The long axis of the bounds is the capsule's axis: 1.5 against the radius 0.5.
        EXPECT_NEAR(Dot(bounds.m_Extent, expectedTop[i]), 1.5f, 1e-4f) << directions[i];
    }
}

TEST_F(PhysicsTest, NonFiniteSizesGiveTheIllegalParametersError)
{
    GameObject* object = NewObject("Box");
    BoxCollider* box = Add<BoxCollider>(*object);
    box->SetSize(Vector3f(NAN, 1.0f, 1.0f));
    box->RecreateShape();
    EXPECT_EQ(box->GetShapeIfExists(), nullptr);
    EXPECT_TRUE(Logged("This collider has some illegal parameters."));
}
