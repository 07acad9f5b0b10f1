#pragma once
// Ray casts and point overlaps against the 2D world's fixtures, filtered by layer mask and by the
// colliders' world z (depth).
#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector2.h"

class Collider2D;

struct RaycastHit2D
{
    Vector2f point;
    Vector2f normal;
    float fraction; // along the cast segment
    float distance; // from the origin
    Collider2D* collider;
};

namespace Physics2D
{
// Hits nearest first; at most capacity hits; a collider with several fixtures is listed once.
int32_t RaycastInto(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask,
                    float minDepth, float maxDepth, RaycastHit2D* hits, int32_t capacity);
bool Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask, float minDepth,
             float maxDepth, RaycastHit2D& hit);
// Colliders containing the point, in ascending world z; edges contain no point.
int32_t OverlapPointAll(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                        std::vector<Collider2D*>& out);
Collider2D* OverlapPoint(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth);
} // namespace Physics2D
