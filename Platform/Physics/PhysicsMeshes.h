#pragma once
// Kit meshes made by the SDK from cooked streams: a triangle mesh with its bounding-volume tree and a
// convex mesh with its hull, each with the Bullet shape a mesh shape will share.
#include <cstdint>

#include "Platform/Physics/PhysicsTypes.h"

class btBvhTriangleMeshShape;
class btConvexHullShape;
class btTriangleIndexVertexArray;

namespace physics
{
class TriangleMesh
{
public:
    uint32_t getNbVertices() const { return m_VertexCount; }
    uint32_t getNbTriangles() const { return m_TriangleCount; }
    const float* getVertices() const { return m_Vertices; }
    const uint16_t* getTriangles() const { return m_Triangles; }
    Vec3 getMin() const { return m_Min; }
    Vec3 getMax() const { return m_Max; }
    btBvhTriangleMeshShape* GetBulletShape() const { return m_Shape; }

    // The SDK's list of live meshes.
    TriangleMesh* m_Previous = nullptr;
    TriangleMesh* m_Next = nullptr;

private:
    friend class SDK;
    template <class T, class... Args>
    friend T* New(Args&&... args);
    template <class T>
    friend void Delete(T* object);
    TriangleMesh() = default;
    ~TriangleMesh();

    uint32_t m_VertexCount = 0;
    uint32_t m_TriangleCount = 0;
    float* m_Vertices = nullptr;
    uint16_t* m_Triangles = nullptr;
    Vec3 m_Min, m_Max;
    btTriangleIndexVertexArray* m_Arrays = nullptr;
    btBvhTriangleMeshShape* m_Shape = nullptr;
};

class ConvexMesh
{
public:
    uint32_t getNbVertices() const { return m_VertexCount; }
    const float* getVertices() const { return m_Vertices; }
    Vec3 getMin() const { return m_Min; }
    Vec3 getMax() const { return m_Max; }
    btConvexHullShape* GetBulletShape() const { return m_Shape; }

    ConvexMesh* m_Previous = nullptr;
    ConvexMesh* m_Next = nullptr;

private:
    friend class SDK;
    template <class T, class... Args>
    friend T* New(Args&&... args);
    template <class T>
    friend void Delete(T* object);
    ConvexMesh() = default;
    ~ConvexMesh();

    uint32_t m_VertexCount = 0;
    float* m_Vertices = nullptr;
    Vec3 m_Min, m_Max;
    btConvexHullShape* m_Shape = nullptr;
};
} // namespace physics
