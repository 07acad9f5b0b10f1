#include "Platform/Physics/CharacterControllerKit.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <cmath>
#include <cstring>
#include <new>

#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"

namespace physics
{
namespace
{
constexpr int32_t kMaxSlideIterations = 4;
constexpr int32_t kMaxReportedShapes = 16;
constexpr float kMinSweepLength = 1e-6f;
constexpr float kContactGap = 1e-3f;

bool IsFiniteNumber(double value) { return std::isfinite(value); }

bool IsFiniteExtended(const ExtendedVec3& v) { return IsFiniteNumber(v.x) && IsFiniteNumber(v.y) && IsFiniteNumber(v.z); }

btVector3 ToBullet(const ExtendedVec3& v)
{
    return btVector3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

ExtendedVec3 Offset(const ExtendedVec3& v, const btVector3& d)
{
    return ExtendedVec3{v.x + d.x(), v.y + d.y(), v.z + d.z()};
}

// The shape of an actor a sweep touched: compound children report their index unless they are meshes,
// whose own triangle index takes its place.
Shape* ShapeOfSweepHit(Actor& actor, const btCollisionWorld::LocalShapeInfo* info)
{
    const int32_t count = actor.getNbShapes();
    if (count == 0)
        return nullptr;
    Shape* const* shapes = actor.getShapes();
    if (count == 1)
        return shapes[0];
    if (info != nullptr && info->m_shapePart == -1 && info->m_triangleIndex >= 0 && info->m_triangleIndex < count &&
        !shapes[info->m_triangleIndex]->isMeshShape())
        return shapes[info->m_triangleIndex];
    for (int32_t i = 0; i < count; ++i)
        if (shapes[i]->isMeshShape())
            return shapes[i];
    return shapes[0];
}

// The closest hit of a sweep against solid shapes of the active groups, leaving out the controller's own
// actor and surfaces the sweep moves away from. Other controllers block it like any shape.
class ControllerSweepCallback : public btCollisionWorld::ConvexResultCallback
{
public:
    ControllerSweepCallback(const Actor& self, uint32_t groups, const btVector3& direction)
        : m_Self(self), m_Groups(groups), m_Direction(direction)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* actor = object != nullptr ? static_cast<const Actor*>(object->getUserPointer()) : nullptr;
        return actor != nullptr && actor != &m_Self;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        auto* actor = static_cast<Actor*>(const_cast<btCollisionObject*>(result.m_hitCollisionObject)->getUserPointer());
        if (actor == nullptr)
            return m_closestHitFraction;
        Shape* shape = ShapeOfSweepHit(*actor, result.m_localShapeInfo);
        if (shape == nullptr || shape->isTrigger() || (m_Groups & (1u << (shape->getGroup() & 31))) == 0)
            return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(m_Direction) >= 0.0f)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hitShape = shape;
        hitNormal = normal;
        hitPoint = result.m_hitPointLocal;
        return result.m_hitFraction;
    }

    Shape* hitShape = nullptr;
    btVector3 hitNormal{0.0f, 1.0f, 0.0f};
    btVector3 hitPoint{0.0f, 0.0f, 0.0f};

private:
    const Actor& m_Self;
    uint32_t m_Groups;
    btVector3 m_Direction;
};
// The first surface a ray meets, leaving out the controller's own actor.
class SurfaceBelowCallback : public btCollisionWorld::ClosestRayResultCallback
{
public:
    SurfaceBelowCallback(const Actor& self, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), m_Self(self)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* actor = object != nullptr ? static_cast<const Actor*>(object->getUserPointer()) : nullptr;
        return actor != nullptr && actor != &m_Self;
    }

private:
    const Actor& m_Self;
};
} // namespace

bool CapsuleControllerDesc::isValid() const
{
    return slopeLimit >= 0.0f && stepOffset >= 0.0f && skinWidth >= 0.0f && std::isfinite(slopeLimit) &&
           std::isfinite(stepOffset) && std::isfinite(skinWidth) && radius > 0.0f && height > 0.0f &&
           std::isfinite(radius) && std::isfinite(height) && IsFiniteExtended(position);
}

struct CapsuleController::MoveState
{
    uint32_t groups = 0;
    float length = 0.0f;
    uint32_t flags = 0;
    btVector3 lastPoint{0.0f, 0.0f, 0.0f}; // where the last sweep that hit touched
    Shape* reported[kMaxReportedShapes] = {};
    int32_t reportedCount = 0;
};

CapsuleController::CapsuleController(ControllerManager& manager, Scene& scene, Actor& actor,
                                     const CapsuleControllerDesc& desc)
    : m_Manager(&manager), m_Scene(&scene), m_Actor(&actor), m_Desc(desc), m_Position(desc.position),
      m_Radius(desc.radius), m_Height(desc.height)
{
}

bool CapsuleController::setPosition(const ExtendedVec3& position)
{
    if (!IsFiniteExtended(position))
        return false;
    m_Position = position;
    ApplyPose();
    return true;
}

