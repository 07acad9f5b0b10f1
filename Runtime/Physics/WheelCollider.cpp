#include "Runtime/Physics/WheelCollider.h"

#include <cmath>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/WheelShape.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
constexpr float kWheelWakeCounter = 0.39999998f;
constexpr uint16_t kWheelMaterialIndex = 2; // the manager's second start-up material
constexpr uint32_t kWheelFlags = 6;
constexpr WheelFrictionCurve kKitDefaultCurve{1.0f, 0.02f, 2.0f, 0.01f, 1000000.0f};

physics::TireFunctionDesc TireFunction(const WheelFrictionCurve& curve)
{
    return physics::TireFunctionDesc{curve.extremumSlip, curve.extremumValue, curve.asymptoteSlip,
                                     curve.asymptoteValue, curve.stiffnessFactor};
}

physics::SpringDesc Suspension(const Orvel::JointSpring& spring)
{
    return physics::SpringDesc{spring.spring, spring.damper, spring.targetPosition};
}

bool SameCurve(const WheelFrictionCurve& a, const WheelFrictionCurve& b)
{
    return a.extremumSlip == b.extremumSlip && a.extremumValue == b.extremumValue &&
           a.asymptoteSlip == b.asymptoteSlip && a.asymptoteValue == b.asymptoteValue &&
           a.stiffnessFactor == b.stiffnessFactor;
}
} // namespace

WheelCollider::WheelCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_Center(Vector3f::zero), m_ForwardFriction(kKitDefaultCurve),
      m_SidewaysFriction(kKitDefaultCurve), m_Radius(1.0f), m_SuspensionDistance(0.1f), m_Mass(1.0f)
{
    m_SuspensionSpring.spring = 1.0f;
}

void WheelCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f::zero;
    m_SuspensionSpring = Orvel::JointSpring();
    m_SuspensionSpring.spring = 1.0f;
    m_ForwardFriction = WheelFrictionCurve();
    m_SidewaysFriction = WheelFrictionCurve();
    m_Radius = 1.0f;
    m_SuspensionDistance = 0.1f;
    m_Mass = 1.0f;
}

void WheelCollider::SmartReset()
{
    GameObject* gameObject = GetGameObjectPtr();
    AABB bounds;
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
    {
        SetCenter(bounds.GetCenter());
        SetRadius(bounds.GetExtent().y);
        SetSuspensionDistance(0.1f * bounds.GetExtent().y);
    }
    else
    {
        SetCenter(Vector3f::zero);
        SetRadius(1.0f);
        SetSuspensionDistance(0.1f);
    }
    SetForwardFriction(WheelFrictionCurve());
    SetSidewaysFriction(WheelFrictionCurve());
}

void WheelCollider::FinishLoad(int32_t mode)
{
    if (m_Shape != nullptr)
    {
        SetCenter(m_Center);
        SetRadius(m_Radius);
        SetSuspensionDistance(m_SuspensionDistance);
        SetSuspensionSpring(m_SuspensionSpring);
        SetForwardFriction(m_ForwardFriction);
        SetSidewaysFriction(m_SidewaysFriction);
        SetMass(m_Mass);
    }
    Super::FinishLoad(mode);
}

float WheelCollider::GetWorldRadius()
{
    Transform* transform = PhysicsTransformOf(*this);
    const float scale = transform != nullptr ? transform->GetApproxWorldScale().y : 1.0f;
    const float radius = std::fabs(m_Radius * scale);
    return std::isfinite(radius) ? std::fmax(radius, 1e-5f) : 1e-5f;
}

float WheelCollider::GetWorldSuspensionDistance()
{
    Transform* transform = PhysicsTransformOf(*this);
    const float scale = transform != nullptr ? transform->GetApproxWorldScale().y : 1.0f;
    const float travel = std::fabs(m_SuspensionDistance * scale);
    return std::isfinite(travel) ? std::fmax(travel, 1e-5f) : 1e-5f;
}

void WheelCollider::CreateShape(Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    physics::WheelShapeDesc wheel;
    wheel.suspensionTravel = GetWorldSuspensionDistance();
    wheel.suspension = Suspension(m_SuspensionSpring);
    wheel.longitudalTireForceFunction = TireFunction(m_ForwardFriction);
    wheel.lateralTireForceFunction = TireFunction(m_SidewaysFriction);
    wheel.inverseWheelMass = m_Mass < 1e-5f ? 100000.0f : 1.0f / m_Mass;
    wheel.wheelFlags = kWheelFlags;
    physics::ShapeDesc desc;
    desc.type = physics::kWheelShape;
    desc.radius = GetWorldRadius();
    desc.wheel = &wheel;
    desc.materialIndex = kWheelMaterialIndex;
    m_IsTrigger = false;
    if (FindRigidbody(ignore) == nullptr)
    {
        ErrorStringObject(kNeedsBody, GetInstanceID());
        return;
    }
    CreateWithShape(desc, false, ignore);
}

void WheelCollider::WakeBody()
{
    if (m_Shape != nullptr)
        m_Shape->getActor().wakeUp(kWheelWakeCounter);
}

void WheelCollider::RefreshShapeSize()
{
    if (m_Shape == nullptr)
        return;
    m_Shape->setRadius(GetWorldRadius());
    m_Shape->getWheel()->setSuspensionTravel(*m_Shape, GetWorldSuspensionDistance());
    WakeBody();
}

