#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Sprites/OutlinePath.h"

namespace
{
// A regular n-gon of radius r about (50, 50), counter-clockwise, as an outer path inside 100 x 100.
OutlinePath RegularPolygonPath(int n, float r = 40.0f)
{
    OutlinePath path;
    path.width = path.height = 100;
    path.kind = kOutlineOuter;
    for (int i = 0; i < n; ++i)
    {
        OutlineVertex v;
        const double angle = 2.0 * M_PI * i / n;
        v.x = float(50.0 + r * std::cos(angle));
        v.y = float(50.0 + r * std::sin(angle));
        path.base.push_back(v);
    }
    path.vertices = path.base;
    path.ComputeBounds();
    return path;
}

OutlineVertex At(float x, float y)
{
    OutlineVertex v;
    v.x = x, v.y = y;
    return v;
}
} // namespace

TEST(OutlinePathTest, FourOrFewerVerticesAreKeptButAnOuterPathIsStillClipped)
{
    OutlinePath path;
    path.width = path.height = 4;
    path.base = {At(-0.7f, -0.7f), At(4.7f, -0.7f), At(4.7f, 4.7f), At(-0.7f, 4.7f)};
    path.vertices = path.base;
    path.ComputeBounds();
    EXPECT_EQ(path.minX, 0.0f);
    EXPECT_EQ(path.maxY, 4.0f);
    path.Simplify(1, 1.0f);
    ASSERT_EQ(path.Count(), 4);
    for (const OutlineVertex& v : path.vertices)
    {
        EXPECT_TRUE(v.x == 0.0f || v.x == 4.0f) << v.x;
        EXPECT_TRUE(v.y == 0.0f || v.y == 4.0f) << v.y;
    }
    // A hole is not clipped.
    path.kind = kOutlineHole;
    path.Simplify(1, 1.0f);
    EXPECT_EQ(path.vertices[0].x, -0.7f);
}

TEST(OutlinePathTest, VertexRemovalStopsAfterTheRemovalMadeAtTheBound)
{
    struct Case
    {
        int n;
        float tolerance;
        int left;
    };
    for (const Case& c : {Case{20, 0.0f, 19}, Case{40, 0.75f, 9}})
    {
        OutlinePath path = RegularPolygonPath(c.n);
        path.kind = kOutlineHole;  // no clipping, so the count is the removal's alone
        path.Simplify(1, c.tolerance);
        EXPECT_EQ(path.Count(), c.left) << c.n << " at " << c.tolerance;
    }
}

TEST(OutlinePathTest, MovesAreRefusedWhenTheNeighbourNormalsArePerpendicularParallelOrOpposed)
{
    struct Case
    {
        float ax, ay, cx, cy;
    };
    for (const Case& c : {Case{1, 0, 0, 1}, Case{1, 0, 1, 0}, Case{1, 0, -0.7071f, 0.7071f}})
    {
        OutlinePath path = RegularPolygonPath(6);
        path.vertices[1].nx = c.ax, path.vertices[1].ny = c.ay;
        path.vertices[3].nx = c.cx, path.vertices[3].ny = c.cy;
        path.vertices[2].cost = 5.0f;
        path.ComputeMoveCost(2);
        EXPECT_EQ(path.vertices[2].cost, -1.0f) << c.cx << "," << c.cy;
        EXPECT_EQ(path.vertices[2].move, 0.0f);
    }
    // Neighbour normals 60 degrees apart on a 12-gon: a move that keeps B on the new edge.
    OutlinePath polygon = RegularPolygonPath(12);
    for (int i = 0; i < 12; ++i)
        polygon.ComputeNormal(i);
    polygon.ComputeMoveCost(2);
    EXPECT_GT(polygon.vertices[2].cost, 0.0f);
    EXPECT_GT(polygon.vertices[2].move, 0.0f);
}

TEST(OutlinePathTest, ChordsCrossingThePathAreRefused)
{
    OutlinePath square;
    square.vertices = {At(0, 0), At(10, 0), At(10, 10), At(0, 10)};
    EXPECT_TRUE(square.SegmentCrossesPath(5, 5, 15, 5));    // through the right edge
    EXPECT_FALSE(square.SegmentCrossesPath(2, 2, 8, 8));    // inside
    EXPECT_TRUE(square.SegmentCrossesPath(5, 5, 10, 5));    // ends on an edge
    EXPECT_FALSE(square.SegmentCrossesPath(0, 0, 10, 10));  // a diagonal between the path's own vertices

    // Cutting vertex 1 would replace it by the chord (0, 0)-(10, 10), which crosses the edge from (5, 1) to (0, 10).
    OutlinePath path;
    path.width = path.height = 10;
    path.kind = kOutlineHole;
    path.vertices = {At(0, 0), At(10, 0), At(10, 10), At(5, 1), At(0, 10)};
    for (OutlineVertex& v : path.vertices)
        v.cost = -1.0f;
    path.vertices[1].turn = 1;
    path.vertices[1].cost = 0.0f;
    EXPECT_FALSE(path.RemoveCheapestVertex());
    EXPECT_EQ(path.vertices[1].cost, -1.0f);
    EXPECT_EQ(path.Count(), 5);
}

TEST(OutlinePathTest, SplittingWithTargetThreeKeepsTheFarthestPairAndTwoSplits)
{
    OutlinePath path = RegularPolygonPath(20);
    path.kind = kOutlineHole;
    path.Simplify(0, 0.85f);  // target 20 * 0.15 = 3
    EXPECT_EQ(path.Count(), 4);
    SplitCandidateHeap heap;
    for (int span : {3, 9, 1, 9, 4})
        heap.Push(SplitCandidate{0, 1, 0, span});
    std::vector<int> popped;
    while (!heap.IsEmpty())
        popped.push_back(heap.Pop().span);
    EXPECT_EQ(popped, (std::vector<int>{9, 9, 4, 3, 1}));
}

TEST(OutlinePathTest, ClippingKeepsPointsOnTheBoundsAndTakesTheSidesExactly)
{
    OutlinePath path;
    path.width = path.height = 10;
    path.minX = 0, path.minY = 0, path.maxX = 10, path.maxY = 10;
    path.vertices = {At(0, 0), At(10, 0), At(13, 5), At(10, 10), At(0, 10)};
    path.ClipToBounds();
    std::vector<std::pair<float, float>> points;
    for (const OutlineVertex& v : path.vertices)
        points.emplace_back(v.x, v.y);
    // Each side's pass starts the list one edge on; the points themselves are what counts.
    std::sort(points.begin(), points.end());
    EXPECT_EQ(points, (std::vector<std::pair<float, float>>{{0, 0}, {0, 10}, {10, 0}, {10, 0}, {10, 10}, {10, 10}}));
}
