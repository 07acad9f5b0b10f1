#include "Runtime/Physics/Joint.h"

#include <cfloat>

#include "Platform/Physics/PhysicsJoint.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/JointRecords.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
constexpr float kShortAxis = 1e-5f;

bool IsFiniteVector(const Vector3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The normal made perpendicular to the axis and unit length; any perpendicular when too little is left.
Vector3f Perpendicular(const Vector3f& axis, const Vector3f& normal)
{
    Vector3f n = normal - axis * Dot(axis, normal);
    const float length = Magnitude(n);
    if (length >= kShortAxis)
        return n / length;
    const Vector3f other = std::fabs(axis.x) < 0.9f ? Vector3f(1.0f, 0.0f, 0.0f) : Vector3f(0.0f, 1.0f, 0.0f);
    return Normalize(Cross(axis, other));
}

template <class T>
void Exchange(T& a, T& b)
{
    T kept = a;
    a = b;
    b = kept;
}

Vector3f InverseRotate(const Transform& transform, const Vector3f& v)
{
    return RotateVectorByQuat(Inverse(transform.GetRotation()), v);
}
} // namespace

void KeepFinite(JointSpring& spring)
{
    KeepFinite(spring.spring, 0.0f);
    KeepFinite(spring.damper, 0.0f);
    KeepFinite(spring.targetPosition, 0.0f);
}

void KeepFinite(JointMotor& motor)
{
    KeepFinite(motor.targetVelocity, 0.0f);
    KeepFinite(motor.force, 0.0f);
}

void KeepFinite(JointLimits& limits)
{
    KeepFinite(limits.min, 0.0f);
    KeepFinite(limits.max, 0.0f);
    KeepFinite(limits.minBounce, 0.0f);
    KeepFinite(limits.maxBounce, 0.0f);
}

void KeepFinite(SoftJointLimit& limit)
{
    KeepFinite(limit.limit, 0.0f);
    KeepFinite(limit.bounciness, 0.0f);
    KeepFinite(limit.spring, 0.0f);
    KeepFinite(limit.damper, 0.0f);
}

void KeepFinite(JointDrive& drive)
{
    KeepFinite(drive.positionSpring, 0.0f);
    KeepFinite(drive.positionDamper, 0.0f);
    if (std::isnan(drive.maximumForce) || drive.maximumForce < 0.0f)
        drive.maximumForce = FLT_MAX;
}

Joint::Joint(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Joint(nullptr), m_AutoConfigureConnectedAnchor(true), m_Anchor(Vector3f::zero),
      m_ConnectedAnchor(Vector3f::zero), m_Axis(1.0f, 0.0f, 0.0f), m_AnchorsConfigured(false),
      m_BreakForce(INFINITY), m_BreakTorque(INFINITY), m_EnableCollision(false)
{
}

Joint::~Joint() { ReleaseKitJoint(); }

void Joint::Reset()
{
    Super::Reset();
    m_Anchor = Vector3f::zero;
    GameObject* gameObject = GetGameObjectPtr();
    AABB bounds;
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
        m_Anchor = Vector3f(0.0f, bounds.GetCenter().y + bounds.GetExtent().y, 0.0f);
    m_ConnectedAnchor = Vector3f::zero;
    m_AutoConfigureConnectedAnchor = true;
    m_Axis = Vector3f(1.0f, 0.0f, 0.0f);
}

void Joint::KeepValuesFinite()
{
    if (!IsFiniteVector(m_Axis))
        m_Axis = Vector3f(1.0f, 0.0f, 0.0f);
    if (!IsFiniteVector(m_Anchor))
        m_Anchor = Vector3f::zero;
    if (!IsFiniteVector(m_ConnectedAnchor))
        m_ConnectedAnchor = Vector3f::zero;
    // Infinite break limits are the default; only NaN and negative values are replaced.
    if (std::isnan(m_BreakForce) || m_BreakForce < 0.0f)
        m_BreakForce = INFINITY;
    if (std::isnan(m_BreakTorque) || m_BreakTorque < 0.0f)
        m_BreakTorque = INFINITY;
}

void Joint::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    KeepValuesFinite();
    if (IsActiveInScene())
        Create();
    else
        ReleaseKitJoint();
}

void Joint::CheckConsistency()
{
    Super::CheckConsistency();
    KeepValuesFinite();
    GameObject* gameObject = GetGameObjectPtr();
    Rigidbody* connected = m_ConnectedBody;
    if (gameObject != nullptr && connected != nullptr && connected == gameObject->QueryComponent<Rigidbody>())
        m_ConnectedBody = PPtr<Rigidbody>();
}

void Joint::Deactivate(int32_t operation)
{
    Super::Deactivate(operation);
    ReleaseKitJoint();
}

bool Joint::IsActiveInScene() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive();
}

void Joint::ReleaseKitJoint()
{
    if (m_Joint == nullptr)
        return;
    if (physics::Scene* scene = GetDynamicsScene())
        scene->releaseJoint(*m_Joint);
    m_Joint = nullptr;
}

void Joint::SetConnectedBody(Rigidbody* body)
{
    m_ConnectedBody = body;
}

Rigidbody* Joint::GetOwnBody() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->QueryComponent<Rigidbody>() : nullptr;
}

Rigidbody* Joint::GetActiveConnectedBody() const
{
    Rigidbody* body = m_ConnectedBody;
    if (body == nullptr || body == GetOwnBody())
        return nullptr;
    GameObject* owner = body->GetGameObjectPtr();
    return owner != nullptr && owner->IsActive() ? body : nullptr;
}

