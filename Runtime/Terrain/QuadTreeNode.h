#pragma once
// One patch of a terrain's quad tree as one camera's patch renderer keeps it: the buffer it is drawn from while
// drawn, the strip mask uploaded into it, and this and the previous frame's state.
#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Meshes/Mesh.h"

class VBO;

struct QuadTreeNode
{
    enum State : int32_t
    {
        kHidden = 0,
        kSplit = 1,
        kDrawn = 2
    };
    enum Flags : uint8_t
    {
        kNear = 1,            // inside the basemap distance: drawn with the splat materials
        kUploadVertices = 2,
        kUploadIndices = 4
    };

    VBO* vertexBuffer = nullptr;
    SubMesh subMesh;
    int32_t edgeMask = -1;
    float error = 0.0f;
    int32_t state = kHidden;
    int32_t previousState = kHidden;
    int32_t x = 0, z = 0, level = 0;
    AABB worldBounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    uint8_t flags = 0;
};
