#pragma once
// The physics SDK over Bullet: one per process while physics runs. It routes every Bullet allocation
// through the caller's allocator, reports through the caller's output stream, keeps the numbered
// parameters (answering back what was set) and creates scenes and continuous-collision skeletons.
#include <cstddef>
#include <new>
#include <cstdint>

#include "Platform/Physics/PhysicsTypes.h"

namespace physics
{
class Scene;
class HeightField;
struct HeightFieldDesc;
class ClothMesh;

// Every block is 16-byte aligned.
class Allocator
{
public:
    virtual void* malloc(size_t size) = 0;
    virtual void free(void* memory) = 0;
    virtual ~Allocator() = default;
};

class OutputStream
{
public:
    virtual void reportError(int32_t code, const char* message, const char* file, int32_t line) = 0;
    // Answers whether to continue.
    virtual bool reportAssertViolation(const char* message, const char* file, int32_t line) = 0;
    virtual void print(const char* message) = 0;
    virtual ~OutputStream() = default;
};

// Error codes handed to the output stream.
enum ErrorCode : int32_t
{
    kInvalidParameter = 1,
    kInvalidOperation = 2,
    kOutOfMemory = 3,
};

// Numbered parameters. Those with a Bullet equivalent are applied to every scene at each step; the others
// are kept and answered back.
enum Parameter : int32_t
{
    kSkinWidth = 1,                  // the contact offset
    kDefaultSleepLinVelSquared = 2,  // squared sleep threshold of linear velocity
    kBounceThreshold = 3,            // negative: the relative speed below which nothing bounces
    kDefaultSleepAngVelSquared = 5,  // squared sleep threshold of angular velocity
    kMaxAngularVelocity = 7,         // clamp of every body's angular speed after each step
    kParameterCount = 128,
};

struct SceneDesc
{
    Vec3 gravity;
    float maxTimestep = 1.0f / 60.0f;
    int32_t maxIterations = 8;
    // Contact pairs the collision pools hold before further pairs come from the heap. The pools are made and
    // cleared with the scene, so a scene that holds few pairs (cloth alone) is made and released faster with less.
    int32_t collisionPoolSize = 4096;
};

// A closed triangle mesh in a shape's local frame; used as the swept sphere of continuous collision.
class CCDSkeleton
{
public:
    // The radius of the largest sphere around the mesh centre that stays inside its bounds.
    float GetSweptSphereRadius() const { return m_SweptSphereRadius; }
    int32_t GetVertexCount() const { return m_VertexCount; }

private:
    friend class SDK;
    float m_SweptSphereRadius = 0.0f;
    int32_t m_VertexCount = 0;
};

class SDK
{
public:
    // Null (with the error reported to the stream when one is given) when an SDK already exists or an
    // argument is missing.
    static SDK* Create(Allocator* allocator, OutputStream* stream);
    // The SDK alive now, or null.
    static SDK* Get();
    void release();

    bool setParameter(int32_t parameter, float value);
    float getParameter(int32_t parameter) const;

    Scene* createScene(const SceneDesc& desc);
    void releaseScene(Scene& scene);
    int32_t getNbScenes() const { return m_SceneCount; }

    // Vertices as x, y, z floats, triangles as three 32-bit indices; null for an empty or broken mesh.
    CCDSkeleton* createCCDSkeleton(const float* vertices, int32_t vertexCount, const uint32_t* triangles,
                                   int32_t triangleCount);
    void releaseCCDSkeleton(CCDSkeleton& skeleton);

    // Kit meshes from a cooked stream (release frees those still alive) (PhysicsCooking.h), read from its read position; null (reported) for a
    // stream of the other kind, another version, counts beyond the bytes left or an index beyond the points.
    TriangleMesh* createTriangleMesh(const Stream& stream);
    void releaseTriangleMesh(TriangleMesh& mesh);
    ConvexMesh* createConvexMesh(const Stream& stream);
    void releaseConvexMesh(ConvexMesh& mesh);
    int32_t getNbTriangleMeshes() const { return m_TriangleMeshCount; }
    int32_t getNbConvexMeshes() const { return m_ConvexMeshCount; }
    // A height field holding a copy of the description's samples (PhysicsHeightField.h); null (reported) for
    // a description that is not valid. Release frees those still alive.
    HeightField* createHeightField(const HeightFieldDesc& desc);
    void releaseHeightField(HeightField& field);
    int32_t getNbHeightFields() const { return m_HeightFieldCount; }
    // A cloth mesh from a cooked cloth stream (PhysicsCloth.h); null (reported) as for the other meshes.
    ClothMesh* createClothMesh(const Stream& stream);
    void releaseClothMesh(ClothMesh& mesh);
    int32_t getNbClothMeshes() const { return m_ClothMeshCount; }

    OutputStream* getOutputStream() const { return m_Stream; }
    Allocator* getAllocator() const { return m_Allocator; }
    // Reports through the output stream (nothing without one).
    void reportError(int32_t code, const char* message);

private:
    SDK(Allocator* allocator, OutputStream* stream);
    ~SDK() = default;

    Allocator* m_Allocator;
    OutputStream* m_Stream;
    float m_Parameters[kParameterCount];
    int32_t m_SceneCount;
    int32_t m_TriangleMeshCount = 0;
    int32_t m_ConvexMeshCount = 0;
    // Live kit meshes: release frees those their owners have not.
    TriangleMesh* m_TriangleMeshes = nullptr;
    ConvexMesh* m_ConvexMeshes = nullptr;
    int32_t m_HeightFieldCount = 0;
    HeightField* m_HeightFields = nullptr;
    int32_t m_ClothMeshCount = 0;
    ClothMesh* m_ClothMeshes = nullptr;
    void ReleaseAllMeshes();
    void ReleaseAllClothMeshes();
};

// Allocation through the SDK's allocator, for the layer's own objects.
void* Allocate(size_t size);
void Free(void* memory);

template <class T, class... Args>
T* New(Args&&... args)
{
    return new (Allocate(sizeof(T))) T(static_cast<Args&&>(args)...);
}
template <class T>
void Delete(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    Free(object);
}
} // namespace physics
