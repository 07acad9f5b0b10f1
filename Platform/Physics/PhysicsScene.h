#pragma once
// A scene over a Bullet soft-rigid dynamics world with a Dbvt broadphase: gravity, variable steps, the
// 32 x 32 shape-group collision flags, actor-group report flags, materials by index (0 is the default),
// actors, joints, cloths, counts, report objects and ray queries. After each step it reports trigger overlaps,
// contacts and broken joints to the report objects.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "Platform/Physics/PhysicsJointDesc.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Platform/Physics/PhysicsTypes.h"

class btDiscreteDynamicsWorld;
class btCollisionShape;

namespace physics
{
struct SceneWorld;
class Joint;
class SceneReports;
class Cloth;
struct ClothDesc;

class Material
{
public:
    uint16_t getMaterialIndex() const { return m_Index; }
    // A description the layer refuses (MaterialDesc::IsValid) is reported and changes nothing.
    void loadFromDesc(const MaterialDesc& desc);
    void saveToDesc(MaterialDesc& desc) const { desc = m_Desc; }
    void setDirOfAnisotropy(const Vec3& direction) { m_Desc.dirOfAnisotropy = direction; }
    void setFlags(uint32_t flags) { m_Desc.flags = flags; }
    uint32_t getFlags() const { return m_Desc.flags; }
    const MaterialDesc& GetDesc() const { return m_Desc; }

private:
    friend class Scene;
    template <class T, class... Args>
    friend T* New(Args&&... args);
    template <class T>
    friend void Delete(T* object);
    Material(Scene& scene, uint16_t index, const MaterialDesc& desc) : m_Scene(&scene), m_Index(index), m_Desc(desc) {}
    Scene* m_Scene;
    uint16_t m_Index;
    MaterialDesc m_Desc;
};

class Scene
{
public:
    SDK& getSDK() const { return *m_SDK; }

    void setGravity(const Vec3& gravity); // a non-finite gravity is refused (reported)
    Vec3 getGravity() const { return m_Gravity; }
    void setTiming(float maxTimestep, int32_t maxIterations);

    // One variable step of exactly the elapsed time; 0 runs collision detection alone. The other three
    // complete the step's protocol and have nothing left to do here.
    void simulate(float elapsedTime);
    void flushStream() {}
    bool fetchResults() { return true; }
    void flushCaches() {}

    void setGroupCollisionFlag(uint16_t group1, uint16_t group2, bool enable);
    bool getGroupCollisionFlag(uint16_t group1, uint16_t group2) const;
    void setActorGroupPairFlags(uint16_t group1, uint16_t group2, uint32_t flags);
    uint32_t getActorGroupPairFlags(uint16_t group1, uint16_t group2) const;

    // Index 0 always exists. Null (reported) for a refused description or when indices run out.
    Material* createMaterial(const MaterialDesc& desc);
    void releaseMaterial(Material& material);
    Material* getMaterialFromIndex(uint16_t index) const;
    int32_t getNbMaterials() const;

    // Null (reported) for an invalid shape description.
    Actor* createActor(const ActorDesc& desc);
    void releaseActor(Actor& actor);
    int32_t getNbActors() const { return m_ActorCount; }
    int32_t getNbStaticShapes() const;
    int32_t getNbDynamicShapes() const;
    // Null (reported) for a refused description or one without a dynamic actor.
    Joint* createJoint(const RevoluteJointDesc& desc);
    Joint* createJoint(const D6JointDesc& desc);
    Joint* createJoint(const DistanceJointDesc& desc);
    void releaseJoint(Joint& joint);
    int32_t getNbJoints() const { return m_JointCount; }
    // Null (reported) for a refused description; the mesh stays the caller's.
    Cloth* createCloth(const ClothDesc& desc);
    void releaseCloth(Cloth& cloth);
    int32_t getNbCloths() const { return m_ClothCount; }
    Cloth** getCloths() const { return m_Cloths; }

    void setUserTriggerReport(TriggerReport* report) { m_TriggerReport = report; }
    TriggerReport* getUserTriggerReport() const { return m_TriggerReport; }
    void setUserContactReport(ContactReport* report) { m_ContactReport = report; }
    ContactReport* getUserContactReport() const { return m_ContactReport; }
    void setUserNotify(UserNotify* notify) { m_Notify = notify; }
    UserNotify* getUserNotify() const { return m_Notify; }

