// Ray casts, 3D rays against the 2D depths, and point overlaps against the 2D world.
#include <box2d/box2d.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Physics2DQueries.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestSupport.h"

using namespace physics2dtest;
using namespace Orvel;

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

int32_t CastDown(float x, float distance, int32_t layerMask, float minDepth, float maxDepth, RaycastHit2D* hits,
                 int32_t capacity)
{
    return Physics2D::Raycast(Vector2f(x, 10.0f), Vector2f(0.0f, -1.0f), layerMask, hits, capacity, distance, minDepth,
                              maxDepth);
}
} // namespace

TEST_F(Physics2DTest, ARayDownHitsTheNearestBoxOnceAndCapacityOneKeepsTheNearest)
{
    GameObject* low = NewObject("Low", Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider2D* lowBox = Add<BoxCollider2D>(*low);
    GameObject* high = NewObject("High", Vector3f(0.0f, 2.0f, 0.0f));
    BoxCollider2D* highBox = Add<BoxCollider2D>(*high);
    Add<CircleCollider2D>(*high)->SetRadius(0.25f); // a second collider on the object is a second hit

    RaycastHit2D hit;
    ASSERT_EQ(CastDown(0.0f, 20.0f, -1, -kInfinity, kInfinity, &hit, 1), 1);
    EXPECT_EQ(hit.collider, highBox);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
    EXPECT_EQ(hit.centroid.y, hit.point.y);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_NEAR(hit.fraction, 7.5f / 20.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);

    RaycastHit2D hits[4];
    ASSERT_EQ(CastDown(0.0f, 20.0f, -1, -kInfinity, kInfinity, hits, 4), 3);
    EXPECT_EQ(hits[2].collider, lowBox);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_EQ(CastDown(0.0f, 20.0f, -1, -kInfinity, kInfinity, hits, 0), 0);
}

TEST_F(Physics2DTest, AnEndlessRayReportsDistancesAsFractionsAndADepthRangeMayBeGivenReversed)
{
    GameObject* box = NewObject("Box", Vector3f(0.0f, 0.0f, 0.0f));
    Add<BoxCollider2D>(*box);
    RaycastHit2D hit;
    ASSERT_EQ(CastDown(0.0f, kInfinity, -1, -kInfinity, kInfinity, &hit, 1), 1);
    EXPECT_NEAR(hit.fraction, 9.5f, 1e-2f);
    EXPECT_NEAR(hit.distance, hit.fraction, 1e-2f);
    // Depth 5 down to -5 is the range [-5, 5].
    EXPECT_EQ(CastDown(0.0f, kInfinity, -1, 5.0f, -5.0f, &hit, 1), 1);
    std::vector<RaycastHit2D> all;
    EXPECT_EQ(Physics2D::RaycastAll(Vector2f(0.0f, 10.0f), Vector2f(0.0f, -1.0f), -1, all, kInfinity, 5.0f, -5.0f), 1);
}

TEST_F(Physics2DTest, RaysMissWhatIsOffTheMaskOutOfDepthTooFarOrBadlyGiven)
{
    GameObject* box = NewObject("Box", Vector3f(0.0f, 0.0f, 5.0f));
    Add<BoxCollider2D>(*box);
    RaycastHit2D hit{};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float distance;
        int32_t layerMask;
        float minDepth, maxDepth;
        int32_t expected;
    };
    const Case cases[] = {
        {5.0f, -1, -kInfinity, kInfinity, 0}, {kInfinity, 0, -kInfinity, kInfinity, 0},
        {kInfinity, -1, -5.0f, 4.0f, 0},      {kInfinity, -1, 5.0f, 5.0f, 1},
        {kInfinity, -1, nan, kInfinity, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CastDown(0.0f, c.distance, c.layerMask, c.minDepth, c.maxDepth, &hit, 1), c.expected)
            << c.distance << " " << c.layerMask << " " << c.minDepth << " " << c.maxDepth;
    EXPECT_EQ(Physics2D::Raycast(Vector2f(nan, 10.0f), Vector2f(0.0f, -1.0f), -1, &hit, 1, kInfinity, -kInfinity,
                                 kInfinity),
              0);
    EXPECT_EQ(Physics2D::Raycast(Vector2f(0.0f, 10.0f), Vector2f(nan, -1.0f), -1, &hit, 1, kInfinity, -kInfinity,
                                 kInfinity),
              0);
}

TEST_F(Physics2DTest, ARayStartingInsideAColliderHitsItAtTheStartFacingBackUnlessTheSwitchIsOff)
{
    GameObject* box = NewObject("Box");
    BoxCollider2D* inside = Add<BoxCollider2D>(*box);
    GameObject* far = NewObject("Far", Vector3f(3.0f, 0.0f, 0.0f));
    BoxCollider2D* beyond = Add<BoxCollider2D>(*far);
    RaycastHit2D hits[3];
    ASSERT_EQ(Physics2D::Raycast(Vector2f(0.1f, 0.2f), Vector2f(2.0f, 0.0f), -1, hits, 3, 10.0f, -kInfinity, kInfinity),
              2);
    EXPECT_EQ(hits[0].collider, inside);
    EXPECT_EQ(hits[0].fraction, 0.0f);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, Vector2f(0.1f, 0.2f));
    EXPECT_EQ(hits[0].normal, Vector2f(-1.0f, 0.0f));
    EXPECT_EQ(hits[1].collider, beyond);
    EXPECT_NEAR(hits[1].distance, 2.4f, 1e-4f);

    // A zero direction casts nothing but still finds the start, with no normal.
    ASSERT_EQ(Physics2D::Raycast(Vector2f(0.1f, 0.2f), Vector2f(0.0f, 0.0f), -1, hits, 3, 10.0f, -kInfinity, kInfinity),
              1);
    EXPECT_EQ(hits[0].normal, Vector2f(0.0f, 0.0f));

    settings->SetRaycastsStartInColliders(false);
    ASSERT_EQ(Physics2D::Raycast(Vector2f(0.1f, 0.2f), Vector2f(1.0f, 0.0f), -1, hits, 3, 10.0f, -kInfinity, kInfinity),
              1);
    EXPECT_EQ(hits[0].collider, beyond);
}

