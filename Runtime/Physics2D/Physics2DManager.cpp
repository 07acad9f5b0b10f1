#include "Runtime/Physics2D/Physics2DManager.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/GlobalCallbacks.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Collision2DScripting.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
// Two non-dynamic bodies never touch unless one shape is a sensor; disabled colliders, layers that do not
// collide and ignored pairs never touch.
class ContactFilter2D final : public b2ContactFilter
{
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override
    {
        const bool anyDynamic = fixtureA->GetBody()->GetType() == b2_dynamicBody ||
                                fixtureB->GetBody()->GetType() == b2_dynamicBody;
        if (!anyDynamic && !fixtureA->IsSensor() && !fixtureB->IsSensor())
            return false;
        auto* a = reinterpret_cast<Collider2D*>(fixtureA->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(fixtureB->GetUserData().pointer);
        if (a == nullptr || b == nullptr || !a->GetEnabled() || !b->GetEnabled())
            return false;
        GameObject* objectA = a->GetGameObjectPtr();
        GameObject* objectB = b->GetGameObjectPtr();
        Physics2DSettings* settings = GetPhysics2DSettings();
        if (settings != nullptr && objectA != nullptr && objectB != nullptr &&
            settings->GetIgnoreLayerCollision(static_cast<int32_t>(objectA->GetLayer()),
                                              static_cast<int32_t>(objectB->GetLayer())))
            return false;
        Physics2DManager* manager = GetPhysics2DManager();
        return manager == nullptr || !manager->IsPairIgnored(a, b);
    }
};

struct Physics2DState
{
    Physics2DManager* manager = nullptr;
    b2World* world = nullptr;
    b2Body* ground = nullptr;
    ContactFilter2D filter;
};

Physics2DState s_State;

void CreateWorld(const b2Vec2& gravity)
{
    s_State.world = new b2World(gravity);
    s_State.world->SetContactFilter(&s_State.filter);
    s_State.world->SetContactListener(&GetCollisionListener2D());
    b2BodyDef ground;
    s_State.ground = s_State.world->CreateBody(&ground);
}

void DestroyWorld()
{
    if (s_State.world == nullptr)
        return;
    s_State.world->DestroyBody(s_State.ground);
    delete s_State.world;
    GetCollisionListener2D().Forget();
    s_State.world = nullptr;
    s_State.ground = nullptr;
}

void FixedStepHook()
{
    if (s_State.manager != nullptr)
        s_State.manager->Physics2DFixedStep();
}

void InterpolateHook()
{
    if (s_State.manager != nullptr)
        s_State.manager->Physics2DInterpolate();
}

void InitSentinel(Physics2DLink& head)
{
    head.previous = &head;
    head.next = &head;
}

// Back to front, the next element taken before the visit so a visit may unlink its own element.
template <class Visit>
void WalkFromBack(Physics2DLink& head, Visit visit)
{
    for (Physics2DLink* link = head.previous; link != &head;)
    {
        Physics2DLink* previous = link->previous;
        visit(*link);
        link = previous;
    }
}

Transform* TransformOf(Rigidbody2D& body)
{
    GameObject* gameObject = body.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

void WritePose(Rigidbody2D& body, Transform& transform, const Vector3f& position, const Quaternionf& rotation)
{
    Physics2DPoseRecord& pose = body.GetPoseRecord();
    pose.beingWritten = true;
    transform.SetPositionAndRotation(position, rotation);
    pose.beingWritten = false;
    pose.lastSyncedPosition = position;
    pose.lastSyncedRotation = rotation;
}
} // namespace

void Physics2DLink::Unlink()
{
    if (next == nullptr)
        return;
    previous->next = next;
    next->previous = previous;
    previous = nullptr;
    next = nullptr;
}

void Physics2DLink::LinkAtFrontOf(Physics2DLink& head)
{
    Unlink();
    previous = &head;
    next = head.next;
    head.next->previous = this;
    head.next = this;
}

Physics2DManager::Physics2DManager() : m_TransformMessagesEnabled(true), m_ListsDirty(true)
{
    for (Physics2DLink& bucket : m_DepthBuckets)
        InitSentinel(bucket);
    InitSentinel(m_Interpolations);
    Object::ListDerivedClasses(Collider2D::kClassID, m_ColliderClasses, true);
}

Physics2DManager::~Physics2DManager()
{
    // Bodies that outlive the manager keep no link into it.
    for (Physics2DLink& bucket : m_DepthBuckets)
        while (bucket.next != &bucket)
            bucket.next->Unlink();
    while (m_Interpolations.next != &m_Interpolations)
        m_Interpolations.next->Unlink();
}

void Physics2DManager::Initialize()
{
    if (s_State.manager != nullptr)
        return;
    s_State.manager = new Physics2DManager();
    SetIPhysics2D(s_State.manager);
    CreateWorld(b2Vec2(0.0f, -9.81f));
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.physics2DFixedUpdate = &FixedStepHook;
    hooks.physics2DInterpolate = &InterpolateHook;
}

void Physics2DManager::Cleanup()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.physics2DFixedUpdate = nullptr;
    hooks.physics2DInterpolate = nullptr;
    DestroyWorld();
    delete s_State.manager;
    s_State.manager = nullptr;
    SetIPhysics2D(nullptr);
}