    // Ray queries over shapes whose group bit is set in groups and that take part in ray casts. The
    // direction must be unit length; a maximum distance that is not positive is reported and hits
    // nothing; a non-finite ray hits nothing. A ray longer than the scene ends at the scene's bounds.
    bool raycastAnyShape(const Vec3& origin, const Vec3& direction, uint32_t groups, float maxDistance) const;
    Shape* raycastClosestShape(const Vec3& origin, const Vec3& direction, uint32_t groups, RaycastHit& hit,
                               float maxDistance) const;
    // Hits in the order the broadphase meets the actors; the number reported.
    uint32_t raycastAllShapes(const Vec3& origin, const Vec3& direction, RaycastReport& report, uint32_t groups,
                              float maxDistance) const;

    // The shapes whose world bounds overlap the box, group bit set in groups, static actors only when asked; at most
    // capacity of them are written; the number written.
    uint32_t overlapAABBShapes(const Vec3& min, const Vec3& max, bool staticOnly, uint32_t groups, Shape** shapes,
                               uint32_t capacity) const;

    // The world with every moved actor's broadphase box brought up to date first, so that whatever reads or
    // steps it sees the poses as they stand.
    btDiscreteDynamicsWorld* GetBulletWorld() const;
    // The distance cells the cloths' collisions keep cached, for checks.
    int32_t ClothDistanceCellCount() const;
    // Sleep thresholds and solver iterations from the SDK parameters and the bodies.
    void NoteSolverIterations(int32_t count);
    // Mass of a body for the solver: bodies of one scene share its iteration count.

private:
    friend class SDK;
    template <class T, class... Args>
    friend T* New(Args&&... args);
    template <class T>
    friend void Delete(T* object);
    friend class Actor;
    friend class Shape;
    friend class SceneReports;
    Scene(SDK& sdk, const SceneDesc& desc);
    ~Scene();
    void ApplyParameters();
    Joint* AddJoint(Joint* joint);
    void ForgetShape(const Shape& shape);
    // Drops the cloth's cached distance cells of a Bullet shape about to be freed: they are keyed by its address,
    // which a later shape may take.
    void ForgetShapeDistances(btCollisionShape* shape);
    // Pose writes only note the actor; its broadphase box is brought up to date once, before the next query or
    // step, the actors in the order they first moved. Queries may run on several threads at once (particle
    // collision jobs): the first brings the boxes up to date under the lock, the others wait for it.
    void NoteMovedActor(Actor& actor);
    void ForgetMovedActor(Actor& actor);
    void UpdateMovedBounds() const;
    // After a step: joints over their break limits break, and the notify object hears of each.
    void BreakJoints();
    // Before a step: every wheel pushes its body.
    void StepWheels(float elapsedTime);
    // After a step: every body's angular speed limit (none when the limit is not positive).
    void ClampAngularVelocities(float maxAngularVelocity);
    template <class Visit>
    void VisitRayCandidates(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t groups,
                            Visit visit) const;

    SDK* m_SDK;
    SceneWorld* m_World;
    Vec3 m_Gravity;
    uint32_t m_GroupCollision[kGroupCount];
    uint32_t m_ActorGroupPairs[kActorGroupCount + 1][kActorGroupCount + 1];
    Material** m_Materials;
    int32_t m_MaterialCapacity;
    Actor** m_Actors;
    int32_t m_ActorCount;
    int32_t m_ActorCapacity;
    int32_t m_SolverIterations;
    TriggerReport* m_TriggerReport;
    ContactReport* m_ContactReport;
    UserNotify* m_Notify;
    SceneReports* m_Reports;
    Joint** m_Joints;
    int32_t m_JointCount;
    int32_t m_JointCapacity;
    Cloth** m_Cloths;
    int32_t m_ClothCount;
    int32_t m_ClothCapacity;
    Actor** m_MovedActors = nullptr;
    mutable std::atomic<int32_t> m_MovedCount{0};
    int32_t m_MovedCapacity = 0;
    mutable std::mutex m_MovedLock;
    // What the per-step walks over every actor look for, counted as it changes, so that a step walks only when
    // there is something to find.
    int32_t m_PendingKinematicTargets = 0;
    int32_t m_TriggerShapeCount = 0;
    int32_t m_WheelShapeCount = 0;
    // The sleep thresholds last given to every body; a body joining the world takes the current ones itself.
    float m_AppliedSleepLinear = -1.0f;
    float m_AppliedSleepAngular = -1.0f;
};
} // namespace physics
