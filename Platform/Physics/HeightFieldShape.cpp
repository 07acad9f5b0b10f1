#include "Platform/Physics/HeightFieldShape.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Physics/PhysicsHeightField.h"
#include "Platform/Physics/PhysicsSDK.h"

namespace physics
{
namespace
{
void HeightRange(const HeightField& field, float scale, float& low, float& high)
{
    const float a = float(field.getMinHeight()) * scale;
    const float b = float(field.getMaxHeight()) * scale;
    low = std::min(a, b);
    high = std::max(a, b);
}

Vec3 Corner(const HeightField& field, const HeightFieldScales& scales, uint32_t row, uint32_t column)
{
    return Vec3{float(row) * scales.row, float(field.getHeight(row, column)) * scales.height,
                float(column) * scales.column};
}

Vec3 FieldSub(const Vec3& a, const Vec3& b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 FieldCross(const Vec3& a, const Vec3& b)
{
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float FieldDot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Two-sided ray and triangle; the distance along the ray's direction as given.
bool RayTriangle(const Vec3& origin, const Vec3& direction, const Vec3& a, const Vec3& b, const Vec3& c,
                 float& t, float& u, float& v)
{
    const Vec3 e1 = FieldSub(b, a), e2 = FieldSub(c, a);
    const Vec3 p = FieldCross(direction, e2);
    const float det = FieldDot(e1, p);
    if (std::fabs(det) < 1e-20f)
        return false;
    const float inverse = 1.0f / det;
    const Vec3 s = FieldSub(origin, a);
    u = FieldDot(s, p) * inverse;
    const float kEdge = 1e-6f; // shared edges belong to both triangles, so no ray slips between them
    if (u < -kEdge || u > 1.0f + kEdge)
        return false;
    const Vec3 q = FieldCross(s, e1);
    v = FieldDot(direction, q) * inverse;
    if (v < -kEdge || u + v > 1.0f + kEdge)
        return false;
    t = FieldDot(e2, q) * inverse;
    return true;
}

// Clips [t0, t1] to the slab lo <= o + d t <= hi; false when nothing is left.
bool ClipSlab(float o, float d, float lo, float hi, float& t0, float& t1)
{
    if (d == 0.0f)
        return o >= lo && o <= hi;
    float a = (lo - o) / d, b = (hi - o) / d;
    if (a > b)
        std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
}

bool TestCell(const HeightField& field, const HeightFieldScales& scales, uint16_t materialHighBits, uint32_t row,
              uint32_t column, const Vec3& origin, const Vec3& direction, float maxDistance, HeightFieldRayHit& hit)
{
    const Vec3 p00 = Corner(field, scales, row, column), p10 = Corner(field, scales, row + 1, column);
    const Vec3 p11 = Corner(field, scales, row + 1, column + 1), p01 = Corner(field, scales, row, column + 1);
    const Vec3 triangles[2][3] = {{p00, p10, p11}, {p00, p11, p01}};
    bool found = false;
    for (uint32_t k = 0; k < 2; ++k)
    {
        float t, u, v;
        if (!RayTriangle(origin, direction, triangles[k][0], triangles[k][1], triangles[k][2], t, u, v) || t < 0.0f ||
            t > maxDistance || (found && t >= hit.distance))
            continue;
        found = true;
        hit.distance = t;
        hit.u = u;
        hit.v = v;
        hit.faceID = 2u * (row * (field.getNbColumns() - 1) + column) + k;
        const Vec3* corner = triangles[k];
        Vec3 normal = FieldCross(FieldSub(corner[1], corner[0]), FieldSub(corner[2], corner[0]));
        const float length = std::sqrt(FieldDot(normal, normal));
        normal = Vec3{normal.x / length, normal.y / length, normal.z / length};
        if (FieldDot(normal, direction) > 0.0f)
            normal = Vec3{-normal.x, -normal.y, -normal.z};
        hit.normal = normal;
        const uint32_t sample = field.getSample(row, column);
        const uint32_t low = (k == 0 ? sample >> 16 : sample >> 24) & 0x7Fu;
        hit.material = static_cast<uint16_t>(low | (uint32_t(materialHighBits) << 7));
    }
    return found;
}
} // namespace

btCollisionShape* MakeHeightFieldBulletShape(const HeightField& field, const HeightFieldScales& scales,
                                             Pose& bulletOffset)
{
    float low, high;
    HeightRange(field, scales.height, low, high);
    // Diagonals from (r, c) to (r + 1, c + 1), as the ray test and the terrain's own interpolation split cells.
    auto* shape = New<btHeightfieldTerrainShape>(int(field.getNbRows()), int(field.getNbColumns()),
                                                 field.getHeightsByColumn(), scales.height, low, high, 1, true);
    shape->setLocalScaling(btVector3(scales.row, 1.0f, scales.column));
    bulletOffset = Pose();
    bulletOffset.p = Vec3{0.5f * float(field.getNbRows() - 1) * scales.row, 0.5f * (low + high),
                          0.5f * float(field.getNbColumns() - 1) * scales.column};
    return shape;
}

void HeightFieldLocalBounds(const HeightField& field, const HeightFieldScales& scales, Vec3& min, Vec3& max)
{
    float low, high;
    HeightRange(field, scales.height, low, high);
    min = Vec3{0.0f, low, 0.0f};
    max = Vec3{float(field.getNbRows() - 1) * scales.row, high, float(field.getNbColumns() - 1) * scales.column};
}

bool RaycastLocalHeightField(const HeightField& field, const HeightFieldScales& scales, uint16_t materialHighBits,
                             const Vec3& origin, const Vec3& direction, float maxDistance, HeightFieldRayHit& hit)
{
    if (field.getNbRows() < 2 || field.getNbColumns() < 2 || !(maxDistance >= 0.0f))
        return false;
    // Grid units along x and z: a cell is one unit wide.
    const float gx = origin.x / scales.row, gz = origin.z / scales.column;
    const float dx = direction.x / scales.row, dz = direction.z / scales.column;
    const float lastRow = float(field.getNbRows() - 1), lastColumn = float(field.getNbColumns() - 1);
    float low, high;
    HeightRange(field, scales.height, low, high);
    float t0 = 0.0f, t1 = maxDistance;
    const float pad = 1e-4f * std::max(1.0f, high - low);
    if (!ClipSlab(gx, dx, 0.0f, lastRow, t0, t1) || !ClipSlab(gz, dz, 0.0f, lastColumn, t0, t1) ||
        !ClipSlab(origin.y, direction.y, low - pad, high + pad, t0, t1))
        return false;
    const float sx = gx + dx * t0, sz = gz + dz * t0;
    int64_t row = std::clamp<int64_t>(int64_t(std::floor(sx)), 0, int64_t(field.getNbRows()) - 2);
    int64_t column = std::clamp<int64_t>(int64_t(std::floor(sz)), 0, int64_t(field.getNbColumns()) - 2);
    const float infinity = std::numeric_limits<float>::infinity();
    const int stepRow = dx > 0.0f ? 1 : -1, stepColumn = dz > 0.0f ? 1 : -1;
    const float deltaRow = dx != 0.0f ? std::fabs(1.0f / dx) : infinity;
    const float deltaColumn = dz != 0.0f ? std::fabs(1.0f / dz) : infinity;
    float nextRow = dx > 0.0f ? (float(row + 1) - gx) / dx : dx < 0.0f ? (float(row) - gx) / dx : infinity;
    float nextColumn =
        dz > 0.0f ? (float(column + 1) - gz) / dz : dz < 0.0f ? (float(column) - gz) / dz : infinity;
    // Every step enters a new cell; the walk cannot take more steps than the grid has rows and columns.
    const int64_t steps = int64_t(field.getNbRows()) + int64_t(field.getNbColumns());
    for (int64_t i = 0; i <= steps; ++i)
    {
        if (TestCell(field, scales, materialHighBits, uint32_t(row), uint32_t(column), origin, direction, maxDistance,
                     hit))
            return true;
        const float next = std::min(nextRow, nextColumn);
        if (next > t1)
            return false;
        if (nextRow <= nextColumn)
        {
            row += stepRow;
            nextRow += deltaRow;
        }
        else
        {
            column += stepColumn;
            nextColumn += deltaColumn;
        }
        if (row < 0 || column < 0 || row > int64_t(field.getNbRows()) - 2 || column > int64_t(field.getNbColumns()) - 2)
            return false;
    }
    return false;
}
} // namespace physics