bool CapsuleController::setRadius(float radius)
{
    if (!(radius > 0.0f) || !std::isfinite(radius))
        return false;
    m_Radius = radius;
    m_Actor->getShapes()[0]->setRadius(radius);
    return true;
}

bool CapsuleController::setHeight(float height)
{
    if (!(height > 0.0f) || !std::isfinite(height))
        return false;
    m_Height = height;
    m_Actor->getShapes()[0]->setHeight(height);
    return true;
}

void CapsuleController::setCollision(bool enabled)
{
    m_Collision = enabled;
    btCollisionObject* object = m_Actor->GetBulletObject();
    const int flags = object->getCollisionFlags();
    object->setCollisionFlags(enabled ? flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE
                                      : flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

void CapsuleController::ApplyPose()
{
    m_Actor->setGlobalPosition(FromBullet(ToBullet(m_Position)));
}

void CapsuleController::Report(Shape* shape, const ExtendedVec3& point, const Vec3& normal, const Vec3& direction,
                               MoveState& state)
{
    for (int32_t i = 0; i < state.reportedCount; ++i)
        if (state.reported[i] == shape)
            return;
    if (state.reportedCount < kMaxReportedShapes)
        state.reported[state.reportedCount++] = shape;
    // A controller stops another, but no hit is reported between two controllers.
    if (m_Desc.callback == nullptr || m_Manager->isControllerActor(&shape->getActor()))
        return;
    ControllerShapeHit hit;
    hit.controller = this;
    hit.shape = shape;
    hit.worldPos = point;
    hit.worldNormal = normal;
    hit.dir = direction;
    hit.length = state.length;
    m_Desc.callback->onShapeHit(hit);
}

bool CapsuleController::SweepTo(const ExtendedVec3& target, MoveState& state, Vec3& hitNormal)
{
    const btVector3 from = ToBullet(m_Position);
    const btVector3 delta(static_cast<float>(target.x - m_Position.x), static_cast<float>(target.y - m_Position.y),
                          static_cast<float>(target.z - m_Position.z));
    const float length = delta.length();
    if (length < kMinSweepLength)
        return false;
    const btVector3 direction = delta / length;
    // The skin is part of the swept capsule: the controller rests with its skin touching what it stands on.
    btCapsuleShape capsule(m_Radius + m_Desc.skinWidth, m_Height);
    ControllerSweepCallback callback(*m_Actor, state.groups, direction);
    btTransform start(btQuaternion::getIdentity(), from);
    btTransform end(btQuaternion::getIdentity(), from + delta);
    m_Scene->GetBulletWorld()->convexSweepTest(&capsule, start, end, callback, 0.0f);
    if (callback.hitShape == nullptr)
    {
        m_Position = target;
        return false;
    }
    // Stop just short of the contact, so that the next sweep starts clear of it; never move backwards.
    const float travelled = std::fmax(length * callback.m_closestHitFraction - kContactGap, 0.0f);
    m_Position = Offset(m_Position, direction * travelled);
    hitNormal = FromBullet(callback.hitNormal);
    const btVector3& p = callback.hitPoint;
    state.lastPoint = p;
    Report(callback.hitShape, ExtendedVec3{p.x(), p.y(), p.z()}, hitNormal, FromBullet(direction), state);
    return true;
}

// Along a displacement, sliding along what it meets: the remaining motion loses its part into the surface,
// with surfaces flattened to walls so that sliding never climbs.
void CapsuleController::Slide(const ExtendedVec3& target, MoveState& state)
{
    ExtendedVec3 goal = target;
    for (int32_t i = 0; i < kMaxSlideIterations; ++i)
    {
        Vec3 normal;
        if (!SweepTo(goal, state, normal))
            return;
        state.flags |= kCollisionSides;
        btVector3 wall(normal.x, 0.0f, normal.z);
        if (wall.length2() < 1e-8f)
            return;
        wall.normalize();
        btVector3 rest(static_cast<float>(goal.x - m_Position.x), 0.0f, static_cast<float>(goal.z - m_Position.z));
        rest -= wall * rest.dot(wall);
        goal = Offset(m_Position, rest);
    }
}

uint32_t CapsuleController::move(const Vec3& displacement, uint32_t activeGroups, float minDistance, float)
{
    const btVector3 d = physics::ToBullet(displacement);
    if (!IsFinite(displacement) || d.length() < minDistance)
        return 0;
    MoveState state;
    state.groups = activeGroups;
    state.length = d.length();
    const ExtendedVec3 start = m_Position;
    const double startFoot = start.y - (m_Height * 0.5f + m_Radius + m_Desc.skinWidth);
    const bool walking = d.x() != 0.0f || d.z() != 0.0f;
    const float rise = std::fmax(d.y(), 0.0f), fall = std::fmax(-d.y(), 0.0f);

    for (int32_t attempt = 0; attempt < 2; ++attempt)
    {
        // The second attempt walks without stepping up, after the first stood on a slope over the limit.
        const float step = walking && attempt == 0 ? m_Desc.stepOffset : 0.0f;
        const double baseY = m_Position.y;
        Vec3 normal;
        if (SweepTo(Offset(m_Position, btVector3(0.0f, step + rise, 0.0f)), state, normal) && rise > 0.0f)
            state.flags |= kCollisionUp;
        const float lifted = static_cast<float>(m_Position.y - baseY);
        if (walking)
            Slide(Offset(m_Position, btVector3(d.x(), 0.0f, d.z())), state);
        const float down = std::fmax(lifted - rise, 0.0f) + fall;
        if (down > 0.0f && SweepTo(Offset(m_Position, btVector3(0.0f, -down, 0.0f)), state, normal) && normal.y > 0.0f)
        {
            // A capsule resting on an edge touches it at a slant: the slope is the surface's at the contact.
            const bool tooSteep = m_Desc.slopeLimit > 0.0f && normal.y < m_Desc.slopeLimit && SurfaceAtContactIsSteep(state.lastPoint);
            // Standing on something higher than the step offset above the foot's start is climbing, not stepping.
            const bool tooHigh = state.lastPoint.y() - startFoot > m_Desc.stepOffset + kContactGap;
            if ((tooSteep || tooHigh) && walking && attempt == 0)
            {
                m_Position = start;
                state.flags = 0;
                continue;
            }
            state.flags |= kCollisionDown;
        }
        break;
    }
    ApplyPose();
    return state.flags;
}

// The surface just inside the contact, towards the centre: an edge's top or the foot below it is level, a slope is
// the slope.
bool CapsuleController::SurfaceAtContactIsSteep(const btVector3& contact) const
{
    btVector3 inward = ToBullet(m_Position) - contact;
    inward.setY(0.0f);
    if (inward.length2() > 1e-12f)
        inward.normalize();
    const btVector3 above = contact + inward * 0.01f + btVector3(0.0f, 0.1f, 0.0f);
    const btVector3 below = above - btVector3(0.0f, 0.2f, 0.0f);
    SurfaceBelowCallback callback(*m_Actor, above, below);
    m_Scene->GetBulletWorld()->rayTest(above, below, callback);
    return callback.hasHit() && callback.m_hitNormalWorld.y() < m_Desc.slopeLimit;
}

ControllerManager* ControllerManager::create(Allocator* allocator)
{
    if (allocator == nullptr)
        return nullptr;
    void* memory = allocator->malloc(sizeof(ControllerManager));
    return memory != nullptr ? new (memory) ControllerManager(*allocator) : nullptr;
}

void ControllerManager::release(ControllerManager* manager)
{
    if (manager == nullptr)
        return;
    while (manager->m_Count > 0)
        manager->releaseController(*manager->m_Controllers[manager->m_Count - 1]);
    Allocator* allocator = manager->m_Allocator;
    allocator->free(manager->m_Controllers);
    manager->~ControllerManager();
    allocator->free(manager);
}

CapsuleController* ControllerManager::createController(Scene& scene, const CapsuleControllerDesc& desc)
{
    if (!desc.isValid())
        return nullptr;
    if (m_Count == m_Capacity)
    {
        const int32_t capacity = m_Capacity == 0 ? 8 : m_Capacity * 2;
        void* memory = m_Allocator->malloc(sizeof(CapsuleController*) * static_cast<size_t>(capacity));
        if (memory == nullptr)
            return nullptr;
        auto* grown = static_cast<CapsuleController**>(memory);
        if (m_Count > 0)
            std::memcpy(grown, m_Controllers, sizeof(CapsuleController*) * static_cast<size_t>(m_Count));
        m_Allocator->free(m_Controllers);
        m_Controllers = grown;
        m_Capacity = capacity;
    }
    ShapeDesc shape;
    shape.type = kCapsuleShape;
    shape.radius = desc.radius;
    shape.height = desc.height;
    ActorDesc actorDesc;
    actorDesc.globalPose.p = FromBullet(ToBullet(desc.position));
    actorDesc.shapes = &shape;
    actorDesc.shapeCount = 1;
    Actor* actor = scene.createActor(actorDesc);
    if (actor == nullptr)
        return nullptr;
    void* memory = m_Allocator->malloc(sizeof(CapsuleController));
    if (memory == nullptr)
    {
        scene.releaseActor(*actor);
        return nullptr;
    }
    auto* controller = new (memory) CapsuleController(*this, scene, *actor, desc);
    m_Controllers[m_Count++] = controller;
    return controller;
}

void ControllerManager::releaseController(CapsuleController& controller)
{
    for (int32_t i = 0; i < m_Count; ++i)
    {
        if (m_Controllers[i] != &controller)
            continue;
        m_Controllers[i] = m_Controllers[--m_Count];
        controller.m_Scene->releaseActor(*controller.m_Actor);
        controller.~CapsuleController();
        m_Allocator->free(&controller);
        return;
    }
}

bool ControllerManager::isControllerActor(const Actor* actor) const
{
    for (int32_t i = 0; i < m_Count; ++i)
        if (m_Controllers[i]->m_Actor == actor)
            return true;
    return false;
}
} // namespace physics
