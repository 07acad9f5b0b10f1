#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Tess/Tesselator.h"

namespace
{
// n points on a circle of radius r about (50, 50), counter-clockwise or clockwise.
std::vector<float> TessCircle(int n, float r, bool clockwise)
{
    std::vector<float> points;
    for (int i = 0; i < n; ++i)
    {
        const double angle = 2.0 * M_PI * (clockwise ? n - i : i) / n;
        points.push_back(float(50.0 + r * std::cos(angle)));
        points.push_back(float(50.0 + r * std::sin(angle)));
    }
    return points;
}

double TessPolygonArea(const std::vector<float>& p)
{
    double sum = 0;
    for (size_t i = 0; i < p.size(); i += 2)
    {
        const size_t j = (i + 2) % p.size();
        sum += double(p[i]) * p[j + 1] - double(p[j]) * p[i + 1];
    }
    return std::fabs(sum) / 2;
}
} // namespace

// Enough vertices that the stored coordinates span several blocks of the tessellator's vertex store.
TEST(TesselatorTest, ARingOfManyVerticesBecomesTrianglesCoveringExactlyTheRing)
{
    const std::vector<float> outer = TessCircle(200, 40, false), hole = TessCircle(90, 15, true);
    TESStesselator* tess = tessNewTess(nullptr);
    tessAddContour(tess, 2, outer.data(), 2 * sizeof(float), 200);
    tessAddContour(tess, 2, hole.data(), 2 * sizeof(float), 90);
    ASSERT_EQ(tessTesselate(tess, TESS_WINDING_NONZERO, TESS_POLYGONS, 3, 2, nullptr), 1);
    const TESSreal* v = tessGetVertices(tess);
    const TESSindex* e = tessGetElements(tess);
    EXPECT_EQ(tessGetElementCount(tess), 200 + 90);  // n + 2 * holes - 2 triangles
    EXPECT_EQ(tessGetVertexCount(tess), 290);
    double area = 0;
    for (int t = 0; t < tessGetElementCount(tess); ++t)
    {
        const TESSreal* a = v + e[t * 3] * 2;
        const TESSreal* b = v + e[t * 3 + 1] * 2;
        const TESSreal* c = v + e[t * 3 + 2] * 2;
        const double signed2 = (double(b[0]) - a[0]) * (double(c[1]) - a[1]) - (double(c[0]) - a[0]) * (double(b[1]) - a[1]);
        EXPECT_GT(signed2, 0.0) << "triangle " << t << " runs counter-clockwise about the normal (0, 0, 1)";
        area += signed2 / 2;
    }
    EXPECT_NEAR(area, TessPolygonArea(outer) - TessPolygonArea(hole), 1e-2);
    tessDeleteTess(tess);
}

TEST(TesselatorTest, CrossingEdgesGetCombinedVerticesAndUnsupportedRequestsAreRefused)
{
    // A bow tie: its two edges cross at (5, 5), where the tessellator makes a vertex.
    const float bowTie[] = {0, 0, 10, 10, 10, 0, 0, 10};
    TESStesselator* tess = tessNewTess(nullptr);
    tessAddContour(tess, 2, bowTie, 2 * sizeof(float), 4);
    ASSERT_EQ(tessTesselate(tess, TESS_WINDING_NONZERO, TESS_POLYGONS, 3, 2, nullptr), 1);
    EXPECT_EQ(tessGetElementCount(tess), 2);
    EXPECT_EQ(tessGetVertexCount(tess), 5);
    EXPECT_EQ(tessTesselate(tess, TESS_WINDING_NONZERO, TESS_BOUNDARY_CONTOURS, 3, 2, nullptr), 0);
    EXPECT_EQ(tessTesselate(tess, TESS_WINDING_NONZERO, TESS_POLYGONS, 4, 2, nullptr), 0);
    EXPECT_EQ(tessGetElementCount(tess), 0);
    tessDeleteTess(tess);
}
