// Frustum corners and slices, one clipping step, clipped bounds, the frustum cut to a box and the
// bounding volumes of slices and spot lights.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/FrustumClipping.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
::testing::AssertionResult Near(const Vector3f& a, const Vector3f& b, float tolerance = 1e-4F)
{
    if (CompareApproximately(a, b, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

// The corners of the box from min to max in frustum corner order.
void BoxCorners(const Vector3f& min, const Vector3f& max, Vector3f out[8])
{
    MinMaxBox(min, max).GetCorners(out);
}

const Plane kFrontOfX(1, 0, 0, 0); // keeps x >= 0
} // namespace

TEST(FrustumClippingTests, ClipTriangleInFrontAndBehind)
{
    const Vector3f triangle[3] = {{1, 0, 0}, {2, 0, 0}, {1, 1, 0}};
    Vector3f out[8];
    Vector3f crossings[8];
    uint8_t count = 99;
    uint8_t crossingCount = 0;
    ASSERT_TRUE(ClipPolygonAgainstPlane(3, triangle, kFrontOfX, count, out, 8, crossingCount, crossings, 8));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(out[0], triangle[1]); // B, C, A
    EXPECT_EQ(out[1], triangle[2]);
    EXPECT_EQ(out[2], triangle[0]);
    EXPECT_EQ(crossingCount, 0);

    const Vector3f behind[3] = {{-1, 0, 0}, {-2, 0, 0}, {-1, 1, 0}};
    EXPECT_FALSE(ClipPolygonAgainstPlane(3, behind, kFrontOfX, count, out, 8, crossingCount, crossings, 8));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(crossingCount, 0);

    // Two vertices are never a polygon, wherever they are.
    count = 99;
    EXPECT_FALSE(ClipPolygonAgainstPlane(2, triangle, kFrontOfX, count, out, 8, crossingCount, crossings, 8));
    EXPECT_EQ(count, 0);
}

TEST(FrustumClippingTests, SquareCrossingAPlane)
{
    const Vector3f square[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    Vector3f out[8];
    Vector3f crossings[8];
    uint8_t count = 0;
    uint8_t crossingCount = 1; // the caller's list already holds one point
    crossings[0] = Vector3f(9, 9, 9);
    ASSERT_TRUE(ClipPolygonAgainstPlane(4, square, kFrontOfX, count, out, 8, crossingCount, crossings, 8));
    ASSERT_EQ(count, 4);
    EXPECT_TRUE(Near(out[0], Vector3f(0, -1, 0)));
    EXPECT_TRUE(Near(out[1], Vector3f(1, -1, 0)));
    EXPECT_TRUE(Near(out[2], Vector3f(1, 1, 0)));
    EXPECT_TRUE(Near(out[3], Vector3f(0, 1, 0)));
    ASSERT_EQ(crossingCount, 3);
    EXPECT_EQ(crossings[0], Vector3f(9, 9, 9));
    EXPECT_TRUE(Near(crossings[1], Vector3f(0, -1, 0)));
    EXPECT_TRUE(Near(crossings[2], Vector3f(0, 1, 0)));

    // Room for three vertices only: nothing is written and the crossing list keeps its count.
    crossingCount = 1;
    EXPECT_FALSE(ClipPolygonAgainstPlane(4, square, kFrontOfX, count, out, 3, crossingCount, crossings, 8));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(crossingCount, 1);
    // A full crossing list refuses the same way.
    EXPECT_FALSE(ClipPolygonAgainstPlane(4, square, kFrontOfX, count, out, 8, crossingCount, crossings, 2));
    EXPECT_EQ(crossingCount, 1);
}

TEST(FrustumClippingTests, CornersAndSlices)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    Vector3f corners[8];
    FrustumCornersFromMatrix(identity, corners);
    Vector3f cube[8];
    BoxCorners(Vector3f(-1, -1, -1), Vector3f(1, 1, 1), cube);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], cube[i]) << i;

    // The inverse of a perspective projection gives the view frustum: near face at z = -1, far at -10.
    Matrix4x4f projection, inverse;
    projection.SetPerspective(90.0F, 1.0F, 1.0F, 10.0F);
    ASSERT_TRUE(InvertMatrixGeneral(projection, inverse));
    FrustumCornersFromMatrix(inverse, corners);
    EXPECT_TRUE(Near(corners[0], Vector3f(-1, -1, -1), 1e-3F));
    EXPECT_TRUE(Near(corners[6], Vector3f(10, 10, -10), 1e-2F));

    Vector3f slice[8];
    FrustumSliceCorners(corners, 0.0F, 1.0F, slice);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(Near(slice[i], corners[i])) << i;
    FrustumSliceCorners(corners, 0.5F, 0.5F, slice);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(Near(slice[i], slice[i + 4])) << i;
        EXPECT_TRUE(Near(slice[i], (corners[i] + corners[i + 4]) * 0.5F)) << i;
    }
}

