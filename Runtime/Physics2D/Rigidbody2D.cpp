#include "Runtime/Physics2D/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/AnimatorMoveData.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
constexpr float kRadiansToDegrees = 57.29578f;

float ZAngleOf(const Quaternionf& q) { return 2.0f * std::atan2(q.z, q.w); }

template <class Visit>
void VisitSubtree(Transform& transform, Visit& visit)
{
    visit(transform);
    for (int32_t i = 0; i < transform.GetChildrenCount(); i++)
        if (Transform* child = transform.GetChild(i))
            VisitSubtree(*child, visit);
}
} // namespace

Rigidbody2D::Rigidbody2D(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Mass(1.0f), m_LinearDrag(0.0f), m_AngularDrag(0.05f), m_GravityScale(1.0f),
      m_FixedAngle(false), m_IsKinematic(false), m_Interpolate(0), m_SleepingMode(1), m_CollisionDetection(0),
      m_Body(nullptr), m_BodyWorld(nullptr)
{
    m_DepthLink.owner = this;
    m_Pose.link.owner = this;
}

Rigidbody2D::~Rigidbody2D()
{
    // Torn down without a deactivation: the game object may be half gone, so colliders are not moved.
    DestroyBody(false);
    m_DepthLink.Unlink();
    m_Pose.link.Unlink();
}

void Rigidbody2D::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnTransformChanged,
                           [](Object* receiver, int32_t, MessageData& data) {
                               static_cast<Rigidbody2D*>(receiver)->TransformChanged(data.data.intValue);
                           },
                           0);
    RegisterMessageHandler(kClassID, kOnAnimatorMoveBuiltin,
                           [](Object* receiver, int32_t, MessageData& data) {
                               if (auto* move = static_cast<AnimatorMoveData*>(data.data.pointer))
                                   static_cast<Rigidbody2D*>(receiver)->ApplyRootMotion(*move);
                           },
                           0);
}

void Rigidbody2D::ApplyRootMotion(AnimatorMoveData& move)
{
    if (m_Body == nullptr || move.hasBeenHandled != 0)
        return;
    const Vector3f delta = move.deltaPosition;
    const Quaternionf target = move.targetRotation;
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z) || !std::isfinite(ZAngleOf(target)))
        return;
    if (m_IsKinematic)
        m_Body->SetTransform(m_Body->GetPosition() + b2Vec2(delta.x, delta.y), ZAngleOf(target));
    else
    {
        const float weight = move.gravityWeight;
        // The animation carries its own fall for the part it does not leave to gravity.
        if (m_GravityScale > 0.0f)
            if (const Physics2DSettings* settings = GetPhysics2DSettings())
            {
                const float scale = -(1.0f - weight) * m_GravityScale * m_Mass;
                AddForce(Vector2f(settings->GetGravity().x * scale, settings->GetGravity().y * scale), 0);
            }
        GameObject* gameObject = GetGameObjectPtr();
        Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
        const Quaternionf rotation = transform != nullptr ? transform->GetRotation() : Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
        const TimeManager* time = GetTimeManager();
        const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
        const Quaternionf inverse = Inverse(rotation);
        Vector3f local = RotateVectorByQuat(inverse, delta * inverseDelta);
        const b2Vec2 current = m_Body->GetLinearVelocity();
        const Vector3f currentLocal = RotateVectorByQuat(inverse, Vector3f(current.x, current.y, 0.0f));
        local.y = weight * currentLocal.y + (1.0f - weight) * local.y;
        const Vector3f velocity = RotateVectorByQuat(rotation, local);
        if (std::isfinite(velocity.x) && std::isfinite(velocity.y))
        {
            if (velocity.x != 0.0f || velocity.y != 0.0f)
                m_Body->SetAwake(true);
            m_Body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
        }
        StepRotationTo(ZAngleOf(target));
    }
    m_Body->SetAwake(true);
    move.hasBeenHandled = 1;
}

