#pragma once
// Values the physics layer exchanges with the engine: vectors, poses, descriptions of shapes, bodies,
// actors and materials, ray hits and the report interfaces a scene calls. No Bullet header is needed
// to use them.
#include <cstdint>

namespace physics
{
class Actor;
class Shape;
class CCDSkeleton;
class TriangleMesh;
class ConvexMesh;
class HeightField;

struct Vec3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct Quat
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

// A rigid pose: rotation, then translation.
struct Pose
{
    Quat q;
    Vec3 p;
};

bool IsFinite(const Vec3& v);
bool IsFinite(const Quat& q);
bool IsFinite(const Pose& pose);

enum ShapeType : int32_t
{
    kBoxShape = 0,
    kCapsuleShape = 1,
    kSphereShape = 2,
    kConvexShape = 3,       // over a kit convex mesh
    kTriangleMeshShape = 4, // over a kit triangle mesh
    kHeightFieldShape = 5,  // over a kit height field; static actors only
    kWheelShape = 6,        // a ray-cast wheel on a body: it meets nothing itself
};

// Mesh-shape flags: kept on the shape and answered back.
enum MeshShapeFlags : uint32_t
{
    kSmoothSphereCollisions = 1,
};

// Capsule flags.
enum CapsuleFlags : uint32_t
{
    kSweptShape = 1, // the capsule is a swept ray: kept, and answered back
};

// Shape flags as the engine passes them.
enum ShapeFlags : uint32_t
{
    kTriggerOnEnter = 1,
    kTriggerOnLeave = 2,
    kTriggerOnStay = 4,
    kTriggerFlags = 7,
    kDisableRaycasting = 0x40,
    kDynamicDynamicCCD = 0x2000,
};

// Body flags as the engine passes them.
enum BodyFlags : uint32_t
{
    kDisableGravity = 1,
    kFreezeFlags = 0x7E,
    kKinematic = 128,
};

enum
{
    kGroupCount = 32,
    kActorGroupCount = 3,
};

// Contact-report bits of actor-group pairs.
enum ContactPairFlags : uint32_t
{
    kNotifyOnStartTouch = 2,
    kNotifyOnEndTouch = 4,
    kNotifyOnTouch = 8,
};

// Material flags.
enum MaterialFlags : uint32_t
{
    kAnisotropic = 1,
};

struct WheelShapeDesc;

struct ShapeDesc
{
    ShapeType type = kBoxShape;
    Vec3 dimensions;       // box half extents
    float radius = 1.0f;   // capsule or sphere radius
    float height = 1.0f;   // capsule cylinder length, between the cap centres
    uint32_t capsuleFlags = 0;
    // Mesh shapes: the kit mesh of the shape's kind (not owned; it outlives the shape) and its flags.
    TriangleMesh* triangleMesh = nullptr;
    ConvexMesh* convexMesh = nullptr;
    uint32_t meshFlags = 0;
    // Height-field shapes: the field (not owned; it outlives the shape), the world size of one height unit, of
    // one row step (along x) and one column step (along z), the hole material (kept, no holes are made) and the
    // bits above the samples' seven material bits. Sample (0, 0) sits at the shape's origin.
    HeightField* heightField = nullptr;
    float heightScale = 1.0f;
    float rowScale = 1.0f;
    float columnScale = 1.0f;
    uint16_t holeMaterial = 0;
    uint16_t materialIndexHighBits = 0;
    Pose localPose;
    uint32_t flags = 0;
    uint16_t group = 0;
    uint16_t materialIndex = 0;
    CCDSkeleton* ccdSkeleton = nullptr;
    void* userData = nullptr;
    // Wheel shapes: their suspension and tyres (radius above); copied.
    const WheelShapeDesc* wheel = nullptr;

    // Finite, non-negative dimensions (a positive capsule or sphere radius, a mesh for a mesh shape), a finite pose
    // with a unit rotation and a group below 32.
    bool IsValid() const;
};

struct BodyDesc
{
    Pose massLocalPose;
    float mass = 0.0f;
    Vec3 massSpaceInertia;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    uint32_t flags = 0;
    Vec3 linearVelocity;
    Vec3 angularVelocity;
    int32_t solverIterationCount = 6;
    // Kept as given; the layer's bodies take their sleeping and speed limits from the SDK parameters.
    float wakeUpCounter = 0.0f;
    float maxAngularVelocity = -1.0f;
    float CCDMotionThreshold = 0.0f;
    float sleepLinearVelocity = -1.0f;
    float sleepAngularVelocity = -1.0f;
    float sleepEnergyThreshold = -1.0f;
    float sleepDamping = 0.0f;
    float contactReportThreshold = 0.0f;