TEST(FrustumClippingTests, ProjectClippedPolygonBounds)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    // Two triangles, one crossing the plane x = 0 and one behind it.
    const Vector3f vertices[6] = {{-1, 0, 0}, {3, 0, 0.5F}, {0.5F, 0.5F, -2}, {-3, 0, 0}, {-2, 1, 0}, {-2, 0, 1}};
    const uint8_t counts[2] = {3, 3};
    MinMaxBox box;
    ProjectClippedPolygonBounds(vertices, counts, 2, kFrontOfX, identity, box);
    EXPECT_EQ(box.m_Min.x, 0.0F);
    EXPECT_EQ(box.m_Max.x, 1.0F); // 3 clamped to 1
    EXPECT_EQ(box.m_Min.z, -2.0F); // z is not clamped

    // Entirely behind: the box stays as given except for the x and y clamp.
    MinMaxBox given(Vector3f(-5, -5, -5), Vector3f(5, 0.5F, 5));
    ProjectClippedPolygonBounds(vertices + 3, counts, 1, kFrontOfX, identity, given);
    EXPECT_EQ(given.m_Min, Vector3f(-1, -1, -5));
    EXPECT_EQ(given.m_Max, Vector3f(1, 0.5F, 5));

    // Past the 128-vertex work buffer: nothing is written, the box is left alone and an error logged.
    std::vector<Vector3f> many(130 * 2);
    std::vector<uint8_t> manyCounts(2, 130);
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = Vector3f(1, std::cos(static_cast<float>(i)), std::sin(static_cast<float>(i)));
    MinMaxBox untouched(Vector3f(-5, -5, -5), Vector3f(5, 5, 5));
    LogCapture capture;
    ProjectClippedPolygonBounds(many.data(), manyCounts.data(), 2, kFrontOfX, identity, untouched);
    EXPECT_EQ(untouched.m_Min, Vector3f(-5, -5, -5));
    EXPECT_EQ(untouched.m_Max, Vector3f(5, 5, 5));
    EXPECT_TRUE(capture.Contains("too many polygons or vertices"));
}

TEST(FrustumClippingTests, FrustumCutToBoxAndExtruded)
{
    const MinMaxBox box(Vector3f(-10, -10, -10), Vector3f(10, 10, 10));
    const Vector3f direction(0, -1, 0); // light shining down: shadows go to y = +10... along -D
    Vector3f inside[8];
    BoxCorners(Vector3f(-1, -1, -1), Vector3f(1, 1, 1), inside);

    std::vector<Vector3f> points;
    points.push_back(Vector3f(42, 42, 42)); // output is appended to
    ClipFrustumToBoxAndExtrude(inside, direction, box, points);
    ASSERT_EQ(points.size(), 1U + 48U);
    for (size_t i = 1; i < points.size(); i += 2)
    {
        EXPECT_TRUE(Near(points[i + 1], Vector3f(points[i].x, 10, points[i].z))) << i;
        EXPECT_EQ(std::fabs(points[i].x), 1.0F);
    }

    Vector3f outside[8];
    BoxCorners(Vector3f(20, 20, 20), Vector3f(22, 22, 22), outside);
    std::vector<Vector3f> none;
    ClipFrustumToBoxAndExtrude(outside, direction, box, none);
    EXPECT_TRUE(none.empty());

    // A frustum crossing the box's +x face: every kept vertex lies inside the box.
    Vector3f crossing[8];
    BoxCorners(Vector3f(5, -1, -1), Vector3f(15, 1, 1), crossing);
    std::vector<Vector3f> cut;
    ClipFrustumToBoxAndExtrude(crossing, direction, box, cut);
    ASSERT_FALSE(cut.empty());
    for (const Vector3f& p : cut)
        EXPECT_LE(p.x, 10.0F + 1e-4F);
}

TEST(FrustumClippingTests, BoundingSpheres)
{
    // A slice much wider at the far face than it is deep: the sphere on the far face's diagonal.
    Vector3f corners[8] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0},
                           {-10, -10, 1}, {10, -10, 1}, {10, 10, 1}, {-10, 10, 1}};
    Vector3f center;
    float radius;
    FrustumSliceBoundingSphere(corners, center, radius);
    EXPECT_TRUE(Near(center, Vector3f(0, 0, 1)));
    EXPECT_NEAR(radius, std::sqrt(200.0F), 1e-4F);

    // A long thin slice: neither diagonal sphere holds everything, so the circumscribed one is used.
    Vector3f thin[8] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0},
                        {-1, -1, 10}, {1, -1, 10}, {1, 1, 10}, {-1, 1, 10}};
    FrustumSliceBoundingSphere(thin, center, radius);
    for (int i : {0, 3, 5, 7})
        EXPECT_NEAR(Magnitude(thin[i] - center), radius, 1e-3F) << i;

    CircumscribedSphere(Vector3f(1, 0, 0), Vector3f(-1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1), center, radius);
    EXPECT_TRUE(Near(center, Vector3f(0, 0, 0)));
    EXPECT_NEAR(radius, 1.0F, 1e-5F);
}

TEST(FrustumClippingTests, SpotLightPyramid)
{
    Matrix4x4f m;
    m.SetTR(Vector3f(1, 2, 3), Quaternionf::identity());
    Vector3f points[5];
    SpotLightPyramid(m, 4.0F, 1.0F, points);
    EXPECT_EQ(points[0], Vector3f(1, 2, 3));
    EXPECT_EQ(points[1], Vector3f(-3, -2, 7));
    EXPECT_EQ(points[3], Vector3f(5, 6, 7));
    EXPECT_EQ(points[4], Vector3f(-3, 6, 7));
}