TEST_F(Physics2DTest, APolygonOfSeveralPiecesIsOneHitAndTriggersCountOnlyWhenAllowed)
{
    GameObject* shape = NewObject("U");
    PolygonCollider2D* u = Add<PolygonCollider2D>(*shape);
    // Two prongs that no convex piece can hold together.
    const Vector2f outline[8] = {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    u->SetPoints(outline, 8);
    ASSERT_GE(u->GetFixtures().size(), 2u);
    std::vector<RaycastHit2D> all;
    ASSERT_EQ(Physics2D::RaycastAll(Vector2f(-5.0f, 1.5f), Vector2f(1.0f, 0.0f), -1, all, 20.0f, -kInfinity, kInfinity), 1);
    EXPECT_EQ(all[0].collider, u);
    EXPECT_NEAR(all[0].point.x, 0.0f, 1e-3f);

    GameObject* strip = NewObject("Strip", Vector3f(10.0f, 0.0f, 0.0f));
    BoxCollider2D* trigger = Add<BoxCollider2D>(*strip);
    trigger->SetIsTrigger(true);
    settings->SetRaycastsHitTriggers(false);
    RaycastHit2D hit;
    EXPECT_EQ(CastDown(10.0f, 20.0f, -1, -kInfinity, kInfinity, &hit, 1), 0);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2f(10.0f, 0.0f), -1, -kInfinity, kInfinity), nullptr);
    settings->SetRaycastsHitTriggers(true);
    EXPECT_EQ(CastDown(10.0f, 20.0f, -1, -kInfinity, kInfinity, &hit, 1), 1);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2f(10.0f, 0.0f), -1, -kInfinity, kInfinity), trigger);
}

