// The world and its bodies on real Box2D: resting stacks, write-back order and tilt, the pair filter, the
// mass rule, forces, and colliders following their bodies.
#include <box2d/box2d.h>

#include <cmath>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestSupport.h"

using namespace physics2dtest;
using namespace Orvel;

TEST_F(Physics2DTest, ABoxFallsOntoAStaticGroundAndComesToRestOnIt)
{
    GameObject* ground = NewObject("Ground");
    Add<BoxCollider2D>(*ground)->SetSize(Vector2f(10.0f, 1.0f));
    GameObject* box = NewObject("Box", Vector3f(0.0f, 3.0f, 2.0f));
    Add<Rigidbody2D>(*box);
    Add<BoxCollider2D>(*box);
    Step(150);
    const Vector3f position = box->GetTransform()->GetPosition();
    EXPECT_NEAR(position.y, 1.0f, 0.02f); // ground top 0.5, half a box 0.5
    EXPECT_FLOAT_EQ(position.z, 2.0f);    // z is the Transform's own
}

TEST_F(Physics2DTest, AColliderAddedBeforeItsBodyMovesOntoTheBodyAndBackToTheGroundWhenTheBodyGoes)
{
    GameObject* object = NewObject("Box", Vector3f(1.0f, 2.0f, 0.0f));
    BoxCollider2D* box = Add<BoxCollider2D>(*object);
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    EXPECT_EQ(box->GetFixtures()[0]->GetBody(), GetPhysics2DGroundBody());
    Rigidbody2D* body = Add<Rigidbody2D>(*object);
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    EXPECT_EQ(box->GetFixtures()[0]->GetBody(), body->GetBody());
    EXPECT_EQ(box->GetAttachedRigidbody(), body);
    body->Deactivate(0);
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    EXPECT_EQ(box->GetFixtures()[0]->GetBody(), GetPhysics2DGroundBody());
    EXPECT_TRUE(box->OverlapPoint(Vector2f(1.2f, 2.2f)));
}

TEST_F(Physics2DTest, MassRuleScalesInertiaWithTheMassOverTheShapesMassAndImpulsesChangeVelocity)
{
    GameObject* object = NewObject("Body");
    Rigidbody2D* body = Add<Rigidbody2D>(*object);
    BoxCollider2D* box = Add<BoxCollider2D>(*object);
    box->SetSize(Vector2f(2.0f, 1.0f)); // area 2 at density 1: shape mass 2
    b2MassData shapes;
    body->GetBody()->ResetMassData();
    body->GetBody()->GetMassData(&shapes);
    body->SetMass(5.0f);
    EXPECT_FLOAT_EQ(body->GetBody()->GetMass(), 5.0f);
    EXPECT_NEAR(body->GetBody()->GetInertia(), shapes.I * 2.5f, 1e-4f);

    body->SetMass(4.0f);
    body->AddForce(Vector2f(2.0f, 0.0f), 1);
    EXPECT_NEAR(body->GetVelocity().x, 0.5f, 1e-6f);
}

TEST_F(Physics2DTest, ParentBodiesAreWrittenBeforeChildrenAndDepthsFromSixtyThreeShareABucket)
{
    GameObject* parent = NewObject("Parent", Vector3f(0.0f, 5.0f, 0.0f));
    GameObject* child = NewObject("Child", Vector3f(0.0f, 6.0f, 0.0f), parent->GetTransform());
    Rigidbody2D* childBody = Add<Rigidbody2D>(*child);
    Rigidbody2D* parentBody = Add<Rigidbody2D>(*parent);
    Physics2DManager* manager = GetPhysics2DManager();
    EXPECT_EQ(manager->GetDepthBucket(0).previous->owner, parentBody);
    EXPECT_EQ(manager->GetDepthBucket(1).previous->owner, childBody);

    Transform* at = child->GetTransform();
    GameObject* deepest = nullptr;
    for (int i = 0; i < 64; i++)
    {
        deepest = NewObject("Deep", Vector3f(0.0f, 0.0f, 0.0f), at);
        at = deepest->GetTransform();
    }
    Rigidbody2D* deep = Add<Rigidbody2D>(*deepest);
    EXPECT_EQ(manager->GetDepthBucket(63).next->owner, deep);

    Step(1);
    // Both fell one step: the child's world pose is its own body's, not dragged by the parent's write.
    EXPECT_NEAR(child->GetTransform()->GetPosition().y, childBody->GetBody()->GetPosition().y, 1e-5f);
    EXPECT_NEAR(parent->GetTransform()->GetPosition().y, parentBody->GetBody()->GetPosition().y, 1e-5f);
}

TEST_F(Physics2DTest, AWriteBackKeepsATiltAboutXAndTurnsOnlyAboutZ)
{
    GameObject* object = NewObject("Tilted");
    const Quaternionf tilt = AxisAngleToQuaternion(Vector3f(1.0f, 0.0f, 0.0f), 0.5f);
    object->GetTransform()->SetRotation(tilt);
    Rigidbody2D* body = Add<Rigidbody2D>(*object);
    body->SetGravityScale(0.0f);
    body->GetBody()->SetAngularVelocity(1.0f);
    Step(10);
    const Quaternionf written = object->GetTransform()->GetRotation();
    const Quaternionf expected =
        AxisAngleToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), body->GetBody()->GetAngle()) * tilt;
    EXPECT_GT(std::fabs(Dot(written, expected)), 1.0f - 1e-4f);
}

TEST_F(Physics2DTest, TwoKinematicBodiesNeverPairAndAKinematicBodyStopsAtOnce)
{
    GameObject* a = NewObject("A");
    Rigidbody2D* bodyA = Add<Rigidbody2D>(*a);
    Add<BoxCollider2D>(*a);
    bodyA->GetBody()->SetLinearVelocity(b2Vec2(3.0f, 0.0f));
    bodyA->SetIsKinematic(true);
    EXPECT_FLOAT_EQ(bodyA->GetVelocity().x, 0.0f);
    GameObject* b = NewObject("B", Vector3f(0.5f, 0.0f, 0.0f));
    Add<Rigidbody2D>(*b)->SetIsKinematic(true);
    Add<BoxCollider2D>(*b);
    Step(2);
    EXPECT_EQ(GetPhysics2DWorld()->GetContactCount(), 0);
}

TEST_F(Physics2DTest, ANonFinitePoseAfterAStepIsResetToTheOriginAtRest)
{
    GameObject* object = NewObject("Lost", Vector3f(4.0f, 4.0f, 0.0f));
    Rigidbody2D* body = Add<Rigidbody2D>(*object);
    body->GetBody()->SetLinearVelocity(b2Vec2(INFINITY, 0.0f));
    Step(1);
    EXPECT_FLOAT_EQ(object->GetTransform()->GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(body->GetVelocity().x, 0.0f);
}
