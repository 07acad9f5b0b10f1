// Cloth meshes: cooked from points and 16-bit triangles with the tearable flag, and made from the cooked form.
#include <cmath>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsCooking.h"
#include "Platform/Physics/PhysicsKitList.h"
#include "Platform/Physics/PhysicsSDK.h"

namespace physics
{
ClothMesh::~ClothMesh()
{
    Free(m_Vertices);
    Free(m_Triangles);
}

bool Cooking::CookClothMesh(const ClothMeshDesc& desc, Stream& stream)
{
    if (desc.points == nullptr || desc.numVertices == 0 || desc.pointStrideBytes != 12)
        return ReportCookingError("Cooking a cloth mesh without points");
    if (desc.numVertices > kMaxCookedVertices)
        return ReportCookingError("Cooking a cloth mesh of more than 65536 points");
    if ((desc.flags & k16BitIndices) == 0 || desc.triangleStrideBytes != 6 || desc.triangles == nullptr ||
        desc.numTriangles == 0)
        return ReportCookingError("Cooking a cloth mesh without 16-bit triangles");
    const float* points = static_cast<const float*>(desc.points);
    for (uint32_t i = 0; i < 3 * desc.numVertices; i++)
        if (!std::isfinite(points[i]))
            return ReportCookingError("Cooking a cloth mesh with a point that is infinity or nan");
    const uint16_t* indices = static_cast<const uint16_t*>(desc.triangles);
    for (uint32_t i = 0; i < 3 * desc.numTriangles; i++)
        if (indices[i] >= desc.numVertices)
            return ReportCookingError("Cooking a cloth mesh with an index beyond its points");
    stream.storeDword(kCookedClothTag).storeDword(kCookedVersion).storeDword(desc.numVertices);
    stream.storeDword(desc.numTriangles).storeDword(desc.flags & kClothMeshTearable);
    stream.storeBuffer(points, desc.numVertices * 12);
    stream.storeBuffer(indices, desc.numTriangles * 6);
    return true;
}

ClothMesh* SDK::createClothMesh(const Stream& stream)
{
    if (stream.bytesLeft() < kCookedHeaderBytes + 4)
    {
        reportError(kInvalidParameter, "Cooked cloth stream is empty or short");
        return nullptr;
    }
    const uint32_t tag = stream.readDword();
    const uint32_t version = stream.readDword();
    const uint32_t vertices = stream.readDword();
    const uint32_t triangles = stream.readDword();
    const uint32_t flags = stream.readDword();
    if (tag != kCookedClothTag || version != kCookedVersion)
    {
        reportError(kInvalidParameter, "Cooked cloth stream of another kind or version");
        return nullptr;
    }
    const uint64_t needed = uint64_t(vertices) * 12 + uint64_t(triangles) * 6;
    if (vertices == 0 || triangles == 0 || vertices > kMaxCookedVertices || needed > stream.bytesLeft())
    {
        reportError(kInvalidParameter, "Cooked cloth stream counts exceed its bytes");
        return nullptr;
    }
    ClothMesh* mesh = New<ClothMesh>();
    mesh->m_VertexCount = vertices;
    mesh->m_TriangleCount = triangles;
    mesh->m_Tearable = (flags & kClothMeshTearable) != 0;
    mesh->m_Vertices = static_cast<float*>(Allocate(size_t(vertices) * 12));
    mesh->m_Triangles = static_cast<uint16_t*>(Allocate(size_t(triangles) * 6));
    stream.readBuffer(mesh->m_Vertices, vertices * 12);
    stream.readBuffer(mesh->m_Triangles, triangles * 6);
    bool valid = true;
    for (uint32_t i = 0; valid && i < vertices * 3; i++)
        valid = std::isfinite(mesh->m_Vertices[i]);
    for (uint32_t i = 0; valid && i < triangles * 3; i++)
        valid = mesh->m_Triangles[i] < vertices;
    if (!valid)
    {
        reportError(kInvalidParameter, "Cooked cloth stream with a bad point or index");
        Delete(mesh);
        return nullptr;
    }
    Link(m_ClothMeshes, *mesh);
    m_ClothMeshCount++;
    return mesh;
}

void SDK::releaseClothMesh(ClothMesh& mesh)
{
    Unlink(m_ClothMeshes, mesh);
    m_ClothMeshCount--;
    Delete(&mesh);
}

void SDK::ReleaseAllClothMeshes()
{
    while (m_ClothMeshes != nullptr)
        releaseClothMesh(*m_ClothMeshes);
}
} // namespace physics
