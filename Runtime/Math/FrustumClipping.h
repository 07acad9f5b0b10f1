#pragma once
// Frustum corner sets, convex polygon clipping against planes and the light and shadow volumes built
// from them. Stateless; work buffers are fixed arrays on the stack, and a call whose polygons would not
// fit them stops and outputs nothing (logged) instead of writing past them.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector3.h"

struct Matrix4x4f;
struct Plane;
class MinMaxBox;

// Corner i of the clip cube (near face -1 first, then far face +1, each (-,-), (+,-), (+,+), (-,+) in x
// and y) mapped through M with perspective divide; (0, 0, 0) where w is about 0. With the inverse of a
// camera's world-to-clip matrix this is the camera frustum in world space.
void FrustumCornersFromMatrix(const Matrix4x4f& m, Vector3f outCorners[8]);
// The part of the frustum between the fractions nearFraction and farFraction of the way from its near
// face to its far face.
void FrustumSliceCorners(const Vector3f corners[8], float nearFraction, float farFraction, Vector3f outCorners[8]);

// One clipping step keeping the side in front of the plane (a vertex on the plane counts as in front).
// Writes at most outCapacity vertices; every crossing point is also appended to the caller's crossing
// list, whose count only grows, within crossingCapacity. Returns true when vertices remain. Polygons of
// two or fewer vertices, and outputs that would not fit, give false, a count of 0 and no crossing points.
bool ClipPolygonAgainstPlane(int vertexCount, const Vector3f* vertices, const Plane& plane, uint8_t& outVertexCount,
                             Vector3f* outVertices, int outCapacity, uint8_t& inOutCrossingCount,
                             Vector3f* crossingPoints, int crossingCapacity);

// Clips the polygons (packed vertices, one count per polygon) against the plane, projects the surviving
// vertices through M with perspective divide and grows the box around them; then clamps x and y of the
// box to [-1, 1]. At most 64 surviving polygons with 128 vertices in total.
void ProjectClippedPolygonBounds(const Vector3f* vertices, const uint8_t* vertexCounts, int polygonCount,
                                 const Plane& plane, const Matrix4x4f& m, MinMaxBox& inOutBox);

// Cuts the frustum to the box and appends each remaining vertex followed by its exit point from the box
// along -direction. Appends nothing when the frustum lies outside the box.
void ClipFrustumToBoxAndExtrude(const Vector3f corners[8], const Vector3f& direction, const MinMaxBox& box,
                                std::vector<Vector3f>& outPoints);

// A sphere holding corners 0, 3, 5 and 7 of a frustum slice.
void FrustumSliceBoundingSphere(const Vector3f corners[8], Vector3f& outCenter, float& outRadius);
// The sphere through four points. The points must not be coplanar (the result is then not finite).
void CircumscribedSphere(const Vector3f& p1, const Vector3f& p2, const Vector3f& p3, const Vector3f& p4,
                         Vector3f& outCenter, float& outRadius);

// Apex (M's translation) and the four base corners at distance range along M's z axis, half-width
// range / divisor.
void SpotLightPyramid(const Matrix4x4f& m, float range, float divisor, Vector3f outPoints[5]);
