// Polygon paths into convex pieces: single pieces, merged circles, holes, self-crossings, degenerate and
// far paths, and the convexity test's refusals.
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/PolygonDecomposition2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestSupport.h"

using namespace physics2dtest;
using namespace Orvel;

namespace
{
const float kIdentity[6] = {1, 0, 0, 0, 1, 0};

std::vector<Vector2f> Square(float half, float cx = 0.0f, float cy = 0.0f)
{
    return {{cx - half, cy - half}, {cx + half, cy - half}, {cx + half, cy + half}, {cx - half, cy + half}};
}

float AreaOf(const b2PolygonShape& shape)
{
    float area = 0.0f;
    for (int i = 0; i < shape.m_count; i++)
        area += 0.5f * b2Cross(shape.m_vertices[i], shape.m_vertices[(i + 1) % shape.m_count]);
    return area;
}

float TotalArea(const std::vector<b2PolygonShape>& pieces)
{
    float total = 0.0f;
    for (const b2PolygonShape& piece : pieces)
        total += AreaOf(piece);
    return total;
}
} // namespace

TEST(PolygonDecomposition2D, ThePentagonIsOnePieceAndASixteenPointCircleSplitsIntoPiecesOfAtMostEight)
{
    std::vector<b2PolygonShape> pieces;
    DecomposePolygonPaths2D({MakeRegularPolygon2D(5, 1.0f, Vector2f(0, 0))}, kIdentity, 0.01f, pieces);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].m_count, 5);
    EXPECT_FLOAT_EQ(pieces[0].m_radius, 0.01f);

    const std::vector<Vector2f> circle = MakeRegularPolygon2D(16, 2.0f, Vector2f(1, 1));
    DecomposePolygonPaths2D({circle}, kIdentity, 0.01f, pieces);
    ASSERT_GE(pieces.size(), 2u);
    for (const b2PolygonShape& piece : pieces)
        EXPECT_LE(piece.m_count, 8);
    const float circleArea = 0.5f * 16.0f * 4.0f * std::sin(6.2831853f / 16.0f);
    EXPECT_NEAR(TotalArea(pieces), circleArea, 1e-3f);
}

TEST(PolygonDecomposition2D, NestedSquaresLeaveTheRingAndABowTieGivesTwoTriangles)
{
    std::vector<b2PolygonShape> pieces;
    DecomposePolygonPaths2D({Square(2.0f), Square(1.0f)}, kIdentity, 0.01f, pieces);
    EXPECT_NEAR(TotalArea(pieces), 16.0f - 4.0f, 1e-4f);

    DecomposePolygonPaths2D({{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, kIdentity, 0.01f, pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].m_count, 3);
    EXPECT_EQ(pieces[1].m_count, 3);
}

TEST(PolygonDecomposition2D, AZeroScaledAxisOrAFarPointOrTooFewPointsMakeNoPiece)
{
    std::vector<b2PolygonShape> pieces;
    const float flat[6] = {1, 0, 0, 0, 0, 0};
    DecomposePolygonPaths2D({Square(1.0f)}, flat, 0.01f, pieces);
    EXPECT_TRUE(pieces.empty());
    DecomposePolygonPaths2D({{{0, 0}, {2e6f, 0}, {0, 1}}}, kIdentity, 0.01f, pieces);
    EXPECT_TRUE(pieces.empty());
    DecomposePolygonPaths2D({{{0, 0}, {1, 0}}}, kIdentity, 0.01f, pieces);
    EXPECT_TRUE(pieces.empty());
}

TEST(PolygonDecomposition2D, TheConvexityTestRefusesSmallSquaresSliversAndTooManyPoints)
{
    const std::vector<Vector2f> small = Square(0.02f);
    EXPECT_FALSE(ValidateConvexPolygon2D(small.data(), small.size()));
    const std::vector<Vector2f> unit = Square(0.5f);
    EXPECT_TRUE(ValidateConvexPolygon2D(unit.data(), unit.size()));
    const Vector2f sliver[3] = {{0, 0}, {1, 0}, {2, 1e-7f}};
    EXPECT_FALSE(ValidateConvexPolygon2D(sliver, 3));
    const std::vector<Vector2f> nine = MakeRegularPolygon2D(9, 1.0f, Vector2f(0, 0));
    EXPECT_FALSE(ValidateConvexPolygon2D(nine.data(), nine.size()));
}

TEST_F(Physics2DTest, APolygonColliderGetsOneFixturePerPieceAndNewPointsReplaceEveryPath)
{
    GameObject* object = NewObject("Poly");
    PolygonCollider2D* polygon = Add<PolygonCollider2D>(*object);
    EXPECT_EQ(polygon->GetFixtures().size(), 1u);
    polygon->SetPathCount(2);
    polygon->SetPath(1, Square(0.5f, 5.0f, 0.0f));
    EXPECT_EQ(polygon->GetFixtures().size(), 2u);
    const std::vector<Vector2f> circle = MakeRegularPolygon2D(16, 1.0f, Vector2f(0, 0));
    polygon->SetPoints(circle.data(), circle.size());
    EXPECT_EQ(polygon->GetPaths().GetPathCount(), 1u);
    EXPECT_GE(polygon->GetFixtures().size(), 2u);
}