void Rigidbody2D::StepRotationTo(float angle)
{
    if (m_Body == nullptr || !std::isfinite(angle))
        return;
    const float difference = angle - m_Body->GetAngle();
    const float delta = std::atan2(std::sin(difference), std::cos(difference));
    if (!m_Pose.rotationMovePending)
        m_Pose.savedAngularVelocity = m_Body->GetAngularVelocity();
    if (m_Body->GetType() != b2_staticBody)
    {
        const TimeManager* time = GetTimeManager();
        const float step = time != nullptr ? time->GetFixedDeltaTime() : 0.0f;
        const float angularVelocity = step > 0.0f ? delta / step : 0.0f;
        if (angularVelocity != 0.0f)
            m_Body->SetAwake(true);
        m_Body->SetAngularVelocity(angularVelocity);
    }
    m_Body->SetAngularDamping(0.0f);
    m_Pose.rotationMovePending = true;
}

void Rigidbody2D::Reset()
{
    Super::Reset();
    m_Mass = 1.0f;
    m_LinearDrag = 0.0f;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1.0f;
    m_FixedAngle = false;
    m_IsKinematic = false;
    m_Interpolate = 0;
    m_SleepingMode = 1;
    m_CollisionDetection = 0;
}

void Rigidbody2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Mass = ClampFinite2D(m_Mass, 0.0001f, 1000000.0f, 1.0f);
    m_LinearDrag = ClampFinite2D(m_LinearDrag, 0.0f, 1000000.0f, 0.0f);
    m_AngularDrag = ClampFinite2D(m_AngularDrag, 0.0f, 1000000.0f, 0.05f);
    m_GravityScale = ClampFinite2D(m_GravityScale, -1000000.0f, 1000000.0f, 1.0f);
    if (m_Interpolate > 2)
        m_Interpolate = 0;
    if (m_SleepingMode > 2)
        m_SleepingMode = 1;
    if (m_CollisionDetection > 1)
        m_CollisionDetection = 0;
}

void Rigidbody2D::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    if (m_Body == nullptr)
        CreateBody();
    else
    {
        ApplyBodyType();
        ApplyMassRule();
    }
}

void Rigidbody2D::Deactivate(int32_t operation)
{
    Super::Deactivate(operation);
    DestroyBody(true, operation == 2 || operation == 3);
}

void Rigidbody2D::CreateBody()
{
    b2World* world = GetPhysics2DWorld();
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (world == nullptr || transform == nullptr || m_Body != nullptr)
        return;
    const Vector3f position = transform->GetPosition();
    const float angle = ZAngleOf(transform->GetRotation());
    b2BodyDef def;
    if (std::isfinite(position.x) && std::isfinite(position.y))
        def.position.Set(position.x, position.y);
    def.angle = std::isfinite(angle) ? angle : 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.type = m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.linearDamping = m_LinearDrag;
    def.angularDamping = m_AngularDrag;
    def.gravityScale = m_GravityScale;
    def.fixedRotation = m_FixedAngle;
    def.bullet = m_CollisionDetection == 1;
    def.allowSleep = m_SleepingMode != 0;
    def.awake = m_SleepingMode != 2;
    m_Body = world->CreateBody(&def);
    m_BodyWorld = world;
    m_Pose.currentPosition = m_Pose.lastSyncedPosition = position;
    m_Pose.currentRotation = m_Pose.lastSyncedRotation = transform->GetRotation();
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->SetRigidbodyDepth(*this);
    RecreateCollidersBelow(nullptr);
    ApplyMassRule();
}

void Rigidbody2D::DestroyBody(bool moveColliders, bool forgetJointAngles)
{
    if (m_Body == nullptr)
        return;
    // A body of a world that is gone went with it.
    if (m_BodyWorld != GetPhysics2DWorld())
    {
        m_Body = nullptr;
        return;
    }
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->RemoveRigidbody(*this);
    // The colliders leave this body first: they move to an ancestor's body or the ground.
    std::vector<Collider2D*> moved;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        if (collider != nullptr && std::find(moved.begin(), moved.end(), collider) == moved.end())
            moved.push_back(collider);
    }
    for (Collider2D* collider : moved)
        collider->DestroyFixtures();
    GetCollisionListener2D().RemoveRigidbodyContacts(*this);
    // Box2D would delete the joints with the body behind their components' backs.
    std::vector<Joint2D*> joints;
    for (b2JointEdge* edge = m_Body->GetJointList(); edge != nullptr; edge = edge->next)
        if (auto* joint = reinterpret_cast<Joint2D*>(edge->joint->GetUserData().pointer))
            joints.push_back(joint);
    for (Joint2D* joint : joints)
        joint->DestroyJoint(forgetJointAngles);
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyBody(m_Body);
    m_Body = nullptr;
    if (moveColliders)
        for (Collider2D* collider : moved)
            collider->CreateFixtures(this);
}

