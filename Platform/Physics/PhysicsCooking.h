#pragma once
// Cooking: turns mesh descriptions into the layer's cooked form, written into a stream, from which the SDK
// makes its kit meshes. The cooked form is the layer's own, versioned:
//   u32 tag ('T' 'R' 'I' 'M' or 'C' 'V' 'X' 'M'), u32 version (1), u32 vertex count, u32 triangle count,
//   the vertices as x, y, z floats, then (triangle meshes only) three u16 indices per triangle.
// A convex mesh keeps the vertices of the hull of its points and no triangles. Cooking is reentrant: it
// keeps no state besides the output stream given at start-up, so meshes may cook on any thread.
#include <cstdint>

#include "Platform/Physics/PhysicsSDK.h"
#include "Platform/Physics/PhysicsTypes.h"

namespace physics
{
struct ClothMeshDesc;

enum : uint32_t
{
    kCookedTriangleTag = 0x4D495254u, // "TRIM"
    kCookedConvexTag = 0x4D585643u,   // "CVXM"
    kCookedClothTag = 0x48544C43u,    // "CLTH": the header, u32 flags (tearable), the points, the u16 triangles
    kCookedVersion = 1,
    kCookedHeaderBytes = 16,
    kMaxCookedVertices = 65536,
};

class Cooking
{
public:
    // Errors of later cooks go to the stream; false without one.
    static bool InitCooking(OutputStream* stream);
    static void CloseCooking();
    // False (reported) for a description cooking refuses: no points, a stride other than 12 (6 for 16-bit
    // triangles, 12 for 32-bit ones), an index beyond the points, more than 65,536 points, a non-finite point.
    static bool CookTriangleMesh(const TriangleMeshDesc& desc, Stream& stream);
    // The hull of the points (flag kComputeConvex); false (reported) when the points span no volume.
    static bool CookConvexMesh(const ConvexMeshDesc& desc, Stream& stream);
    // Points and 16-bit triangles, with the tearable flag (PhysicsCloth.h); refused as triangle meshes are.
    static bool CookClothMesh(const ClothMeshDesc& desc, Stream& stream);
};

// Reports a refused description to the cooking stream; always false.
bool ReportCookingError(const char* message);
} // namespace physics
