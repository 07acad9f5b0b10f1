// Collider shapes as they reach Box2D: when a change rebuilds them, sizes too thin to be a shape, circles on a
// lossy scale, the material the fixtures take, and a layer change that refilters every piece of a polygon.
#include <box2d/box2d.h>

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestSupport.h"

using namespace physics2dtest;
using namespace Orvel;

TEST_F(Physics2DTest, TheSameBoxSizeKeepsTheFixtureAndASizeOfNoWidthLeavesNone)
{
    BoxCollider2D* box = Add<BoxCollider2D>(*NewObject("Box"));
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    b2Fixture* before = box->GetFixtures()[0];
    box->SetSize(Vector2f(1.0f, 1.0f));
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    EXPECT_EQ(box->GetFixtures()[0], before);
    box->SetSize(Vector2f(0.0f, 5.0f));
    EXPECT_EQ(box->GetSize(), Vector2f(0.0001f, 5.0f));
    EXPECT_TRUE(box->GetFixtures().empty());
    box->SetSize(Vector2f(2.0f, 5.0f));
    EXPECT_EQ(box->GetFixtures().size(), 1u);
}

TEST_F(Physics2DTest, ACircleOnALossyScaleTakesTheLargerAxisAndAPathOfTwoPointsIsNoPolygon)
{
    GameObject* ball = NewObject("Ball");
    ball->GetTransform()->SetLocalScale(Vector3f(2.0f, -0.5f, 1.0f));
    CircleCollider2D* circle = Add<CircleCollider2D>(*ball);
    ASSERT_EQ(circle->GetFixtures().size(), 1u);
    EXPECT_FLOAT_EQ(circle->GetFixtures()[0]->GetShape()->m_radius, 1.0f);

    PolygonCollider2D* polygon = Add<PolygonCollider2D>(*NewObject("Line", Vector3f(5.0f, 0.0f, 0.0f)));
    const Vector2f two[2] = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    polygon->SetPoints(two, 2);
    EXPECT_TRUE(polygon->GetFixtures().empty());
}

TEST_F(Physics2DTest, WithoutAMaterialFixturesTakeTheDefaultsAndANewMaterialWaitsForARebuild)
{
    BoxCollider2D* box = Add<BoxCollider2D>(*NewObject("Box"));
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetFriction(), 0.4f);
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetRestitution(), 0.0f);
    PhysicsMaterial2D* material = NewAsset<PhysicsMaterial2D>();
    material->friction = 0.7f;
    material->bounciness = 0.25f;
    box->SetMaterial(PPtr<PhysicsMaterial2D>(material));
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetFriction(), 0.4f);
    box->SetSize(Vector2f(2.0f, 1.0f));
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetFriction(), 0.7f);
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetRestitution(), 0.25f);
    box->SetMaterial(PPtr<PhysicsMaterial2D>());
    DeleteObjectImmediately(material);
}

// A U resting on its two legs: moved to a layer the ground's layer does not collide with, every leg lets go.
TEST_F(Physics2DTest, ALayerChangeRefiltersEveryPieceOfAPolygon)
{
    BoxCollider2D* ground = Add<BoxCollider2D>(*NewObject("Ground", Vector3f(0.0f, -0.5f, 0.0f)));
    ground->SetSize(Vector2f(10.0f, 1.0f));
    GameObject* object = NewObject("U", Vector3f(0.0f, 0.05f, 0.0f));
    Rigidbody2D* body = Add<Rigidbody2D>(*object);
    PolygonCollider2D* u = Add<PolygonCollider2D>(*object);
    const Vector2f outline[8] = {{-1.5f, 0}, {1.5f, 0}, {1.5f, 2}, {0.5f, 2}, {0.5f, 1}, {-0.5f, 1}, {-0.5f, 2}, {-1.5f, 2}};
    u->SetPoints(outline, 8);
    ASSERT_GE(u->GetFixtures().size(), 2u);
    Step(30);
    auto touchingPieces = [&] {
        int touching = 0;
        for (b2ContactEdge* edge = body->GetBody()->GetContactList(); edge != nullptr; edge = edge->next)
            touching += edge->contact->IsTouching() ? 1 : 0;
        return touching;
    };
    ASSERT_GE(touchingPieces(), 2);
    settings->SetLayerCollisionRow(3, ~1u);
    settings->SetLayerCollisionRow(0, ~(1u << 3));
    object->SetLayer(3);
    Step(1);
    EXPECT_EQ(touchingPieces(), 0);
}