void Physics2DManager::RecreateEmptyWorld()
{
    b2World* world = s_State.world;
    if (world == nullptr || world->GetBodyCount() > 1 || world->GetJointCount() != 0)
        return;
    b2Body* ground = s_State.ground;
    if (ground != nullptr && (ground->GetFixtureList() != nullptr || ground->GetJointList() != nullptr))
        return;
    Physics2DSettings* settings = GetPhysics2DSettings();
    const Vector2f gravity = settings != nullptr ? settings->GetGravity() : Vector2f(0.0f, -9.81f);
    DestroyWorld();
    CreateWorld(b2Vec2(gravity.x, gravity.y));
}

void Physics2DManager::SetRigidbodyDepth(Rigidbody2D& body)
{
    int32_t depth = 0;
    Transform* transform = TransformOf(body);
    for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr;
         parent = parent->GetParent())
        depth++;
    Physics2DLink& bucket = m_DepthBuckets[std::min(depth, kDepthBucketCount - 1)];
    Physics2DLink& link = body.GetDepthLink();
    link.owner = &body;
    bool inBucket = false;
    for (Physics2DLink* at = bucket.next; at != &bucket && !inBucket; at = at->next)
        inBucket = at == &link;
    if (!inBucket)
        link.LinkAtFrontOf(bucket);
    m_ListsDirty = true;
}

void Physics2DManager::RemoveRigidbody(Rigidbody2D& body)
{
    body.GetDepthLink().Unlink();
    body.GetPoseRecord().link.Unlink();
    m_ListsDirty = true;
}

bool Physics2DManager::IsPairIgnored(const Collider2D* a, const Collider2D* b) const
{
    if (a == nullptr || b == nullptr || a == b)
        return false;
    int32_t first = a->GetInstanceID();
    int32_t second = b->GetInstanceID();
    if (second < first)
        std::swap(first, second);
    return m_IgnoredPairs.count({first, second}) != 0;
}

void Physics2DManager::ForgetIgnoredPairs(const Collider2D& collider)
{
    const int32_t id = collider.GetInstanceID();
    for (auto it = m_IgnoredPairs.begin(); it != m_IgnoredPairs.end();)
        it = it->first == id || it->second == id ? m_IgnoredPairs.erase(it) : std::next(it);
}

void Physics2DManager::IgnorePairForTests(const Collider2D& a, const Collider2D& b)
{
    m_IgnoredPairs.insert({std::min(a.GetInstanceID(), b.GetInstanceID()),
                           std::max(a.GetInstanceID(), b.GetInstanceID())});
}

void Physics2DManager::EnableColliderTransformMessages(bool enable, bool) { m_TransformMessagesEnabled = enable; }