// A ray along z through two colliders stacked at depths 0 and 5: nothing is crossed in the plane, so both are
// start hits, placed where the ray meets each depth; the nearest depth always comes first.
TEST_F(Physics2DTest, AThreeDimensionalRayMeetsTheCollidersAtTheirDepthsNearestFirst)
{
    GameObject* front = NewObject("Front", Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider2D* frontBox = Add<BoxCollider2D>(*front);
    GameObject* back = NewObject("Back", Vector3f(0.0f, 0.0f, 5.0f));
    BoxCollider2D* backBox = Add<BoxCollider2D>(*back);
    RaycastHit2D hits[3];
    ASSERT_EQ(Physics2D::GetRayIntersectionNonAlloc(Vector3f(0.1f, 0.1f, -10.0f), Vector3f(0.0f, 0.0f, 2.0f), -1,
                                                    hits, 3, 100.0f),
              2);
    EXPECT_EQ(hits[0].collider, frontBox);
    EXPECT_NEAR(hits[0].fraction, 0.1f, 1e-6f);
    EXPECT_NEAR(hits[0].distance, 0.1f, 1e-6f);
    EXPECT_EQ(hits[1].collider, backBox);
    EXPECT_NEAR(hits[1].fraction, 0.15f, 1e-6f);

    // From the far side the back box is nearest, and is the one a single slot keeps.
    ASSERT_EQ(Physics2D::GetRayIntersectionNonAlloc(Vector3f(0.1f, 0.1f, 10.0f), Vector3f(0.0f, 0.0f, -1.0f), -1,
                                                    hits, 1, kInfinity),
              1);
    EXPECT_EQ(hits[0].collider, backBox);
    EXPECT_NEAR(hits[0].distance, 5.0f, 1e-4f);

    // A slanted ray meets the back depth beside the box; a ray in the plane crosses no depth.
    std::vector<RaycastHit2D> all;
    ASSERT_EQ(Physics2D::GetRayIntersectionAll(Vector3f(-0.3f, 0.1f, -10.0f), Vector3f(0.06f, 0.0f, 1.0f), -1, all,
                                               kInfinity),
              1);
    EXPECT_EQ(all[0].collider, frontBox);
    EXPECT_NEAR(all[0].point.x, 0.3f, 1e-3f);
    EXPECT_EQ(Physics2D::GetRayIntersectionAll(Vector3f(0.1f, 0.1f, -10.0f), Vector3f(1.0f, 0.0f, 0.0f), -1, all,
                                               kInfinity),
              0);
    EXPECT_EQ(Physics2D::GetRayIntersectionNonAlloc(Vector3f(0.1f, 0.1f, -10.0f), Vector3f(0.0f, 0.0f, 1.0f), -1,
                                                    hits, 0, kInfinity),
              0);
}

TEST_F(Physics2DTest, OverlapPointListsCollidersByAscendingZAndIgnoresDisabledOnesAndEdges)
{
    GameObject* back = NewObject("Back", Vector3f(0.0f, 0.0f, 2.0f));
    BoxCollider2D* backBox = Add<BoxCollider2D>(*back);
    GameObject* front = NewObject("Front", Vector3f(0.2f, 0.0f, -1.0f));
    CircleCollider2D* frontCircle = Add<CircleCollider2D>(*front);
    GameObject* line = NewObject("Line", Vector3f(0.0f, 0.0f, -2.0f));
    const Vector2f through[2] = {{-1.0f, 0.1f}, {1.0f, 0.1f}};
    Add<EdgeCollider2D>(*line)->SetPoints(through, 2);
    std::vector<Collider2D*> found;
    ASSERT_EQ(Physics2D::OverlapPointAll(Vector2f(0.1f, 0.1f), -1, -kInfinity, kInfinity, found), 2);
    EXPECT_EQ(found[0], frontCircle);
    EXPECT_EQ(found[1], backBox);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2f(0.1f, 0.1f), -1, 3.0f, 0.0f), backBox);
    frontCircle->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2f(0.1f, 0.1f), -1, -kInfinity, kInfinity), backBox);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2f(3.0f, 0.1f), -1, -kInfinity, kInfinity), nullptr);
}
