// Boxes, planes, rays and triangles: one table of the tests' defining cases, then the corner orders and
// a randomized containment property of the box transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Sphere.h"

namespace
{
const AABB kUnitBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
const float kPi = 3.14159265F;

struct GeometryCase
{
    const char* name;
    std::function<double()> compute;
    double expected;
};

double B(bool value) { return value ? 1.0 : 0.0; }

float RayPlaneT(const Ray& ray, const Plane& plane, bool& hit)
{
    float t = 12345.0F;
    hit = IntersectRayPlane(ray, plane, t);
    return t;
}
} // namespace

TEST(GeometryTests, CasesTable)
{
    const Plane xPlane(1, 0, 0, 0); // x >= 0 is in front
    const Plane behindPlanes[2] = {Plane(1, 0, 0, -2), Plane(0, 1, 0, -5)}; // point (0,0,0): 2 and 5 behind
    const GeometryCase cases[] = {
        {"boxes 2 apart with extents 1 do not intersect strictly",
         [] { return B(IntersectAABBAABB(kUnitBox, AABB(Vector3f(2, 0, 0), Vector3f(1, 1, 1)))); }, 0},
        {"touching boxes intersect inclusively",
         [] { return B(IntersectAABBAABBInclusive(kUnitBox, AABB(Vector3f(2, 0, 0), Vector3f(1, 1, 1)))); }, 1},
        {"overlapping boxes intersect", [] { return B(IntersectAABBAABB(kUnitBox, AABB(Vector3f(1.5F, 0.5F, 0), Vector3f(1, 1, 1)))); }, 1},
        {"point on a face is contained", [] { return B(kUnitBox.Contains(Vector3f(1, 0.5F, -1))); }, 1},
        {"point just outside is not contained", [] { return B(kUnitBox.Contains(Vector3f(1.0001F, 0, 0))); }, 0},
        {"point on a face has distance 0", [] { return PointAABBSqrDistance(Vector3f(1, 0.5F, -1), kUnitBox); }, 0},
        {"(3,0,0) squared distance 4", [] { return PointAABBSqrDistance(Vector3f(3, 0, 0), kUnitBox); }, 4},
        {"(3,3,0) squared distance 8", [] { return PointAABBSqrDistance(Vector3f(3, 3, 0), kUnitBox); }, 8},
        {"(-3,0,0) squared distance 4", [] { return PointAABBSqrDistance(Vector3f(-3, 0, 0), kUnitBox); }, 4},
        {"touching sphere does not intersect", [] { return B(IntersectSphereAABB(Sphere(Vector3f(3, 0, 0), 2), kUnitBox)); }, 0},
        {"overlapping sphere intersects", [] { return B(IntersectSphereAABB(Sphere(Vector3f(3, 0, 0), 2.01F), kUnitBox)); }, 1},
        {"no planes: inside", [] { return B(IntersectAABBPlanes(kUnitBox, nullptr, 0)); }, 1},
        {"mask 0: inside", [] { return B(IntersectAABBPlaneMask(kUnitBox, nullptr, 0)); }, 1},
        {"box straddling a plane is not outside", [xPlane] { return B(IntersectAABBPlanes(kUnitBox, &xPlane, 1)); }, 1},
        {"box whose nearest corner is just behind is outside",
         [xPlane] { return B(IntersectAABBPlanes(AABB(Vector3f(-1.001F, 0, 0), Vector3f(1, 1, 1)), &xPlane, 1)); }, 0},
        {"box touching the plane from behind is not outside",
         [xPlane] { return B(IntersectAABBPlanes(AABB(Vector3f(-1, 0, 0), Vector3f(1, 1, 1)), &xPlane, 1)); }, 1},
        {"mask skips the rejecting plane",
         [] {
             const Plane planes[2] = {Plane(-1, 0, 0, -5), Plane(1, 0, 0, 5)}; // plane 0 rejects the unit box
             return B(IntersectAABBPlaneMask(kUnitBox, planes, 2U));
         },
         1},
        {"mask selects the rejecting plane",
         [] {
             const Plane planes[2] = {Plane(-1, 0, 0, -5), Plane(1, 0, 0, 5)};
             return B(IntersectAABBPlaneMask(kUnitBox, planes, 3U));
         },
         0},
        {"point 2 and 5 behind two planes: 2",
         [behindPlanes] { return PointOutsidePlanesDistance(Vector3f(0, 0, 0), behindPlanes, 2); }, 2},
        {"point in front of every plane: 0",
         [behindPlanes] { return PointOutsidePlanesDistance(Vector3f(10, 10, 0), behindPlanes, 2); }, 0},
        {"ray parallel to the plane misses", [xPlane] { bool hit; RayPlaneT(Ray(Vector3f(1, 0, 0), Vector3f(0, 1, 0)), xPlane, hit); return B(hit); }, 0},
        {"ray parallel to the plane leaves t", [xPlane] { bool hit; return RayPlaneT(Ray(Vector3f(1, 0, 0), Vector3f(0, 1, 0)), xPlane, hit); }, 12345},
        {"plane behind the origin: false", [xPlane] { bool hit; RayPlaneT(Ray(Vector3f(2, 0, 0), Vector3f(1, 0, 0)), xPlane, hit); return B(hit); }, 0},
        {"plane behind the origin: negative t written", [xPlane] { bool hit; return RayPlaneT(Ray(Vector3f(2, 0, 0), Vector3f(1, 0, 0)), xPlane, hit); }, -2},
        {"ray toward the plane: t", [xPlane] { bool hit; return RayPlaneT(Ray(Vector3f(-3, 0, 0), Vector3f(2, 0, 0)), xPlane, hit); }, 1.5},
        {"segment crossing the plane",
         [xPlane] { Vector3f p; return IntersectSegmentPlane(Vector3f(-1, 2, 0), Vector3f(3, 2, 0), xPlane, p) ? p.y : -1.0; }, 2},
        {"segment ending before the plane", [xPlane] { Vector3f p; return B(IntersectSegmentPlane(Vector3f(-3, 0, 0), Vector3f(-1, 0, 0), xPlane, p)); }, 0},
        {"triangle hit from the front",
         [] { float t = 0; return IntersectRayTriangle(Ray(Vector3f(0.2F, 0.2F, 5), Vector3f(0, 0, -1)), Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), t) ? t : -1.0; }, 5},
        {"triangle hit from the back",
         [] { float t = 0; return IntersectRayTriangle(Ray(Vector3f(0.2F, 0.2F, -4), Vector3f(0, 0, 1)), Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), t) ? t : -1.0; }, 4},
        {"ray through a vertex hits",
         [] { float t = 0; return IntersectRayTriangle(Ray(Vector3f(0, 0, 3), Vector3f(0, 0, -1)), Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), t) ? t : -1.0; }, 3},
        {"ray beside the triangle misses",
         [] { return B(IntersectRayTriangle(Ray(Vector3f(0.8F, 0.8F, 3), Vector3f(0, 0, -1)), Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0))); }, 0},
        {"triangle behind the ray misses",
         [] { return B(IntersectRayTriangle(Ray(Vector3f(0.2F, 0.2F, 3), Vector3f(0, 0, 1)), Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0))); }, 0},
        {"ray from inside the box: near",
         [] { float n = 0, f = 0; return IntersectRayAABB(Ray(Vector3f(0, 0, 0), Vector3f(1, 0, 0)), kUnitBox, n, f) ? n : 99.0; }, -1},
        {"ray from inside the box: far",
         [] { float n = 0, f = 0; return IntersectRayAABB(Ray(Vector3f(0, 0, 0), Vector3f(1, 0, 0)), kUnitBox, n, f) ? f : 99.0; }, 1},
        {"ray toward the box: near",
         [] { float n = 0; return IntersectRayAABB(Ray(Vector3f(-5, 0.5F, 0.5F), Vector3f(1, 0, 0)), kUnitBox, n) ? n : 99.0; }, 4},
        {"ray pointing away from the box misses",
         [] { float n = 0; return B(IntersectRayAABB(Ray(Vector3f(-5, 0, 0), Vector3f(-1, 0, 0)), kUnitBox, n)); }, 0},
        {"ray passing beside the box misses",
         [] { float n = 0; return B(IntersectRayAABB(Ray(Vector3f(-5, 2, 0), Vector3f(1, 0, 0)), kUnitBox, n)); }, 0},
        {"triangle area", [] { return TriangleArea(Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 3, 0)); }, 3},
        {"45-degree turn about z: extent x",
         [] {
             Matrix4x4f m;
             m.SetTR(Vector3f(0, 0, 0), AxisAngleToQuaternion(Vector3f(0, 0, 1), kPi / 4));
             return TransformAABB(kUnitBox, m).m_Extent.x;
         },
         std::sqrt(2.0)},
        {"45-degree turn about z: extent z",
         [] {
             Matrix4x4f m;
             m.SetTR(Vector3f(0, 0, 0), AxisAngleToQuaternion(Vector3f(0, 0, 1), kPi / 4));
             return TransformAABB(kUnitBox, m).m_Extent.z;
         },
         1},
        {"union of empty and B is B", [] { return MinMaxBox::Union(MinMaxBox(), MinMaxBox(Vector3f(1, 2, 3), Vector3f(4, 5, 6))).m_Max.y; }, 5},
        {"union of two empty boxes is empty", [] { return B(MinMaxBox::Union(MinMaxBox(), MinMaxBox()).IsEmpty()); }, 1},
    };
    for (const GeometryCase& c : cases)
        EXPECT_NEAR(c.compute(), c.expected, 1e-5) << c.name;
}

