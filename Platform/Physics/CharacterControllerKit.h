#pragma once
// Capsule character controllers over a scene: kinematic capsules moved by explicit displacements. A move
// sweeps the capsule through the scene (up by the step offset, along the displacement sliding on walls,
// then down again), refuses to stand on slopes steeper than the limit, and reports each shape it touched
// to the controller's hit report during the move. Each controller owns a static actor with one capsule
// shape standing upright along Y; the actor carries no user data of its own.
#include <cstdint>

#include "Platform/Physics/PhysicsSDK.h"
#include "Platform/Physics/PhysicsTypes.h"

class btVector3;

namespace physics
{
class Scene;
class CapsuleController;
class ControllerManager;

// Bits of a move's result.
enum ControllerFlags : uint32_t
{
    kCollisionSides = 1,
    kCollisionUp = 2,
    kCollisionDown = 4,
};

struct ExtendedVec3
{
    double x = 0.0, y = 0.0, z = 0.0;
};

struct ControllerShapeHit
{
    CapsuleController* controller = nullptr;
    Shape* shape = nullptr;
    ExtendedVec3 worldPos;
    Vec3 worldNormal;
    Vec3 dir;     // unit direction of the sweep that touched the shape
    float length = 0.0f; // length of the whole move
};

struct ControllersHit
{
    CapsuleController* controller = nullptr;
    CapsuleController* other = nullptr;
};

enum ControllerAction : int32_t
{
    kActionNone = 0,
    kActionPush = 1,
};

class UserControllerHitReport
{
public:
    virtual ControllerAction onShapeHit(const ControllerShapeHit& hit) = 0;
    virtual ControllerAction onControllerHit(const ControllersHit& hit) = 0;
    virtual ~UserControllerHitReport() = default;
};

struct CapsuleControllerDesc
{
    ExtendedVec3 position;
    int32_t upDirection = 1;    // Y
    float slopeLimit = 0.707f;  // cosine of the steepest slope to stand on; 0 accepts every slope
    float skinWidth = 0.1f;
    float stepOffset = 0.5f;
    UserControllerHitReport* callback = nullptr;
    int32_t interactionFlag = 2;
    void* userData = nullptr;
    float radius = 0.5f;
    float height = 1.0f;        // cylinder length between the cap centres
    int32_t climbingMode = 1;   // constrained: a step is climbed only up to the step offset

    // Non-negative slope limit, step offset and skin width; positive finite radius and height; a finite position.
    bool isValid() const;
};

class CapsuleController
{
public:
    // Moves by the displacement against shapes whose group bit is in activeGroups; the result's flags.
    // Displacements shorter than minDistance move nothing.
    uint32_t move(const Vec3& displacement, uint32_t activeGroups, float minDistance, float sharpness = 1.0f);
    const ExtendedVec3& getPosition() const { return m_Position; }
    const ExtendedVec3& getFilteredPosition() const { return m_Position; }
    // False for a non-finite position.
    bool setPosition(const ExtendedVec3& position);
    bool setRadius(float radius);
    bool setHeight(float height);
    float getRadius() const { return m_Radius; }
    float getHeight() const { return m_Height; }
    float getSlopeLimit() const { return m_Desc.slopeLimit; }
    float getStepOffset() const { return m_Desc.stepOffset; }
    // Whether other shapes collide with the controller's actor.
    void setCollision(bool enabled);
    bool getCollision() const { return m_Collision; }
    // Drops cached geometry; the sweeps here query the scene afresh every move.
    void reportSceneChanged() {}
    Actor* getActor() const { return m_Actor; }
    void* getUserData() const { return m_Desc.userData; }

private:
    friend class ControllerManager;
    CapsuleController(ControllerManager& manager, Scene& scene, Actor& actor, const CapsuleControllerDesc& desc);
    // Sweeps from the position towards target; moves as far as allowed, keeping the skin width clear.
    struct MoveState;
    bool SweepTo(const ExtendedVec3& target, MoveState& state, Vec3& hitNormal);
    // One report per shape touched within a move.
    void Report(Shape* shape, const ExtendedVec3& point, const Vec3& normal, const Vec3& direction, MoveState& state);
    void Slide(const ExtendedVec3& target, MoveState& state);
    // Whether the surface at a contact, just inside it towards the centre, is over the slope limit.
    bool SurfaceAtContactIsSteep(const btVector3& contact) const;
    void ApplyPose();

    ControllerManager* m_Manager;
    Scene* m_Scene;
    Actor* m_Actor;
    CapsuleControllerDesc m_Desc;
    ExtendedVec3 m_Position;
    float m_Radius;
    float m_Height;
    bool m_Collision = true;
};

class ControllerManager
{
public:
    // Null when no allocator is given.
    static ControllerManager* create(Allocator* allocator);
    static void release(ControllerManager* manager);

    // Null for a refused description or a scene that refuses the actor.
    CapsuleController* createController(Scene& scene, const CapsuleControllerDesc& desc);
    void releaseController(CapsuleController& controller);
    int32_t getNbControllers() const { return m_Count; }
    // Whether an actor belongs to one of this manager's controllers.
    bool isControllerActor(const Actor* actor) const;

private:
    explicit ControllerManager(Allocator& allocator) : m_Allocator(&allocator) {}
    Allocator* m_Allocator;
    CapsuleController** m_Controllers = nullptr;
    int32_t m_Count = 0;
    int32_t m_Capacity = 0;
};

} // namespace physics
