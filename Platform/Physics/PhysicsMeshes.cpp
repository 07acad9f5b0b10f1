#include "Platform/Physics/PhysicsMeshes.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <cmath>

#include "Platform/Physics/PhysicsCooking.h"
#include "Platform/Physics/PhysicsKitList.h"
#include "Platform/Physics/PhysicsSDK.h"

namespace physics
{
namespace
{
// Reads and checks the header; the counts must fit in the bytes left before anything is allocated.
bool ReadHeader(SDK& sdk, const Stream& stream, uint32_t tag, uint32_t& vertices, uint32_t& triangles)
{
    if (stream.bytesLeft() < kCookedHeaderBytes)
    {
        sdk.reportError(kInvalidParameter, "Cooked mesh stream is empty or short");
        return false;
    }
    const uint32_t readTag = stream.readDword();
    const uint32_t version = stream.readDword();
    vertices = stream.readDword();
    triangles = stream.readDword();
    if (readTag != tag || version != kCookedVersion)
    {
        sdk.reportError(kInvalidParameter, "Cooked mesh stream of another kind or version");
        return false;
    }
    const uint64_t needed = uint64_t(vertices) * 12 + uint64_t(triangles) * 6;
    if (vertices == 0 || vertices > kMaxCookedVertices || needed > stream.bytesLeft())
    {
        sdk.reportError(kInvalidParameter, "Cooked mesh stream counts exceed its bytes");
        return false;
    }
    return true;
}

bool ReadPoints(const Stream& stream, float* points, uint32_t count, Vec3& min, Vec3& max)
{
    stream.readBuffer(points, count * 12);
    min = max = Vec3{points[0], points[1], points[2]};
    for (uint32_t i = 0; i < count; i++)
    {
        const float* p = points + 3 * i;
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
            return false;
        min = Vec3{std::fmin(min.x, p[0]), std::fmin(min.y, p[1]), std::fmin(min.z, p[2])};
        max = Vec3{std::fmax(max.x, p[0]), std::fmax(max.y, p[1]), std::fmax(max.z, p[2])};
    }
    return true;
}

} // namespace

TriangleMesh::~TriangleMesh()
{
    Delete(m_Shape);
    Delete(m_Arrays);
    Free(m_Vertices);
    Free(m_Triangles);
}

ConvexMesh::~ConvexMesh()
{
    Delete(m_Shape);
    Free(m_Vertices);
}

TriangleMesh* SDK::createTriangleMesh(const Stream& stream)
{
    uint32_t vertices = 0, triangles = 0;
    if (!ReadHeader(*this, stream, kCookedTriangleTag, vertices, triangles))
        return nullptr;
    if (triangles == 0)
    {
        reportError(kInvalidParameter, "Cooked triangle mesh without triangles");
        return nullptr;
    }
    TriangleMesh* mesh = New<TriangleMesh>();
    mesh->m_VertexCount = vertices;
    mesh->m_TriangleCount = triangles;
    mesh->m_Vertices = static_cast<float*>(Allocate(size_t(vertices) * 12));
    mesh->m_Triangles = static_cast<uint16_t*>(Allocate(size_t(triangles) * 6));
    bool valid = ReadPoints(stream, mesh->m_Vertices, vertices, mesh->m_Min, mesh->m_Max);
    stream.readBuffer(mesh->m_Triangles, triangles * 6);
    for (uint32_t i = 0; valid && i < triangles * 3; i++)
        valid = mesh->m_Triangles[i] < vertices;
    if (!valid)
    {
        reportError(kInvalidParameter, "Cooked triangle mesh with a bad point or index");
        Delete(mesh);
        return nullptr;
    }
    btIndexedMesh part;
    part.m_numTriangles = int(triangles);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->m_Triangles);
    part.m_triangleIndexStride = 6;
    part.m_numVertices = int(vertices);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->m_Vertices);
    part.m_vertexStride = 12;
    part.m_indexType = PHY_SHORT;
    part.m_vertexType = PHY_FLOAT;
    mesh->m_Arrays = New<btTriangleIndexVertexArray>();
    mesh->m_Arrays->addIndexedMesh(part, PHY_SHORT);
    mesh->m_Shape = New<btBvhTriangleMeshShape>(mesh->m_Arrays, true, true);
    Link(m_TriangleMeshes, *mesh);
    m_TriangleMeshCount++;
    return mesh;
}

void SDK::releaseTriangleMesh(TriangleMesh& mesh)
{
    Unlink(m_TriangleMeshes, mesh);
    m_TriangleMeshCount--;
    Delete(&mesh);
}

ConvexMesh* SDK::createConvexMesh(const Stream& stream)
{
    uint32_t vertices = 0, triangles = 0;
    if (!ReadHeader(*this, stream, kCookedConvexTag, vertices, triangles))
        return nullptr;
    ConvexMesh* mesh = New<ConvexMesh>();
    mesh->m_VertexCount = vertices;
    mesh->m_Vertices = static_cast<float*>(Allocate(size_t(vertices) * 12));
    if (!ReadPoints(stream, mesh->m_Vertices, vertices, mesh->m_Min, mesh->m_Max))
    {
        reportError(kInvalidParameter, "Cooked convex mesh with a point that is infinity or nan");
        Delete(mesh);
        return nullptr;
    }
    mesh->m_Shape = New<btConvexHullShape>(mesh->m_Vertices, int(vertices), 12);
    Link(m_ConvexMeshes, *mesh);
    m_ConvexMeshCount++;
    return mesh;
}

void SDK::releaseConvexMesh(ConvexMesh& mesh)
{
    Unlink(m_ConvexMeshes, mesh);
    m_ConvexMeshCount--;
    Delete(&mesh);
}

void SDK::ReleaseAllMeshes()
{
    while (m_TriangleMeshes != nullptr)
        releaseTriangleMesh(*m_TriangleMeshes);
    while (m_ConvexMeshes != nullptr)
        releaseConvexMesh(*m_ConvexMeshes);
    while (m_HeightFields != nullptr)
        releaseHeightField(*m_HeightFields);
}
} // namespace physics
