#include "Runtime/Math/FrustumClipping.h"

#include <cmath>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr int kClipOverflow = -1;
constexpr int kMaxPolygonVertices = 255; // vertex counts are 8-bit

// Perspective-divided M x (v, 1); (0, 0, 0) when w is about 0.
Vector3f ProjectPoint(const Matrix4x4f& m, const Vector3f& v)
{
    const float w = m.Get(3, 0) * v.x + m.Get(3, 1) * v.y + m.Get(3, 2) * v.z + m.Get(3, 3);
    if (std::fabs(w) > 1e-7F)
        return m.MultiplyPoint3(v) / w;
    return Vector3f(0.0F, 0.0F, 0.0F);
}

// The clipping step behind ClipPolygonAgainstPlane: the number of vertices written, or kClipOverflow
// when the output or the crossing list would not fit (then nothing is kept).
int ClipPolygon(int vertexCount, const Vector3f* vertices, const Plane& plane, Vector3f* outVertices,
                int outCapacity, uint8_t& inOutCrossingCount, Vector3f* crossingPoints, int crossingCapacity)
{
    if (vertexCount <= 2)
        return 0;
    if (outCapacity > kMaxPolygonVertices)
        outCapacity = kMaxPolygonVertices;
    if (crossingCapacity > kMaxPolygonVertices)
        crossingCapacity = kMaxPolygonVertices;

    const int crossingStart = inOutCrossingCount;
    int crossingCount = crossingStart;
    int written = 0;
    bool currentBehind = plane.GetDistanceToPoint(vertices[0]) < 0.0F;
    for (int i = 0; i < vertexCount; ++i)
    {
        const Vector3f& current = vertices[i];
        const Vector3f& next = vertices[i + 1 < vertexCount ? i + 1 : 0];
        const bool nextBehind = plane.GetDistanceToPoint(next) < 0.0F;
        if (currentBehind != nextBehind)
        {
            Vector3f crossing;
            if (IntersectSegmentPlane(current, next, plane, crossing))
            {
                if (written >= outCapacity || crossingCount >= crossingCapacity)
                    return kClipOverflow;
                outVertices[written++] = crossing;
                crossingPoints[crossingCount++] = crossing;
            }
        }
        if (!nextBehind)
        {
            if (written >= outCapacity)
                return kClipOverflow;
            outVertices[written++] = next;
        }
        currentBehind = nextBehind;
    }
    inOutCrossingCount = static_cast<uint8_t>(crossingCount);
    return written;
}

// Exit distance of the ray from v along dir out of the box, searched on [0, 1e30]; false on a miss.
bool RayExitFromBox(const Vector3f& v, const Vector3f& dir, const MinMaxBox& box, float& outExit)
{
    float tMin = 0.0F;
    float tMax = 1e30F;
    for (int axis = 2; axis >= 0; --axis)
    {
        const float d = dir[axis];
        if (std::fabs(d) <= 1e-10F)
        {
            if (v[axis] < box.m_Min[axis] || v[axis] > box.m_Max[axis])
                return false;
            continue;
        }
        float t1 = (box.m_Min[axis] - v[axis]) / d;
        float t2 = (box.m_Max[axis] - v[axis]) / d;
        if (t1 > t2)
        {
            const float swap = t1;
            t1 = t2;
            t2 = swap;
        }
        tMin = std::fmax(tMin, t1);
        tMax = std::fmin(tMax, t2);
        if (tMin > tMax)
            return false;
    }
    outExit = tMax;
    return true;
}
} // namespace

void FrustumCornersFromMatrix(const Matrix4x4f& m, Vector3f outCorners[8])
{
    static const float kX[4] = {-1.0F, 1.0F, 1.0F, -1.0F};
    static const float kY[4] = {-1.0F, -1.0F, 1.0F, 1.0F};
    for (int i = 0; i < 8; ++i)
        outCorners[i] = ProjectPoint(m, Vector3f(kX[i & 3], kY[i & 3], i < 4 ? -1.0F : 1.0F));
}

void FrustumSliceCorners(const Vector3f corners[8], float nearFraction, float farFraction, Vector3f outCorners[8])
{
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f nearCorner = corners[i];
        const Vector3f farCorner = corners[i + 4];
        outCorners[i] = farCorner * nearFraction + nearCorner * (1.0F - nearFraction);
        outCorners[i + 4] = farCorner * farFraction + nearCorner * (1.0F - farFraction);
    }
}