void Physics2DManager::Physics2DFixedStep()
{
    WalkFromBack(m_Interpolations, [](Physics2DLink& link) {
        Rigidbody2D* body = link.owner;
        if (body == nullptr || body->GetBody() == nullptr)
            return;
        Physics2DPoseRecord& pose = body->GetPoseRecord();
        pose.previousPoseValid = body->GetInterpolate() != 0;
        if (pose.previousPoseValid)
        {
            pose.previousPosition = pose.currentPosition;
            pose.previousRotation = pose.currentRotation;
        }
    });
    TimeManager* time = GetTimeManager();
    Physics2DSettings* settings = GetPhysics2DSettings();
    const float step = time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
    const int32_t velocityIterations = settings != nullptr ? settings->GetVelocityIterations() : 8;
    const int32_t positionIterations = settings != nullptr ? settings->GetPositionIterations() : 3;
    if (step > 0.0f && std::isfinite(step))
        s_State.world->Step(step, velocityIterations, positionIterations);

    EnableColliderTransformMessages(false, false);
    if (m_ListsDirty)
        while (m_Interpolations.next != &m_Interpolations)
            m_Interpolations.next->Unlink();
    for (Physics2DLink& bucket : m_DepthBuckets)
        WalkFromBack(bucket, [&](Physics2DLink& link) {
            Rigidbody2D* body = link.owner;
            if (body == nullptr || body->GetBody() == nullptr)
                return;
            body->FinishRotationMove();
            Physics2DPoseRecord& pose = body->GetPoseRecord();
            if (m_ListsDirty && body->GetInterpolate() != 0)
            {
                pose.link.owner = body;
                pose.link.LinkAtFrontOf(m_Interpolations);
            }
            b2Body* kitBody = body->GetBody();
            if (!kitBody->IsAwake())
                return;
            b2Vec2 position = kitBody->GetPosition();
            float angle = kitBody->GetAngle();
            if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(angle))
            {
                body->ResetInvalidPose();
                position = kitBody->GetPosition();
                angle = kitBody->GetAngle();
            }
            Transform* transform = TransformOf(*body);
            if (transform == nullptr)
                return;
            const Vector3f worldPosition = transform->GetPosition();
            const Quaternionf worldRotation = transform->GetRotation();
            // Only the angle about z follows the body; a tilt about x or y is kept.
            const float theta = 2.0f * std::atan2(worldRotation.z, worldRotation.w);
            const float half = 0.5f * (angle - theta);
            const Quaternionf turn(0.0f, 0.0f, std::sin(half), std::cos(half));
            const Vector3f newPosition(position.x, position.y, worldPosition.z);
            const Quaternionf newRotation = turn * worldRotation;
            WritePose(*body, *transform, newPosition, newRotation);
            pose.currentPosition = newPosition;
            pose.currentRotation = newRotation;
        });
    m_ListsDirty = false;
    EnableColliderTransformMessages(true, false);

    // Objects the messages name stay alive until the report ends; the previous setting comes back on every way
    // out.
    struct DestroyBlock
    {
        bool wasBlocked = GetImmediateDestroyBlocked();
        DestroyBlock() { SetImmediateDestroyBlocked(true); }
        ~DestroyBlock() { SetImmediateDestroyBlocked(wasBlocked); }
    } block;
    GetCollisionListener2D().ReportCollisions();
}

ScriptingEngineObject* Physics2DManager::ConvertCollision2DToScripting(void* record)
{
    return ConvertCollision2DRecordToScripting(static_cast<const Collision2DRecord*>(record));
}

void Physics2DManager::Physics2DInterpolate()
{
    if (m_Interpolations.next == &m_Interpolations)
        return;
    TimeManager* time = GetTimeManager();
    if (time == nullptr)
        return;
    EnableColliderTransformMessages(false, true);
    const float elapsed = static_cast<float>(time->GetDynamicTime().m_CurFrameTime) -
                          static_cast<float>(time->GetFixedTime().m_CurFrameTime);
    const float f = elapsed / time->GetFixedDeltaTime();
    const float t = std::min(f, 1.0f);
    WalkFromBack(m_Interpolations, [&](Physics2DLink& link) {
        Rigidbody2D* body = link.owner;
        if (body == nullptr || body->GetBody() == nullptr || body->GetInterpolate() == 0)
            return;
        Physics2DPoseRecord& pose = body->GetPoseRecord();
        if (!pose.previousPoseValid || !body->GetBody()->IsAwake())
            return;
        Transform* transform = TransformOf(*body);
        if (transform == nullptr)
            return;
        Vector3f position;
        Quaternionf rotation;
        if (body->GetInterpolate() == 2)
        {
            const b2Vec2 velocity = body->GetBody()->GetLinearVelocity();
            position = pose.currentPosition + Vector3f(velocity.x, velocity.y, 0.0f) * elapsed;
            const float omega =
                pose.rotationMovePending ? pose.savedAngularVelocity : body->GetBody()->GetAngularVelocity();
            rotation = pose.currentRotation;
            if (std::fabs(omega) > 1e-5f)
            {
                const float half = 0.5f * elapsed * omega;
                rotation = Quaternionf(0.0f, 0.0f, std::sin(half), std::cos(half)) * pose.currentRotation;
            }
        }
        else
        {
            const float u = f < 0.0f ? 0.0f : t;
            position = pose.currentPosition * u + pose.previousPosition * (1.0f - u);
            rotation = QuaternionSlerp(pose.previousRotation, pose.currentRotation, u);
        }
        WritePose(*body, *transform, position, rotation);
    });
    EnableColliderTransformMessages(true, true);
}

Physics2DManager* GetPhysics2DManager() { return s_State.manager; }
b2World* GetPhysics2DWorld() { return s_State.world; }
b2Body* GetPhysics2DGroundBody() { return s_State.ground; }
