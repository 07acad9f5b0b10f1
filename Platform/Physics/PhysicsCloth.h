#pragma once
// Cloth over Bullet soft bodies: cloth meshes made by the SDK from cooked streams, and cloths living in a
// scene. A cloth writes its simulated vertices, normals and triangles into the caller's receive buffers
// after every step of its scene, and may hang from shapes (the particles inside a shape follow it).
#include <cstdint>

#include "Platform/Physics/PhysicsTypes.h"

class btSoftBody;
class btRigidBody;
class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace physics
{
class Scene;
class Shape;

enum ClothMeshFlags : uint32_t
{
    kClothMeshTearable = 0x100, // beside k16BitIndices
};

struct ClothMeshDesc
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 12;
    uint32_t triangleStrideBytes = 6;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
};

class ClothMesh
{
public:
    uint32_t getNbVertices() const { return m_VertexCount; }
    uint32_t getNbTriangles() const { return m_TriangleCount; }
    const float* getVertices() const { return m_Vertices; }
    const uint16_t* getTriangles() const { return m_Triangles; }
    bool isTearable() const { return m_Tearable; }

    ClothMesh* m_Previous = nullptr;
    ClothMesh* m_Next = nullptr;

private:
    friend class SDK;
    template <class T, class... Args>
    friend T* New(Args&&... args);
    template <class T>
    friend void Delete(T* object);
    ClothMesh() = default;
    ~ClothMesh();

    uint32_t m_VertexCount = 0;
    uint32_t m_TriangleCount = 0;
    float* m_Vertices = nullptr;
    uint16_t* m_Triangles = nullptr;
    bool m_Tearable = false;
};

enum ClothFlags : uint32_t
{
    kClothPressure = 1u << 0,
    kClothStatic = 1u << 1,
    kClothDisableCollision = 1u << 2,
    kClothSelfCollision = 1u << 3,
    kClothGravity = 1u << 5,
    kClothBending = 1u << 6,
    kClothDamping = 1u << 8,
    kClothCollisionTwoWay = 1u << 9,
    kClothTearable = 1u << 14,
};

enum ClothAttachmentFlags : uint32_t
{
    kClothAttachmentTwoWay = 1,
    kClothAttachmentTearable = 2,
};

// Where a cloth writes its state after each step. Counts are written through the pointers; nothing is
// written beyond a capacity. Strides are in bytes; a null base skips that buffer.
struct ClothReceiveBuffers
{
    void* positions = nullptr;
    uint32_t positionStride = 12;
    void* normals = nullptr;
    uint32_t normalStride = 12;
    uint32_t maxVertices = 0;
    uint32_t* numVertices = nullptr;
    void* indices = nullptr; // 16-bit
    uint32_t indexStride = 2;
    uint32_t maxIndices = 0;
    uint32_t* numIndices = nullptr;
    void* parentIndices = nullptr; // 16-bit: the vertex each vertex was split from (itself when never split)
    uint32_t parentIndexStride = 2;
    uint32_t maxParentIndices = 0;
    uint32_t* numParentIndices = nullptr;
};

// Per particle: the particle stays within maxDistance of its constraint position moved maxDistanceBias along the
// constraint normal, and out of a sphere of collisionSphereRadius behind it, collisionSphereDistance further back.
struct ClothConstrainCoefficients
{
    float maxDistance;
    float maxDistanceBias;
    float collisionSphereRadius;
    float collisionSphereDistance;
};

struct ClothDesc
{
    ClothMesh* clothMesh = nullptr;
    Pose globalPose;
    float thickness = 0.01f;
    float selfCollisionThickness = 0.01f;
    float density = 1.0f; // mass per unit of area
    float bendingStiffness = 1.0f;
    float stretchingStiffness = 1.0f;
    float dampingCoefficient = 0.5f;
    float friction = 0.5f;
    float pressure = 1.0f;
    float tearFactor = 1.5f;
    float collisionResponseCoefficient = 0.2f;
    float attachmentResponseCoefficient = 0.2f;
    float attachmentTearFactor = 1.5f;
    uint32_t solverIterations = 5;
    Vec3 externalAcceleration;
    float wakeUpCounter = 0.4f;
    float sleepLinearVelocity = -1.0f; // negative: never falls asleep by itself
    uint16_t collisionGroup = 0;
    uint32_t flags = kClothGravity;
    ClothReceiveBuffers meshData;
    void* userData = nullptr;

    // A mesh, finite pose, positive density and thickness, stiffnesses in (0, 1] (bending [0, 1]), a
    // tear factor above 1 for tearable cloth.
    bool isValid() const;
};

class Cloth
{
public:
    Scene& getScene() const { return *m_Scene; }
    ClothMesh* getClothMesh() const { return m_Mesh; }
    void* userData = nullptr;