void Rigidbody2D::RefreshJoints()
{
    if (m_Body == nullptr)
        return;
    std::vector<Joint2D*> joints;
    for (b2JointEdge* edge = m_Body->GetJointList(); edge != nullptr; edge = edge->next)
        if (auto* joint = reinterpret_cast<Joint2D*>(edge->joint->GetUserData().pointer))
            joints.push_back(joint);
    // The player always runs its world, so the reference angles are kept.
    for (Joint2D* joint : joints)
        joint->Refresh(false);
}

void Rigidbody2D::RecreateCollidersBelow(const Rigidbody2D* ignore)
{
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    auto visit = [&](Transform& at) {
        GameObject* owner = at.GetGameObjectPtr();
        if (owner == nullptr)
            return;
        for (int32_t i = 0; i < owner->GetComponentCount(); i++)
        {
            Component* component = owner->GetComponentAtIndex(i);
            if (component != nullptr && component->IsDerivedFromClassID(Collider2D::kClassID))
            {
                auto* collider = static_cast<Collider2D*>(component);
                if (collider->IsAddedToManager())
                {
                    collider->DestroyFixtures();
                    collider->CreateFixtures(ignore);
                }
            }
        }
    };
    VisitSubtree(*transform, visit);
}

void Rigidbody2D::ApplyBodyType()
{
    if (m_Body == nullptr)
        return;
    const b2BodyType type = m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    if (m_Body->GetType() != type)
    {
        m_Body->SetType(type);
        if (m_IsKinematic)
        {
            // A kinematic body stops at once.
            m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            m_Body->SetAngularVelocity(0.0f);
        }
    }
    m_Body->SetLinearDamping(m_LinearDrag);
    m_Body->SetAngularDamping(m_AngularDrag);
    m_Body->SetGravityScale(m_GravityScale);
    m_Body->SetFixedRotation(m_FixedAngle);
    m_Body->SetBullet(m_CollisionDetection == 1);
    m_Body->SetSleepingAllowed(m_SleepingMode != 0);
}

void Rigidbody2D::ApplyMassRule()
{
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody)
        return;
    m_Body->ResetMassData();
    b2MassData shapes;
    m_Body->GetMassData(&shapes);
    b2MassData data;
    data.mass = m_Mass;
    data.center = shapes.center;
    const float ratio = shapes.mass > 0.0f ? m_Mass / shapes.mass : 1.0f;
    const float centreInertia = shapes.I - shapes.mass * b2Dot(shapes.center, shapes.center);
    data.I = shapes.mass > 0.0f ? centreInertia * ratio + m_Mass * b2Dot(shapes.center, shapes.center) : 0.0f;
    m_Body->SetMassData(&data);
}

void Rigidbody2D::ResetInvalidPose()
{
    if (m_Body == nullptr)
        return;
    m_Body->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
    m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    m_Body->SetAngularVelocity(0.0f);
    RefreshJoints();
}

