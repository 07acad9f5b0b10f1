#pragma once
// Height-field shapes over a kit height field. In the shape's own frame sample (row r, column c) stands at
// (r × row scale, height × height scale, c × column scale); each cell is split from (r, c) to (r + 1, c + 1).
// Bullet centres its height fields on their bounds, so its shape sits at an offset inside the shape's frame.
#include <cstdint>

#include "Platform/Physics/PhysicsTypes.h"

class btCollisionShape;

namespace physics
{
class HeightField;

struct HeightFieldScales
{
    float height = 1.0f;
    float row = 1.0f;
    float column = 1.0f;
};

// Bullet's shape over the field's heights, and where its centre lies in the shape's frame.
btCollisionShape* MakeHeightFieldBulletShape(const HeightField& field, const HeightFieldScales& scales,
                                             Pose& bulletOffset);

// The local bounds of the field under the scales.
void HeightFieldLocalBounds(const HeightField& field, const HeightFieldScales& scales, Vec3& min, Vec3& max);

struct HeightFieldRayHit
{
    float distance = 0.0f;
    Vec3 normal; // facing the ray's origin
    uint32_t faceID = 0; // 2 × (row × (columns - 1) + column) + triangle
    float u = 0.0f, v = 0.0f;
    uint16_t material = 0; // the triangle's seven sample bits, with the high bits above them
};

// The nearest hit of a local ray within maxDistance: the cells are walked along the ray from where it enters.
bool RaycastLocalHeightField(const HeightField& field, const HeightFieldScales& scales, uint16_t materialHighBits,
                             const Vec3& origin, const Vec3& direction, float maxDistance, HeightFieldRayHit& hit);
} // namespace physics