bool WheelCollider::ComputeRelativePose(Transform& own, Transform& body, Matrix4x4f& out)
{
    return ComputeRelativePoseWithCenter(own, body, m_Center, out);
}

void WheelCollider::SetShapeGlobalPose() { SetShapeGlobalPoseWithCenter(m_Center); }

// Without the base's handling: the wheel follows its body (or the world) and its scale, and wakes the body.
void WheelCollider::TransformChanged(uint32_t changeMask)
{
    if (m_Shape == nullptr)
        return;
    Rigidbody* body = GetRigidbody();
    GameObject* gameObject = GetGameObjectPtr();
    GameObject* bodyObject = body != nullptr ? body->GetGameObjectPtr() : nullptr;
    if (bodyObject != nullptr && gameObject != nullptr)
    {
        Matrix4x4f relative;
        if (ComputeRelativePose(*gameObject->GetTransform(), *bodyObject->GetTransform(), relative))
            SetLocalPoseFromMatrix(relative);
    }
    else
        SetShapeGlobalPose();
    if ((changeMask & Orvel::kScaleChanged) != 0)
        RefreshShapeSize();
    WakeBody();
}

void WheelCollider::SetCenter(const Vector3f& center)
{
    if (!(center == m_Center))
        m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(Orvel::kPositionChanged | Orvel::kRotationChanged);
}

void WheelCollider::SetRadius(float radius)
{
    if (radius != m_Radius)
        m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->setRadius(GetWorldRadius());
    WakeBody();
}

void WheelCollider::SetSuspensionDistance(float distance)
{
    if (distance != m_SuspensionDistance)
        m_SuspensionDistance = distance;
    if (m_Shape == nullptr)
        return;
    m_Shape->getWheel()->setSuspensionTravel(*m_Shape, GetWorldSuspensionDistance());
    WakeBody();
}

void WheelCollider::SetSuspensionSpring(const Orvel::JointSpring& spring)
{
    m_SuspensionSpring = spring;
    if (m_Shape == nullptr)
        return;
    m_Shape->getWheel()->setSuspension(*m_Shape, Suspension(spring));
    WakeBody();
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve)
{
    if (!SameCurve(curve, m_ForwardFriction))
        m_ForwardFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->getWheel()->setLongitudalTireForceFunction(*m_Shape, TireFunction(curve));
    WakeBody();
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve)
{
    if (!SameCurve(curve, m_SidewaysFriction))
        m_SidewaysFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->getWheel()->setLateralTireForceFunction(*m_Shape, TireFunction(curve));
    WakeBody();
}

void WheelCollider::SetMass(float mass)
{
    const float stored = std::isfinite(mass) ? std::fmax(mass, 1e-5f) : 1e-5f;
    if (stored != m_Mass)
        m_Mass = stored;
    if (m_Shape == nullptr)
        return;
    m_Shape->getWheel()->setInverseWheelMass(*m_Shape, 1.0f / m_Mass);
    WakeBody();
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const
{
    const physics::WheelShape* wheel = m_Shape != nullptr ? m_Shape->getWheel() : nullptr;
    if (wheel == nullptr || !wheel->getContact().touching)
        return false;
    const physics::WheelContact& contact = wheel->getContact();
    hit.point = FromKit(contact.point);
    hit.normal = FromKit(contact.normal);
    hit.forwardDir = FromKit(contact.longitudalDirection);
    hit.sidewaysDir = FromKit(contact.lateralDirection);
    hit.force = contact.suspensionForce;
    hit.forwardSlip = contact.longitudalSlip;
    hit.sidewaysSlip = contact.lateralSlip;
    hit.collider = contact.other != nullptr ? static_cast<Collider*>(contact.other->userData) : nullptr;
    return true;
}

bool WheelCollider::IsGrounded() const
{
    const physics::WheelShape* wheel = m_Shape != nullptr ? m_Shape->getWheel() : nullptr;
    return wheel != nullptr && wheel->getContact().touching;
}

float WheelCollider::GetRpm() const
{
    const physics::WheelShape* wheel = m_Shape != nullptr ? m_Shape->getWheel() : nullptr;
    return wheel != nullptr ? wheel->getAxleSpeed() * (60.0f / 6.28318530718f) : 0.0f;
}

void WheelCollider::GetWorldPose(Vector3f& position, Quaternionf& rotation) const
{
    const physics::WheelShape* wheel = m_Shape != nullptr ? m_Shape->getWheel() : nullptr;
    if (wheel == nullptr)
    {
        Transform* transform = PhysicsTransformOf(*this);
        position = transform != nullptr ? transform->TransformPoint(m_Center) : m_Center;
        rotation = transform != nullptr ? transform->GetRotation() : Quaternionf::identity();
        return;
    }
    // The shape's pose is the top of the suspension; the wheel hangs its travel less the compression below it.
    const physics::Pose pose = m_Shape->getGlobalPose();
    const Quaternionf frame = FromKit(pose.q);
    const physics::WheelContact& contact = wheel->getContact();
    const float drop = wheel->getSuspensionTravel() - (contact.touching ? contact.suspensionPosition : 0.0f);
    position = FromKit(pose.p) - RotateVectorByQuat(frame, Vector3f(0, 1, 0)) * drop;
    rotation = frame * AxisAngleToQuaternion(Vector3f(1, 0, 0), wheel->getAxleAngle());
}

IMPLEMENT_OBJECT_CLASS(WheelCollider)
IMPLEMENT_OBJECT_SERIALIZE(WheelCollider)
