// The immediate-mode cube and sphere of the device base, drawn through the immediate-mode operations.
#include <cmath>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const float kSphereRadiusScale = 1.258408f;

// The 24 corners of the six faces of a unit cube, four per face.
const signed char kCubeCorners[24][3] = {
    {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},   {-1, 1, 1},   // +z
    {1, -1, -1},  {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1},  // -z
    {1, -1, 1},   {1, -1, -1}, {1, 1, -1},  {1, 1, 1},    // +x
    {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1},  {-1, 1, -1},  // -x
    {-1, 1, 1},   {1, 1, 1},   {1, 1, -1},  {-1, 1, -1},  // +y
    {-1, -1, -1}, {1, -1, -1}, {1, -1, 1},  {-1, -1, 1},  // -y
};

struct SphereVertex
{
    float x, y, z;
};

SphereVertex Normalized(float x, float y, float z)
{
    float length = std::sqrt(x * x + y * y + z * z);
    return {x / length, y / length, z / length};
}

SphereVertex Midpoint(const SphereVertex& a, const SphereVertex& b)
{
    return Normalized(a.x + b.x, a.y + b.y, a.z + b.z);
}
} // namespace

void GfxDevice::DrawImmediateShape(int kind, float cx, float cy, float cz, float size)
{
    if (kind == 0)
    {
        ImmBegin(kPrimitiveQuads);
        ImmSetNormal(0, 0, 0);
        for (const signed char* corner : kCubeCorners)
            ImmAddVertex(cx + corner[0] * size, cy + corner[1] * size, cz + corner[2] * size);
        ImmEnd();
        return;
    }
    if (kind != 1)
    {
        LogMessage("Unknown ImmediateShape", 0, "", __LINE__, 0x8011);
        return;
    }
    // A once-subdivided icosahedron: 80 triangles on the sphere of radius size * 1.258408.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const SphereVertex corners[12] = {
        Normalized(-1, t, 0), Normalized(1, t, 0), Normalized(-1, -t, 0), Normalized(1, -t, 0),
        Normalized(0, -1, t), Normalized(0, 1, t), Normalized(0, -1, -t), Normalized(0, 1, -t),
        Normalized(t, 0, -1), Normalized(t, 0, 1), Normalized(-t, 0, -1), Normalized(-t, 0, 1),
    };
    const unsigned char faces[20][3] = {
        {0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},  {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1},
    };
    const float radius = size * kSphereRadiusScale;
    auto emit = [&](const SphereVertex& v) { ImmAddVertex(cx + v.x * radius, cy + v.y * radius, cz + v.z * radius); };
    ImmBegin(kPrimitiveTriangles);
    ImmSetNormal(0, 0, 0);
    for (const unsigned char* face : faces)
    {
        const SphereVertex& a = corners[face[0]];
        const SphereVertex& b = corners[face[1]];
        const SphereVertex& c = corners[face[2]];
        SphereVertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
        const SphereVertex* triangles[4][3] = {{&a, &ab, &ca}, {&b, &bc, &ab}, {&c, &ca, &bc}, {&ab, &bc, &ca}};
        for (const auto& triangle : triangles)
            for (const SphereVertex* v : triangle)
                emit(*v);
    }
    ImmEnd();
}