bool ClipPolygonAgainstPlane(int vertexCount, const Vector3f* vertices, const Plane& plane, uint8_t& outVertexCount,
                             Vector3f* outVertices, int outCapacity, uint8_t& inOutCrossingCount,
                             Vector3f* crossingPoints, int crossingCapacity)
{
    const int written = ClipPolygon(vertexCount, vertices, plane, outVertices, outCapacity, inOutCrossingCount,
                                    crossingPoints, crossingCapacity);
    outVertexCount = static_cast<uint8_t>(written > 0 ? written : 0);
    return written > 0;
}

void ProjectClippedPolygonBounds(const Vector3f* vertices, const uint8_t* vertexCounts, int polygonCount,
                                 const Plane& plane, const Matrix4x4f& m, MinMaxBox& inOutBox)
{
    enum { kMaxVertices = 128, kMaxPolygons = 64 };
    Vector3f clipped[kMaxVertices];
    Vector3f crossings[kMaxVertices];
    uint8_t crossingCount = 0;
    int clippedVertices = 0;
    int clippedPolygons = 0;

    const Vector3f* polygon = vertices;
    for (int i = 0; i < polygonCount; ++i)
    {
        const int written = ClipPolygon(vertexCounts[i], polygon, plane, clipped + clippedVertices,
                                        kMaxVertices - clippedVertices, crossingCount, crossings, kMaxVertices);
        polygon += vertexCounts[i];
        if (written == kClipOverflow || (written > 0 && clippedPolygons == kMaxPolygons))
        {
            ErrorString("Clipped light volume has too many polygons or vertices; bounds left unchanged");
            return;
        }
        if (written > 0)
        {
            ++clippedPolygons;
            clippedVertices += written;
        }
    }

    for (int i = 0; i < clippedVertices; ++i)
        inOutBox.Encapsulate(ProjectPoint(m, clipped[i]));

    for (int axis = 0; axis < 2; ++axis)
    {
        if (inOutBox.m_Min[axis] < -1.0F)
            inOutBox.m_Min[axis] = -1.0F;
        if (inOutBox.m_Max[axis] > 1.0F)
            inOutBox.m_Max[axis] = 1.0F;
    }
}

void ClipFrustumToBoxAndExtrude(const Vector3f corners[8], const Vector3f& direction, const MinMaxBox& box,
                                std::vector<Vector3f>& outPoints)
{
    enum { kMaxVertices = 256, kMaxPolygons = 128, kPlaneCount = 6, kFaceCount = 6 };
    const Vector3f& min = box.m_Min;
    const Vector3f& max = box.m_Max;
    const Plane planes[kPlaneCount] = {Plane(0, 1, 0, -min.y), Plane(0, -1, 0, max.y), Plane(1, 0, 0, -min.x),
                                       Plane(-1, 0, 0, max.x), Plane(0, 0, 1, -min.z), Plane(0, 0, -1, max.z)};
    static const int kFaces[kFaceCount][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4},
                                              {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};

    Vector3f vertexBuffers[2][kMaxVertices];
    uint8_t countBuffers[2][kMaxPolygons];
    Vector3f crossings[kMaxVertices];

    int source = 0;
    int polygonCount = kFaceCount;
    int vertexCount = 0;
    for (const auto& face : kFaces)
    {
        for (int index : face)
            vertexBuffers[0][vertexCount++] = corners[index];
    }
    for (int i = 0; i < kFaceCount; ++i)
        countBuffers[0][i] = 4;

    for (int p = 0; p < kPlaneCount; ++p)
    {
        const int target = 1 - source;
        uint8_t crossingCount = 0;
        int written = 0;
        int kept = 0;
        const Vector3f* polygon = vertexBuffers[source];
        for (int i = 0; i < polygonCount; ++i)
        {
            const int count = countBuffers[source][i];
            const int clipped = ClipPolygon(count, polygon, planes[p], vertexBuffers[target] + written,
                                            kMaxVertices - written, crossingCount, crossings, kMaxVertices);
            polygon += count;
            if (clipped == kClipOverflow || (clipped > 0 && kept == kMaxPolygons))
            {
                ErrorString("Frustum cut to the box has too many polygons or vertices; nothing extruded");
                return;
            }
            if (clipped > 0)
            {
                countBuffers[target][kept++] = static_cast<uint8_t>(clipped);
                written += clipped;
            }
        }
        // The crossing points close the cut: they become one more polygon for the remaining planes.
        if (crossingCount > 0 && p != kPlaneCount - 1)
        {
            if (kept == kMaxPolygons || written + crossingCount > kMaxVertices)
            {
                ErrorString("Frustum cut to the box has too many polygons or vertices; nothing extruded");
                return;
            }
            for (int i = 0; i < crossingCount; ++i)
                vertexBuffers[target][written + i] = crossings[i];
            written += crossingCount;
            countBuffers[target][kept++] = crossingCount;
        }
        source = target;
        polygonCount = kept;
        vertexCount = written;
        if (polygonCount == 0)
            return;
    }

    outPoints.reserve(outPoints.size() + static_cast<size_t>(vertexCount) * 2);
    const Vector3f towardShadow = -direction;
    for (int i = 0; i < vertexCount; ++i)
    {
        const Vector3f& v = vertexBuffers[source][i];
        outPoints.push_back(v);
        float exit;
        if (RayExitFromBox(v, towardShadow, box, exit) && exit >= 0.0F)
            outPoints.push_back(v - direction * exit);
    }
}

