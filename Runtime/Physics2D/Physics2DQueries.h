#pragma once
// Ray casts and point overlaps against the 2D world's fixtures, filtered by layer mask and by the
// colliders' world z (depth). A 3D ray meets the 2D colliders where it crosses each one's depth.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class Collider2D;

// Laid out as the script's hit record (the collider crosses as a wrapper, field by field).
struct RaycastHit2D
{
    Vector2f centroid; // where the ray met the shape
    Vector2f point;
    Vector2f normal;
    float distance; // from the origin
    float fraction; // along the cast segment (along the ray for an endless cast)
    Collider2D* collider;
};

namespace Physics2D
{
// An endless cast is this long; its fractions are scaled by it so they read as distances.
constexpr float kEndlessRayLength = 100000.0f;

// At most capacity hits, nearest first; a collider with several fixtures is listed once.
int32_t Raycast(const Vector2f& origin, const Vector2f& direction, int32_t layerMask, RaycastHit2D* hits,
                int32_t capacity, float distance, float minDepth, float maxDepth);
int32_t RaycastAll(const Vector2f& origin, const Vector2f& direction, int32_t layerMask,
                   std::vector<RaycastHit2D>& out, float distance, float minDepth, float maxDepth);
// The segment as given: no endless-ray rule and no fraction scaling.
int32_t RaycastInto(const Vector2f& start, const Vector2f& end, int32_t layerMask, std::vector<RaycastHit2D>& out,
                    float minDepth, float maxDepth);
// A 3D ray against the colliders at their depths, nearest depth first.
int32_t GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, int32_t layerMask,
                              std::vector<RaycastHit2D>& out, float distance);
int32_t GetRayIntersectionNonAlloc(const Vector3f& origin, const Vector3f& direction, int32_t layerMask,
                                   RaycastHit2D* hits, int32_t capacity, float distance);
// Colliders containing the point, in ascending world z; edges contain no point.
int32_t OverlapPointAll(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                        std::vector<Collider2D*>& out);
Collider2D* OverlapPoint(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth);
} // namespace Physics2D
