// Ray casts and point overlaps against the 2D world.
#include <box2d/box2d.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DQueries.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestSupport.h"

using namespace physics2dtest;
using namespace Orvel;

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
}

TEST_F(Physics2DTest, ARayDownHitsTheNearestBoxOnceAndCapacityOneKeepsTheNearest)
{
    GameObject* low = NewObject("Low", Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider2D* lowBox = Add<BoxCollider2D>(*low);
    GameObject* high = NewObject("High", Vector3f(0.0f, 2.0f, 0.0f));
    BoxCollider2D* highBox = Add<BoxCollider2D>(*high);
    Add<CircleCollider2D>(*high)->SetRadius(0.25f); // a second collider on the object is a second hit

    RaycastHit2D hit;
    ASSERT_TRUE(Physics2D::Raycast(Vector2f(0.0f, 10.0f), Vector2f(0.0f, -1.0f), kInfinity, -1, -kInfinity,
                                   kInfinity, hit));
    EXPECT_EQ(hit.collider, highBox);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);

    RaycastHit2D hits[4];
    const int32_t count = Physics2D::RaycastInto(Vector2f(0.0f, 10.0f), Vector2f(0.0f, -1.0f), 20.0f, -1,
                                                 -kInfinity, kInfinity, hits, 4);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(hits[2].collider, lowBox);
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(Physics2DTest, RaysMissWhatIsOffTheMaskOutOfDepthOrTooFar)
{
    GameObject* box = NewObject("Box", Vector3f(0.0f, 0.0f, 5.0f));
    Add<BoxCollider2D>(*box);
    RaycastHit2D hit;
    EXPECT_FALSE(Physics2D::Raycast(Vector2f(0.0f, 10.0f), Vector2f(0.0f, -1.0f), 5.0f, -1, -kInfinity, kInfinity,
                                    hit));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_FALSE(Physics2D::Raycast(Vector2f(0.0f, 10.0f), Vector2f(0.0f, -1.0f), kInfinity, 0, -kInfinity,
                                    kInfinity, hit));
    EXPECT_FALSE(Physics2D::Raycast(Vector2f(0.0f, 10.0f), Vector2f(0.0f, -1.0f), kInfinity, -1, -5.0f, 4.0f, hit));
    EXPECT_TRUE(Physics2D::Raycast(Vector2f(0.0f, 10.0f), Vector2f(0.0f, -1.0f), kInfinity, -1, 5.0f, 5.0f, hit));
}

TEST_F(Physics2DTest, OverlapPointListsCollidersByAscendingZAndIgnoresDisabledOnes)
{
    GameObject* back = NewObject("Back", Vector3f(0.0f, 0.0f, 2.0f));
    BoxCollider2D* backBox = Add<BoxCollider2D>(*back);
    GameObject* front = NewObject("Front", Vector3f(0.2f, 0.0f, -1.0f));
    CircleCollider2D* frontCircle = Add<CircleCollider2D>(*front);
    std::vector<Collider2D*> found;
    ASSERT_EQ(Physics2D::OverlapPointAll(Vector2f(0.1f, 0.1f), -1, -kInfinity, kInfinity, found), 2);
    EXPECT_EQ(found[0], frontCircle);
    EXPECT_EQ(found[1], backBox);
    frontCircle->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2f(0.1f, 0.1f), -1, -kInfinity, kInfinity), backBox);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2f(3.0f, 0.1f), -1, -kInfinity, kInfinity), nullptr);
}