    uint32_t getFlags() const { return m_Flags; }
    void setFlags(uint32_t flags);
    // Stiffnesses and coefficients outside their ranges are refused (reported) and the old value kept.
    void setBendingStiffness(float value);
    float getBendingStiffness() const { return m_Bending; }
    void setStretchingStiffness(float value);
    float getStretchingStiffness() const { return m_Stretching; }
    void setDampingCoefficient(float value);
    float getDampingCoefficient() const { return m_Damping; }
    void setThickness(float value);
    float getThickness() const { return m_Thickness; }
    void setSelfCollisionThickness(float value) { m_SelfThickness = value; }
    float getSelfCollisionThickness() const { return m_SelfThickness; }
    void setFriction(float value);
    float getFriction() const { return m_Friction; }
    void setPressure(float value);
    float getPressure() const { return m_Pressure; }
    void setTearFactor(float value);
    float getTearFactor() const { return m_TearFactor; }
    void setCollisionResponseCoefficient(float value);
    float getCollisionResponseCoefficient() const { return m_CollisionResponse; }
    void setAttachmentResponseCoefficient(float value);
    float getAttachmentResponseCoefficient() const { return m_AttachmentResponse; }
    void setAttachmentTearFactor(float value);
    float getAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    float getDensity() const { return m_Density; }
    uint16_t getGroup() const { return m_Group; }
    void setGroup(uint16_t group) { m_Group = group; }

    // Added to gravity for the next steps (the scene scales it with gravity in the cloth pool).
    void setExternalAcceleration(const Vec3& acceleration);
    Vec3 getExternalAcceleration() const { return m_ExternalAcceleration; }
    uint32_t getNumberOfParticles() const;

    bool isSleeping() const { return m_Sleeping; }
    void putToSleep();
    // Awake for at least wakeCounter seconds before it may fall asleep by itself.
    void wakeUp(float wakeCounter);

    // Anchors the particles inside the shape's world volume to it, as they are now; 0 when none is inside.
    uint32_t attachToShape(const Shape& shape, uint32_t attachmentFlags);
    // Lets go of every particle held by the shape (when it leaves the scene, too).
    void detachFromShape(const Shape& shape);
    uint32_t getNbAttachments() const { return m_AttachmentCount; }

    void setReceiveBuffers(const ClothReceiveBuffers& buffers);

    // Constraints held to after every step, one entry per particle read with the given byte stride. Positions
    // and coefficients both set switch them on; without normals the bias and collision spheres act along none.
    void setConstrainPositions(const void* positions, uint32_t stride);
    void setConstrainNormals(const void* normals, uint32_t stride);
    void setConstrainCoefficients(const void* coefficients, uint32_t stride);
    // Moves every particle to the given positions, at rest.
    void setPositions(const void* positions, uint32_t stride);
    const Vec3* getConstrainPositions() const { return m_ConstrainPositions; }
    const ClothConstrainCoefficients* getConstrainCoefficients() const { return m_Coefficients; }
    btSoftBody* GetBulletBody() const { return m_Body; }

private:
    friend class Scene;
    template <class T, class... Args>
    friend T* New(Args&&... args);
    template <class T>
    friend void Delete(T* object);
    Cloth(Scene& scene, const ClothDesc& desc, btSoftBody* body);
    ~Cloth();
    void ApplyMaterial();
    void ApplyCollisionFlags();
    // Before a step: accelerations, followed shapes. After it: sleep, receive buffers.
    void PrepareStep(float elapsed, const Vec3& gravity);
    void FinishStep(float elapsed);
    void WriteReceiveBuffers();
    // Two-way cloth: a kinematic copy of its triangles that rigid bodies rest on (a particle alone is too
    // light to stop a body), moved after every step.
    void UpdateCollisionProxy(bool wanted);
    void MoveCollisionProxy();
    // Tearable cloth: a link stretched past the tear factor splits one of its particles, while the receive
    // buffers have room.
    void Tear();
    // Tearable attachments let go of a particle whose links pull past the attachment tear factor.
    void TearAttachments();
    // Lets go of the attachments whose shape was cleared.
    void DropMarkedAttachments();
    bool SplitParticle(int particle, int other);
    void ApplyConstraints();
    // Copies one entry per particle into the buffer (made on first use).
    template <class T>
    void CopyPerParticle(T*& buffer, const void* source, uint32_t stride);
    bool Report(const char* message) const;

    struct Attachment
    {
        const Shape* shape;
        int32_t node;
        Vec3 local; // the particle in the shape's frame
        bool twoWay;
        bool tearable;
    };

    Scene* m_Scene;
    ClothMesh* m_Mesh;
    btSoftBody* m_Body;
    uint32_t m_Flags;
    float m_Bending, m_Stretching, m_Damping, m_Thickness, m_SelfThickness, m_Friction, m_Pressure, m_TearFactor,
        m_CollisionResponse, m_AttachmentResponse, m_AttachmentTearFactor, m_Density;
    uint16_t m_Group;
    Vec3 m_ExternalAcceleration;
    float m_SleepVelocity;
    float m_WakeCounter;
    bool m_Sleeping;
    ClothReceiveBuffers m_Buffers;
    Attachment* m_Attachments;
    uint32_t m_AttachmentCount;
    uint32_t m_AttachmentCapacity;
    float* m_InverseMasses; // each particle's own, restored when an attachment lets go
    uint16_t* m_Parents;    // the particle each one was split from (itself when never split)
    bool m_TearRefusalReported;
    float* m_ProxyPoints;
    uint16_t* m_ProxyTriangles;
    btTriangleIndexVertexArray* m_ProxyArrays;
    btBvhTriangleMeshShape* m_ProxyShape;
    btRigidBody* m_Proxy;
    Vec3* m_ConstrainPositions;
    Vec3* m_ConstrainNormals;
    ClothConstrainCoefficients* m_Coefficients;
};
} // namespace physics
