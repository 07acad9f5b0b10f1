#include "Platform/Physics/PhysicsCooking.h"

#include <LinearMath/btAlignedObjectArray.h>
#include <LinearMath/btConvexHullComputer.h>

#include <atomic>
#include <cmath>
#include <cstring>

namespace physics
{
namespace
{
std::atomic<OutputStream*> s_CookingStream{nullptr};

bool Refuse(const char* message) { return ReportCookingError(message); }

bool PointsAreFinite(const float* points, uint32_t count)
{
    for (uint32_t i = 0; i < 3 * count; i++)
        if (!std::isfinite(points[i]))
            return false;
    return true;
}

void StoreHeader(Stream& stream, uint32_t tag, uint32_t vertices, uint32_t triangles)
{
    stream.storeDword(tag).storeDword(kCookedVersion).storeDword(vertices).storeDword(triangles);
}
} // namespace

bool ReportCookingError(const char* message)
{
    if (OutputStream* stream = s_CookingStream.load())
        stream->reportError(kInvalidParameter, message, "", 0);
    return false;
}

bool Cooking::InitCooking(OutputStream* stream)
{
    s_CookingStream.store(stream);
    return stream != nullptr;
}

void Cooking::CloseCooking() { s_CookingStream.store(nullptr); }

bool Cooking::CookTriangleMesh(const TriangleMeshDesc& desc, Stream& stream)
{
    const bool shortIndices = (desc.flags & k16BitIndices) != 0;
    if (desc.points == nullptr || desc.numVertices == 0 || desc.pointStrideBytes != 12)
        return Refuse("Cooking a triangle mesh without points");
    if (desc.numVertices > kMaxCookedVertices)
        return Refuse("Cooking a triangle mesh of more than 65536 points");
    if (desc.numTriangles == 0 || desc.triangles == nullptr || desc.triangleStrideBytes != (shortIndices ? 6u : 12u))
        return Refuse("Cooking a triangle mesh without triangles");
    const float* points = static_cast<const float*>(desc.points);
    if (!PointsAreFinite(points, desc.numVertices))
        return Refuse("Cooking a triangle mesh with a point that is infinity or nan");
    const uint64_t indexCount = uint64_t(desc.numTriangles) * 3;
    btAlignedObjectArray<uint16_t> indices;
    indices.resize(int(indexCount));
    for (uint64_t i = 0; i < indexCount; i++)
    {
        const uint32_t index = shortIndices ? static_cast<const uint16_t*>(desc.triangles)[i]
                                            : static_cast<const uint32_t*>(desc.triangles)[i];
        if (index >= desc.numVertices)
            return Refuse("Cooking a triangle mesh with an index beyond its points");
        indices[int(i)] = uint16_t(index);
    }
    // Flipped normals are a reversed winding, cooked in.
    if ((desc.flags & kFlipNormals) != 0)
        for (int t = 0; t + 2 < indices.size(); t += 3)
            indices.swap(t + 1, t + 2);
    StoreHeader(stream, kCookedTriangleTag, desc.numVertices, desc.numTriangles);
    stream.storeBuffer(points, desc.numVertices * 12);
    stream.storeBuffer(&indices[0], uint32_t(indexCount * 2));
    return true;
}

bool Cooking::CookConvexMesh(const ConvexMeshDesc& desc, Stream& stream)
{
    if (desc.points == nullptr || desc.numVertices == 0 || desc.pointStrideBytes != 12)
        return Refuse("Cooking a convex mesh without points");
    if (desc.numVertices > kMaxCookedVertices)
        return Refuse("Cooking a convex mesh of more than 65536 points");
    if ((desc.flags & kComputeConvex) == 0)
        return Refuse("Cooking a convex mesh needs its hull computed from the points");
    const float* points = static_cast<const float*>(desc.points);
    if (!PointsAreFinite(points, desc.numVertices))
        return Refuse("Cooking a convex mesh with a point that is infinity or nan");
    btConvexHullComputer hull;
    hull.compute(points, 12, int(desc.numVertices), 0.0f, 0.0f);
    // A flat or degenerate point set has no faces to close a volume.
    if (hull.vertices.size() < 4 || hull.faces.size() < 4)
        return Refuse("Cooking a convex mesh whose points span no volume");
    StoreHeader(stream, kCookedConvexTag, uint32_t(hull.vertices.size()), 0);
    for (int i = 0; i < hull.vertices.size(); i++)
    {
        const btVector3& v = hull.vertices[i];
        const float xyz[3] = {float(v.x()), float(v.y()), float(v.z())};
        stream.storeBuffer(xyz, sizeof(xyz));
    }
    return true;
}
} // namespace physics