void FrustumSliceBoundingSphere(const Vector3f corners[8], Vector3f& outCenter, float& outRadius)
{
    const Vector3f& c0 = corners[0];
    const Vector3f& c3 = corners[3];
    const Vector3f& c5 = corners[5];
    const Vector3f& c7 = corners[7];

    // The sphere on the far face's diagonal, then the one on the near face's, when it holds the others.
    Vector3f center = (c5 + c7) * 0.5F;
    float sqrRadius = SqrMagnitude(c5 - center);
    if (SqrMagnitude(c0 - center) <= sqrRadius && SqrMagnitude(c3 - center) <= sqrRadius)
    {
        outCenter = center;
        outRadius = std::sqrt(sqrRadius);
        return;
    }
    center = (c0 + c3) * 0.5F;
    sqrRadius = SqrMagnitude(c0 - center);
    if (SqrMagnitude(c5 - center) <= sqrRadius && SqrMagnitude(c7 - center) <= sqrRadius)
    {
        outCenter = center;
        outRadius = std::sqrt(sqrRadius);
        return;
    }
    CircumscribedSphere(c0, c3, c5, c7, outCenter, outRadius);
}

void CircumscribedSphere(const Vector3f& p1, const Vector3f& p2, const Vector3f& p3, const Vector3f& p4,
                         Vector3f& outCenter, float& outRadius)
{
    const Vector3f* points[4] = {&p1, &p2, &p3, &p4};
    // Each matrix has the four points as rows; the columns are the named coordinates.
    auto determinant = [&points](int c0, int c1, int c2, int c3) {
        Matrix4x4f m;
        const int columns[4] = {c0, c1, c2, c3};
        for (int row = 0; row < 4; ++row)
        {
            const Vector3f& p = *points[row];
            for (int column = 0; column < 4; ++column)
            {
                const int what = columns[column];
                m.Get(row, column) = what < 3 ? p[what] : (what == 3 ? SqrMagnitude(p) : 1.0F);
            }
        }
        return m.GetDeterminant();
    };
    enum { X = 0, Y = 1, Z = 2, S = 3, One = 4 };
    const double a = determinant(X, Y, Z, One);
    const double dx = determinant(S, Y, Z, One);
    const double dy = determinant(X, S, Z, One);
    const double dz = determinant(X, Y, S, One);
    const double c = determinant(S, X, Y, Z);
    const double cx = 0.5 * dx / a;
    const double cy = 0.5 * dy / a;
    const double cz = 0.5 * dz / a;
    outCenter = Vector3f(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cz));
    outRadius = static_cast<float>(std::sqrt(cx * cx + cy * cy + cz * cz - c / a));
}

void SpotLightPyramid(const Matrix4x4f& m, float range, float divisor, Vector3f outPoints[5])
{
    const float h = range / divisor;
    outPoints[0] = m.GetPosition();
    outPoints[1] = m.MultiplyPoint3(Vector3f(-h, -h, range));
    outPoints[2] = m.MultiplyPoint3(Vector3f(h, -h, range));
    outPoints[3] = m.MultiplyPoint3(Vector3f(h, h, range));
    outPoints[4] = m.MultiplyPoint3(Vector3f(-h, h, range));
}
