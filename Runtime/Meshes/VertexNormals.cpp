#include "Runtime/Meshes/VertexNormals.h"

#include <cmath>
#include <cstring>

namespace
{
struct NormalSum
{
    float x, y, z;
};

NormalSum ReadNormalSum(const uint8_t* p)
{
    NormalSum v;
    memcpy(&v, p, sizeof(v));
    return v;
}
} // namespace

void CalculateVertexNormals(ConstStridedFloat3 positions, const uint32_t* triangles, uint32_t vertexCount,
                            uint32_t triangleCount, StridedFloat3 normals)
{
    const NormalSum zero = {0, 0, 0};
    for (uint32_t v = 0; v < vertexCount; ++v)
        memcpy(normals.data + size_t(v) * normals.stride, &zero, sizeof(zero));
    for (uint32_t t = 0; t < triangleCount; ++t)
    {
        const uint32_t* index = triangles + size_t(t) * 3;
        const NormalSum a = ReadNormalSum(positions.data + size_t(index[0]) * positions.stride);
        const NormalSum b = ReadNormalSum(positions.data + size_t(index[1]) * positions.stride);
        const NormalSum c = ReadNormalSum(positions.data + size_t(index[2]) * positions.stride);
        const NormalSum e1 = {b.x - a.x, b.y - a.y, b.z - a.z}, e2 = {c.x - a.x, c.y - a.y, c.z - a.z};
        const NormalSum face = {e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
        for (int k = 0; k < 3; ++k)
        {
            uint8_t* p = normals.data + size_t(index[k]) * normals.stride;
            NormalSum n = ReadNormalSum(p);
            n = {n.x + face.x, n.y + face.y, n.z + face.z};
            memcpy(p, &n, sizeof(n));
        }
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        uint8_t* p = normals.data + size_t(v) * normals.stride;
        NormalSum n = ReadNormalSum(p);
        const float lengthSquared = n.x * n.x + n.y * n.y + n.z * n.z;
        if (lengthSquared == 0.0f)
            continue;
        const float inverse = 1.0f / std::sqrt(lengthSquared);
        n = {n.x * inverse, n.y * inverse, n.z * inverse};
        memcpy(p, &n, sizeof(n));
    }
}