    // Finite, non-negative mass, inertia and damping, finite velocities.
    bool IsValid() const;
};

// The kit's byte stream (cooked meshes are written to and read from one). Values in the machine's byte order.
class Stream
{
public:
    virtual uint8_t readByte() const = 0;
    virtual uint16_t readWord() const = 0;
    virtual uint32_t readDword() const = 0;
    virtual float readFloat() const = 0;
    virtual double readDouble() const = 0;
    virtual void readBuffer(void* buffer, uint32_t size) const = 0;
    virtual Stream& storeByte(uint8_t value) = 0;
    virtual Stream& storeWord(uint16_t value) = 0;
    virtual Stream& storeDword(uint32_t value) = 0;
    virtual Stream& storeFloat(float value) = 0;
    virtual Stream& storeDouble(double value) = 0;
    virtual Stream& storeBuffer(const void* buffer, uint32_t size) = 0;
    // Bytes a reader can still take; a reader checks counts against it before allocating.
    virtual uint64_t bytesLeft() const = 0;
    virtual ~Stream() = default;
};

// Mesh descriptions handed to cooking.
enum MeshFlags : uint32_t
{
    kFlipNormals = 1,
    k16BitIndices = 2,
    kComputeConvex = 4,
};

struct TriangleMeshDesc
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 12;
    uint32_t triangleStrideBytes = 6;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
    uint32_t materialIndexStride = 0;
    const void* materialIndices = nullptr;
    uint32_t heightFieldVerticalAxis = 255; // none
    float heightFieldVerticalExtent = 0.0f;
    const void* pmap = nullptr;
    float convexEdgeThreshold = 0.001f;
};

struct ConvexMeshDesc
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 12;
    uint32_t triangleStrideBytes = 0;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
};

struct ActorDesc
{
    Pose globalPose;
    const BodyDesc* body = nullptr; // null: a static actor
    const ShapeDesc* shapes = nullptr;
    int32_t shapeCount = 0;
    uint16_t group = 0;
    void* userData = nullptr;
};

// Combine codes: 0 average, 1 minimum, 2 product, 3 maximum; two materials combine with the larger code.
struct MaterialDesc
{
    float dynamicFriction = 0.0f;
    float staticFriction = 0.0f;
    float restitution = 0.0f;
    float dynamicFrictionV = 0.0f;
    float staticFrictionV = 0.0f;
    Vec3 dirOfAnisotropy;
    uint32_t flags = 0;
    int32_t frictionCombineMode = 0;
    int32_t restitutionCombineMode = 0;

    // Finite, non-negative frictions, restitution in [0, 1], combine codes 0 to 3.
    bool IsValid() const;
};

struct RaycastHit
{
    Shape* shape = nullptr;
    Vec3 worldImpact;
    Vec3 worldNormal;
    uint32_t faceID = 0;
    float distance = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    // The material at the hit: the shape's, or for a height field the one of the hit triangle.
    uint16_t materialIndex = 0;
};

// Receives every hit of an all-shapes query; returning false ends the query.
class RaycastReport
{
public:
    virtual bool onHit(const RaycastHit& hit) = 0;
    virtual ~RaycastReport() = default;
};

// Report interfaces a scene calls from inside its step. A trigger's status is one of the trigger flags
// (kTriggerOnEnter, kTriggerOnLeave, kTriggerOnStay).
class TriggerReport
{
public:
    virtual void onTrigger(Shape& triggerShape, Shape& otherShape, uint32_t status) = 0;
    virtual ~TriggerReport() = default;
};

// The contact stream of one actor pair: its shape pairs, each with patches of points that share a normal.
// Normals point from actor 1 towards actor 0. A shape the pair no longer has is marked deleted (and null).
struct ContactStreamPoint
{
    Vec3 position;
    float separation = 0.0f;
};

struct ContactStreamPatch
{
    Vec3 normal;
    int32_t firstPoint = 0;
    int32_t pointCount = 0;
};

struct ContactStreamShapePair
{
    Shape* shapes[2] = {nullptr, nullptr};
    bool deleted[2] = {false, false};
    int32_t firstPatch = 0;
    int32_t patchCount = 0;
};

struct ContactPair
{
    Actor* actors[2] = {nullptr, nullptr};
    // The step's impulses divided by its length; zero for a pair that stopped touching.
    Vec3 sumNormalForce;
    Vec3 sumFrictionForce;
    const ContactStreamShapePair* shapePairs = nullptr;
    int32_t shapePairCount = 0;
    const ContactStreamPatch* patches = nullptr;
    const ContactStreamPoint* points = nullptr;
};

class ContactReport
{
public:
    virtual void onContactNotify(ContactPair& pair, uint32_t events) = 0;
    virtual ~ContactReport() = default;
};

class UserNotify
{
public:
    // joint is the broken physics::Joint; true asks the scene to release it.
    virtual bool onJointBreak(float breakingImpulse, void* joint) = 0;
    virtual void onWake(Actor** actors, uint32_t count) = 0;
    virtual void onSleep(Actor** actors, uint32_t count) = 0;
    virtual ~UserNotify() = default;
};
} // namespace physics