Vector3f Joint::UsableAxis() const
{
    return IsFiniteVector(m_Axis) && SqrMagnitude(m_Axis) >= kShortAxis ? m_Axis : Vector3f(1.0f, 0.0f, 0.0f);
}

void Joint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    ApplyFrames(kAxes);
}

void Joint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    ApplyFrames(kAnchors);
}

void Joint::SetConnectedAnchor(const Vector3f& anchor)
{
    m_ConnectedAnchor = anchor;
    ApplyFrames(kAnchors);
}

void Joint::SetAutoConfigureConnectedAnchor(bool value)
{
    m_AutoConfigureConnectedAnchor = value;
    ApplyFrames(kAxes | kAnchors);
}

void Joint::GetGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    Vector3f localAxis = Normalize(UsableAxis());
    Vector3f localNormal = Perpendicular(localAxis, Cross(localAxis, m_Anchor));
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
    {
        anchor = m_Anchor;
        axis = localAxis;
        normal = localNormal;
        return;
    }
    anchor = transform->TransformPoint(m_Anchor);
    axis = transform->TransformDirection(localAxis);
    normal = transform->TransformDirection(localNormal);
}

Vector3f Joint::GetConnectedAnchorWorld(bool autoConfigure)
{
    Rigidbody* connected = GetActiveConnectedBody();
    Transform* connectedTransform = connected != nullptr ? connected->GetGameObjectPtr()->GetTransform() : nullptr;
    if (autoConfigure)
    {
        GameObject* gameObject = GetGameObjectPtr();
        Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
        const Vector3f world = transform != nullptr ? transform->TransformPoint(m_Anchor) : m_Anchor;
        m_ConnectedAnchor = connectedTransform != nullptr ? connectedTransform->InverseTransformPoint(world) : world;
        return world;
    }
    return connectedTransform != nullptr ? connectedTransform->TransformPoint(m_ConnectedAnchor) : m_ConnectedAnchor;
}

void SwapFrames(physics::JointDesc& desc)
{
    Exchange(desc.localAnchor[0], desc.localAnchor[1]);
    Exchange(desc.localAxis[0], desc.localAxis[1]);
    Exchange(desc.localNormal[0], desc.localNormal[1]);
}

void Joint::ComputeLocalFrames(physics::JointDesc& desc, int32_t flags)
{
    Vector3f anchor, axis, normal;
    GetGlobalFrame(anchor, axis, normal);
    const Vector3f connectedAnchor = GetConnectedAnchorWorld(m_AutoConfigureConnectedAnchor);
    GameObject* gameObject = GetGameObjectPtr();
    Transform* own = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    Rigidbody* connected = GetActiveConnectedBody();
    Transform* other = connected != nullptr ? connected->GetGameObjectPtr()->GetTransform() : nullptr;
    if (own != nullptr)
    {
        if ((flags & kAnchors) != 0)
            desc.localAnchor[0] = ToKit(InverseRotate(*own, anchor - own->GetPosition()));
        if ((flags & kAxes) != 0)
        {
            desc.localAxis[0] = ToKit(InverseRotate(*own, axis));
            desc.localNormal[0] = ToKit(InverseRotate(*own, normal));
        }
    }
    if ((flags & kAnchors) != 0)
        desc.localAnchor[1] =
            ToKit(other != nullptr ? InverseRotate(*other, connectedAnchor - other->GetPosition()) : connectedAnchor);
    if ((flags & kAxes) != 0)
    {
        desc.localAxis[1] = ToKit(other != nullptr ? InverseRotate(*other, axis) : axis);
        desc.localNormal[1] = ToKit(other != nullptr ? InverseRotate(*other, normal) : normal);
    }
}

bool Joint::FillDescription(physics::JointDesc& desc, int32_t own)
{
    desc.maxForce = std::isinf(m_BreakForce) ? FLT_MAX : m_BreakForce;
    desc.maxTorque = std::isinf(m_BreakTorque) ? FLT_MAX : m_BreakTorque;
    desc.userData = this;
    desc.jointFlags = m_EnableCollision ? physics::kJointCollisionEnabled : 0u;
    Rigidbody* body = GetOwnBody();
    if (body == nullptr)
    {
        GameObject* gameObject = GetGameObjectPtr();
        ErrorStringObject(Format("The joint on \"%s\" needs a Rigidbody on its game object; it was not created.",
                                 gameObject != nullptr ? gameObject->GetName() : "")
                              .c_str(),
                          GetInstanceID());
        ReleaseKitJoint();
        return false;
    }
    body->Create(true);
    body->SetPoseFromTransform();
    const bool ownChanged = desc.actors[own] != body->GetActor();
    desc.actors[own] = body->GetActor();
    physics::Actor* connectedActor = nullptr;
    if (Rigidbody* connected = GetActiveConnectedBody())
    {
        connected->Create(true);
        connected->SetPoseFromTransform();
        connectedActor = connected->GetActor();
    }
    const bool connectedChanged = desc.actors[1 - own] != connectedActor;
    desc.actors[1 - own] = connectedActor;
    if (ownChanged || connectedChanged)
        ReleaseKitJoint();
    if (!m_AnchorsConfigured || m_Joint == nullptr)
    {
        ComputeLocalFrames(desc, kAxes | kAnchors);
        if (own == 1)
            SwapFrames(desc);
        m_AnchorsConfigured = true;
    }
    return desc.actors[own] != nullptr;
}

IMPLEMENT_OBJECT_CLASS(Joint)
IMPLEMENT_OBJECT_SERIALIZE(Joint)
} // namespace Orvel
