#pragma once
// Actors and their shapes. A static actor is a Bullet collision object, a dynamic or kinematic one a
// Bullet rigid body; either carries a compound of its shapes. The actor's pose is the engine's: Bullet's
// body frame sits at the centre of mass, and every pose read or written is converted through that offset.
#include <cstdint>

#include "Platform/Physics/PhysicsTypes.h"

class btCollisionObject;
class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace physics
{
class Scene;
class WheelShape;

class Shape
{
public:
    ShapeType getType() const { return m_Type; }
    Actor& getActor() const { return *m_Actor; }

    void* userData = nullptr;

    uint16_t getGroup() const { return m_Group; }
    void setGroup(uint16_t group);
    uint32_t getFlags() const { return m_Flags; }
    void setFlag(uint32_t flag, bool value);
    bool isTrigger() const { return (m_Flags & kTriggerFlags) != 0; }

    // Relative to the actor. A non-finite pose is refused (reported) and the old one kept.
    Pose getLocalPose() const { return m_LocalPose; }
    void setLocalPose(const Pose& pose);
    Pose getGlobalPose() const;
    void setGlobalPose(const Pose& pose);

    uint16_t getMaterial() const { return m_Material; }
    void setMaterial(uint16_t index) { m_Material = index; }
    CCDSkeleton* getCCDSkeleton() const { return m_Skeleton; }
    void setCCDSkeleton(CCDSkeleton* skeleton);

    // World-space bounds.
    void getWorldBounds(Vec3& min, Vec3& max) const;
    // This shape alone; maxDistance as given (it must be positive and finite).
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const;

    // Box half extents; capsule or sphere radius and capsule cylinder length. Invalid values are refused
    // (reported).
    Vec3 getDimensions() const { return m_Dimensions; }
    void setDimensions(const Vec3& halfExtents);
    float getRadius() const { return m_Radius; }
    void setRadius(float radius);
    float getHeight() const { return m_Height; }
    void setHeight(float height);
    uint32_t getCapsuleFlags() const { return m_CapsuleFlags; }
    // Mesh shapes: their kit mesh (null for other kinds) and mesh flags.
    TriangleMesh* getTriangleMesh() const { return m_TriangleMesh; }
    ConvexMesh* getConvexMesh() const { return m_ConvexMesh; }
    uint32_t getMeshFlags() const { return m_MeshFlags; }
    bool isMeshShape() const { return m_Type == kConvexShape || m_Type == kTriangleMeshShape; }
    // Height-field shapes: their field (null for other kinds), scales and material bits.
    HeightField* getHeightField() const { return m_HeightField; }
    float getHeightScale() const { return m_HeightScale; }
    float getRowScale() const { return m_RowScale; }
    float getColumnScale() const { return m_ColumnScale; }
    uint16_t getHoleMaterial() const { return m_HoleMaterial; }
    uint16_t getMaterialIndexHighBits() const { return m_MaterialIndexHighBits; }

    // Wheel shapes: their suspension and tyres (null for other kinds).
    WheelShape* getWheel() const { return m_Wheel; }

    btCollisionShape* GetBulletShape() const { return m_Shape; }

private:
    friend class Actor;
    template <class T, class... Args>
    friend T* New(Args&&... args);
    template <class T>
    friend void Delete(T* object);
    Shape(Actor& actor, const ShapeDesc& desc);
    ~Shape();
    void RebuildBulletShape();

    Actor* m_Actor;
    btCollisionShape* m_Shape;
    ShapeType m_Type;
    Vec3 m_Dimensions;
    float m_Radius;
    float m_Height;
    uint32_t m_CapsuleFlags;
    TriangleMesh* m_TriangleMesh;
    ConvexMesh* m_ConvexMesh;
    uint32_t m_MeshFlags;
    HeightField* m_HeightField;
    float m_HeightScale;
    float m_RowScale;
    float m_ColumnScale;
    uint16_t m_HoleMaterial;
    uint16_t m_MaterialIndexHighBits;
    Pose m_BulletOffset; // where the Bullet shape's frame lies in the shape's (Bullet centres height fields)
    Pose m_LocalPose;
    uint32_t m_Flags;
    uint16_t m_Group;
    uint16_t m_Material;
    CCDSkeleton* m_Skeleton;
    WheelShape* m_Wheel;
};

class Actor
{
public:
    void* userData = nullptr;

    Scene& getScene() const { return *m_Scene; }
    bool isDynamic() const { return m_Body != nullptr; }

    // Shapes.
    Shape* createShape(const ShapeDesc& desc); // null (reported) for an invalid description
    void releaseShape(Shape& shape);
    int32_t getNbShapes() const { return m_ShapeCount; }
    Shape* const* getShapes() const { return m_Shapes; }

