#pragma once
// A cube centred at the origin as four vertices a face, each face two triangles: 24 vertices with their face
// normals, 36 indices. Shared by the mesh tests and the rendering benchmarks.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector3.h"

inline void AppendCubeFaces(float half, std::vector<Vector3f>& positions, std::vector<Vector3f>& normals,
                            std::vector<uint32_t>& indices)
{
    for (int axis = 0; axis < 3; ++axis)
        for (int side = -1; side <= 1; side += 2)
        {
            const uint32_t first = uint32_t(positions.size());
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& corner : corners)
            {
                float p[3], n[3] = {0, 0, 0};
                p[axis] = float(side) * half;
                p[u] = corner[0] * half;
                p[v] = corner[1] * half;
                n[axis] = float(side);
                positions.emplace_back(p[0], p[1], p[2]);
                normals.emplace_back(n[0], n[1], n[2]);
            }
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(first + i);
        }
}
