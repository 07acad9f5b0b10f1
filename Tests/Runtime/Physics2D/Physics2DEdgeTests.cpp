// The edge collider: a two-sided ground line, refused point lists, edges that contain no point, and stored
// point counts that the bytes cannot hold.
#include <box2d/box2d.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Physics2DQueries.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Physics2D/Physics2DTestSupport.h"

using namespace physics2dtest;
using namespace Orvel;

TEST_F(Physics2DTest, ABoxRestsOnAnEdgeGroundFromAboveAndAnEdgeContainsNoPoint)
{
    GameObject* ground = NewObject("Ground");
    EdgeCollider2D* edge = Add<EdgeCollider2D>(*ground);
    const Vector2f line[3] = {{-5.0f, 0.0f}, {0.0f, 0.0f}, {5.0f, 0.0f}};
    ASSERT_TRUE(edge->SetPoints(line, 3));
    EXPECT_EQ(edge->GetFixtures().size(), 2u);
    GameObject* box = NewObject("Box", Vector3f(0.5f, 2.0f, 0.0f));
    Add<Rigidbody2D>(*box);
    Add<BoxCollider2D>(*box);
    Step(150);
    EXPECT_NEAR(box->GetTransform()->GetPosition().y, 0.5f, 0.03f);
    const float every = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2f(-2.0f, 0.0f), -1, -every, every), nullptr);
}

TEST_F(Physics2DTest, OneEdgePointIsRefusedAndTheOldLineKeptAndNonFiniteOrZeroSegmentsAreSkipped)
{
    GameObject* ground = NewObject("Ground");
    EdgeCollider2D* edge = Add<EdgeCollider2D>(*ground);
    const Vector2f one[1] = {{1.0f, 1.0f}};
    EXPECT_FALSE(edge->SetPoints(one, 1));
    EXPECT_EQ(edge->GetPoints().size(), 2u);
    EXPECT_EQ(edge->GetFixtures().size(), 1u);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector2f odd[4] = {{0.0f, 0.0f}, {0.0f, 0.0f}, {nan, 1.0f}, {2.0f, 2.0f}};
    ASSERT_TRUE(edge->SetPoints(odd, 4));
    EXPECT_EQ(edge->GetFixtures().size(), 0u);
}

TEST_F(Physics2DTest, EdgePointsRoundTripByteEqualAndACountBeyondTheBytesReadsNoPoints)
{
    GameObject* ground = NewObject("Ground");
    EdgeCollider2D* edge = Add<EdgeCollider2D>(*ground);
    std::vector<UInt8> first, second;
    WriteObjectToMemory(*edge, first, 0);
    EdgeCollider2D* copy = Add<EdgeCollider2D>(*NewObject("Copy"));
    ReadObjectFromMemory(*copy, first, 0);
    WriteObjectToMemory(*copy, second, 0);
    EXPECT_EQ(first, second);

    // The point count is the 32-bit value before the last 16 bytes (two points).
    std::vector<UInt8> bytes = first;
    const uint32_t huge = 0x10000000u;
    std::memcpy(&bytes[bytes.size() - 20], &huge, 4);
    EdgeCollider2D* bad = Add<EdgeCollider2D>(*NewObject("Bad"));
    ReadObjectFromMemory(*bad, bytes, 0);
    EXPECT_LE(bad->GetPoints().size(), 2u);
}