void Rigidbody2D::FinishRotationMove()
{
    if (!m_Pose.rotationMovePending)
        return;
    m_Pose.rotationMovePending = false;
    if (m_Body == nullptr)
        return;
    if (m_Body->GetType() != b2_staticBody)
    {
        if (m_Pose.savedAngularVelocity != 0.0f)
            m_Body->SetAwake(true);
        m_Body->SetAngularVelocity(m_Pose.savedAngularVelocity);
    }
    m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::TransformChanged(uint32_t changeMask)
{
    // The body's own write-back is not a move.
    if (m_Body == nullptr || m_Pose.beingWritten)
        return;
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    Physics2DManager* manager = GetPhysics2DManager();
    // While the manager writes poses only kinematic and sleeping bodies follow a Transform another body's
    // write-back moved (a parent's); an awake dynamic body keeps its own simulated pose.
    const bool writingPoses = manager != nullptr && !manager->GetTransformMessagesEnabled();
    if (writingPoses && !m_IsKinematic && m_Body->IsAwake())
        return;
    if ((changeMask & Orvel::kParentChanged) != 0 && manager != nullptr)
        manager->SetRigidbodyDepth(*this);
    const bool positionFlag = (changeMask & Orvel::kPositionChanged) != 0;
    const bool rotationFlag = (changeMask & Orvel::kRotationChanged) != 0;
    if (!positionFlag && !rotationFlag)
    {
        // The joints' anchors scale with the Transform.
        if ((changeMask & Orvel::kScaleChanged) != 0)
            RefreshJoints();
        return;
    }
    const Vector3f position = transform->GetPosition();
    const Quaternionf rotation = transform->GetRotation();
    // An interpolation write lands within a hair of the last synced position: it is not a move.
    bool moved = positionFlag;
    if (moved && m_Pose.previousPoseValid && m_Interpolate == 1)
        moved = std::fabs(position.x - m_Pose.lastSyncedPosition.x) >= 0.0001f ||
                std::fabs(position.y - m_Pose.lastSyncedPosition.y) >= 0.0001f;
    m_Pose.lastSyncedPosition = position;
    m_Pose.lastSyncedRotation = rotation;
    const b2Vec2 target = positionFlag ? b2Vec2(position.x, position.y) : m_Body->GetPosition();
    const float angle = rotationFlag ? ZAngleOf(rotation) : m_Body->GetAngle();
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(angle))
        return;
    if (rotationFlag || moved)
    {
        m_Body->SetTransform(target, angle);
        m_Body->SetAwake(true);
        m_Pose.currentPosition = position;
        m_Pose.currentRotation = rotation;
    }
    if (!writingPoses)
    {
        if (moved)
            m_Pose.previousPoseValid = false;
        if (rotationFlag)
            FinishRotationMove();
    }
    RefreshJoints();
}

void Rigidbody2D::SetMass(float mass)
{
    m_Mass = ClampFinite2D(mass, 0.0001f, 1000000.0f, m_Mass);
    ApplyMassRule();
}

void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    ApplyBodyType();
    ApplyMassRule();
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_GravityScale = ClampFinite2D(scale, -1000000.0f, 1000000.0f, m_GravityScale);
    if (m_Body != nullptr)
        m_Body->SetGravityScale(m_GravityScale);
}

Vector2f Rigidbody2D::GetVelocity() const
{
    if (m_Body == nullptr)
        return Vector2f(0.0f, 0.0f);
    const b2Vec2 velocity = m_Body->GetLinearVelocity();
    return Vector2f(velocity.x, velocity.y);
}

void Rigidbody2D::SetVelocity(const Vector2f& velocity)
{
    if (m_Body != nullptr && std::isfinite(velocity.x) && std::isfinite(velocity.y))
        m_Body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::GetAngularVelocity() const
{
    return m_Body != nullptr ? m_Body->GetAngularVelocity() * kRadiansToDegrees : 0.0f;
}

void Rigidbody2D::AddForce(const Vector2f& force, int32_t mode)
{
    if (m_Body == nullptr || !std::isfinite(force.x) || !std::isfinite(force.y))
        return;
    if (mode == 0)
        m_Body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    else
        m_Body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddTorque(float torque, int32_t mode)
{
    if (m_Body == nullptr || !std::isfinite(torque))
        return;
    if (mode == 0)
        m_Body->ApplyTorque(torque, true);
    else
        m_Body->ApplyAngularImpulse(torque, true);
}

bool Rigidbody2D::IsSleeping() const { return m_Body != nullptr && !m_Body->IsAwake(); }

Rigidbody2D* Rigidbody2D::FindAttachedRigidbody(GameObject& gameObject, const Rigidbody2D* ignore)
{
    for (Transform* transform = gameObject.GetTransform(); transform != nullptr; transform = transform->GetParent())
    {
        GameObject* owner = transform->GetGameObjectPtr();
        Rigidbody2D* body = owner != nullptr ? owner->QueryComponent<Rigidbody2D>() : nullptr;
        if (body != nullptr && body != ignore && owner->IsActive())
            return body;
    }
    return nullptr;
}

IMPLEMENT_OBJECT_CLASS(Rigidbody2D)
IMPLEMENT_OBJECT_SERIALIZE(Rigidbody2D)