TEST(GeometryTests, CornerOrdersAndEncapsulate)
{
    const AABB box(Vector3f(1, 2, 3), Vector3f(1, 2, 3)); // min (0,0,0), max (2,4,6)
    Vector3f corners[8];
    box.GetCorners(corners);
    EXPECT_EQ(corners[0], Vector3f(0, 0, 0));
    EXPECT_EQ(corners[1], Vector3f(2, 0, 0));
    EXPECT_EQ(corners[2], Vector3f(0, 4, 0));
    EXPECT_EQ(corners[6], Vector3f(0, 4, 6));
    EXPECT_EQ(corners[7], Vector3f(2, 4, 6));

    MinMaxBox(Vector3f(0, 0, 0), Vector3f(2, 4, 6)).GetCorners(corners);
    const Vector3f faceOrder[8] = {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}, {0, 4, 0}, {0, 0, 6}, {2, 0, 6}, {2, 4, 6}, {0, 4, 6}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], faceOrder[i]) << i;

    AABB grown = box;
    grown.Encapsulate(Vector3f(-2, 1, 1));
    EXPECT_EQ(grown.GetMin(), Vector3f(-2, 0, 0));
    EXPECT_EQ(grown.GetMax(), Vector3f(2, 4, 6));
}

// Whatever the box and the rotation, translation and scale: the transformed box holds every transformed
// corner, and the corner box never exceeds it.
TEST(GeometryTests, TransformedBoxesContainTransformedCorners)
{
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> coordinate(-10.0F, 10.0F);
    std::uniform_real_distribution<float> positive(0.01F, 5.0F);
    for (int iteration = 0; iteration < 500; ++iteration)
    {
        const AABB box(Vector3f(coordinate(random), coordinate(random), coordinate(random)),
                       Vector3f(positive(random), positive(random), positive(random)));
        const Quaternionf rotation =
            Normalize(Quaternionf(coordinate(random), coordinate(random), coordinate(random), coordinate(random)));
        const Vector3f position(coordinate(random), coordinate(random), coordinate(random));
        Matrix4x4f m;
        m.SetTRS(position, rotation, Vector3f(positive(random), -positive(random), positive(random)));

        const AABB transformed = TransformAABB(box, m);
        const AABB cornerBox = TransformAABBCorners(box, m);
        const AABB rotated = RotateTranslateAABB(box, position, rotation);
        const AABB tolerance(transformed.m_Center, transformed.m_Extent + Vector3f(1e-3F, 1e-3F, 1e-3F));
        const AABB rotatedTolerance(rotated.m_Center, rotated.m_Extent + Vector3f(1e-3F, 1e-3F, 1e-3F));
        Vector3f corners[8];
        box.GetCorners(corners);
        Matrix4x4f rotationOnly;
        rotationOnly.SetTR(position, rotation);
        for (const Vector3f& corner : corners)
        {
            EXPECT_TRUE(tolerance.Contains(m.MultiplyPoint3(corner))) << iteration;
            EXPECT_TRUE(rotatedTolerance.Contains(rotationOnly.MultiplyPoint3(corner))) << iteration;
        }
        EXPECT_TRUE(tolerance.Contains(cornerBox.GetMin()) && tolerance.Contains(cornerBox.GetMax())) << iteration;

        // Back into the local space of (position, rotation): the original box again.
        const AABB back = InverseRotateTranslateAABB(rotated, position, rotation);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(back.m_Center[axis], box.m_Center[axis], 1e-3F);
            EXPECT_GE(back.m_Extent[axis], box.m_Extent[axis] - 1e-3F);
        }
    }
}