    uint16_t getGroup() const { return m_Group; }
    void setGroup(uint16_t group) { m_Group = group; }

    // Pose of the actor frame. Non-finite poses are refused (reported).
    Pose getGlobalPose() const;
    void setGlobalPose(const Pose& pose);
    void setGlobalPosition(const Vec3& position);
    void setGlobalOrientation(const Quat& rotation);
    // A row-major 3 x 3 rotation matrix.
    void setGlobalOrientationMatrix(const float* rows);
    // Kinematic targets: the next step carries the body there (with the velocity that takes it there). The
    // position and the orientation are targets of their own, so a move and a turn before one step both arrive.
    // A body that is not kinematic is placed there at once.
    void moveGlobalPose(const Pose& pose);
    void moveGlobalPosition(const Vec3& position);
    void moveGlobalOrientation(const Quat& rotation);
    void moveGlobalOrientationMatrix(const float* rows);
    // The pose the pending targets make (the current pose where none is pending); false when none is.
    bool getKinematicTarget(Pose& target) const;

    // Bodies only; a static actor answers zero and ignores the setters.
    Vec3 getLinearVelocity() const;
    void setLinearVelocity(const Vec3& velocity);
    Vec3 getAngularVelocity() const;
    void setAngularVelocity(const Vec3& velocity);
    // Mode 0 force, 1 impulse, 2 velocity change, 5 acceleration.
    void addForce(const Vec3& force, int32_t mode, bool wake);
    void addLocalForce(const Vec3& force, int32_t mode, bool wake);
    void addTorque(const Vec3& torque, int32_t mode, bool wake);
    void addLocalTorque(const Vec3& torque, int32_t mode, bool wake);
    bool isSleeping() const;
    // The counter is the kit's steps-before-sleep; the layer's bodies sleep by Bullet's own timer.
    void wakeUp(float wakeCounterValue = 0.4f);
    void putToSleep();
    void raiseBodyFlag(uint32_t flag);
    void clearBodyFlag(uint32_t flag);
    bool readBodyFlag(uint32_t flag) const { return (m_BodyFlags & flag) != 0; }
    void setLinearDamping(float damping);
    void setAngularDamping(float damping);
    float getMass() const { return m_Mass; }
    void setMass(float mass);
    void setCMassOffsetLocalPosition(const Vec3& position);
    void setMassSpaceInertiaTensor(const Vec3& inertia);
    Vec3 getCMassLocalPosition() const { return m_CMassLocal.p; }
    // Centre of mass and inertia from the solid (non-trigger) shapes, weighted by volume, scaled to the
    // total mass (density 0 and a positive total mass). False when no shape counts.
    bool updateMassFromShapes(float density, float totalMass);
    void saveBodyToDesc(BodyDesc& desc) const;
    int32_t getSolverIterationCount() const { return m_SolverIterations; }

    btCollisionObject* GetBulletObject() const { return m_Object; }
    // Before a step: moves a kinematic body's frame to its pending targets.
    void ApplyKinematicTarget();
    // The scene's sleep thresholds.
    void ApplySleepThresholds(float linear, float angular);

private:
    friend class Scene;
    friend class Shape;
    friend class Joint;
    template <class T, class... Args>
    friend T* New(Args&&... args);
    template <class T>
    friend void Delete(T* object);
    Actor(Scene& scene, const ActorDesc& desc);
    ~Actor();
    void UpdateWorldMembership();
    void ApplyMassProperties();
    void ApplyCMass(const Pose& newCMass);
    void UpdateChildTransform(Shape& shape);
    int32_t IndexOfShape(const Shape& shape) const;
    void ApplyCCD();
    // Counts the actor in its scene's pending kinematic targets when it had none.
    void NotePendingTarget();
    // A pose change: the broadphase box follows before the scene's next query or step.
    void NoteBoundsMoved();

    Scene* m_Scene;
    btCollisionObject* m_Object;
    btRigidBody* m_Body; // null for static actors
    btCompoundShape* m_Compound;
    Shape** m_Shapes;
    int32_t m_ShapeCount;
    int32_t m_ShapeCapacity;
    Pose m_CMassLocal; // the centre-of-mass frame in the actor frame
    // Its inverse, made at the first request after each change (poses are read every step).
    mutable Pose m_CMassInverse;
    mutable bool m_CMassInverseValid = false;
    const Pose& CMassInverse() const;
    uint32_t m_BodyFlags;
    float m_Mass;
    Vec3 m_Inertia;
    int32_t m_SolverIterations;
    uint16_t m_Group;
    bool m_InWorld;
    bool m_BoundsMoved = false;
    bool m_HasTargetPosition = false;
    bool m_HasTargetRotation = false;
    Vec3 m_TargetPosition;
    Quat m_TargetRotation;
};
} // namespace physics
