#include "Runtime/Physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
// The kit's capsule lies along its own Y axis.
Quaternionf AxisRotation(int32_t direction)
{
    switch (direction)
    {
    case 0:
        return Quaternionf(0.0f, 0.0f, 0.70710677f, 0.70710677f);
    case 2:
        return Quaternionf(0.70710677f, 0.0f, 0.0f, 0.70710677f);
    default:
        return Quaternionf(1.0f, 0.0f, 0.0f, -4.371139e-8f);
    }
}

} // namespace

CapsuleCollider::CapsuleCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_Radius(0.5f), m_Height(1.0f), m_Direction(1), m_Center(0.0f, 0.0f, 0.0f)
{
}

void CapsuleCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = 1;
    m_Center = Vector3f::zero;
}

void CapsuleCollider::SmartReset()
{
    SetRadius(0.5f);
    SetHeight(1.0f);
    SetCenter(Vector3f::zero);
}

void CapsuleCollider::FinishLoad(int32_t mode)
{
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        Collider::TransformChanged(kCenterChanged);
    }
    Super::FinishLoad(mode);
}

void CapsuleCollider::GetScaledRadiusAndHeight(float& radius, float& height)
{
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    const Vector3f scale = transform != nullptr ? transform->GetApproxWorldScale() : Vector3f::one;
    const float r = m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    const float h = std::max(std::fabs(m_Height * scale.y), 1e-5f) - 2.0f * r;
    // Written so that a NaN stays a NaN and is refused by the kit's description check.
    radius = r < 1e-5f ? 1e-5f : r;
    height = h < 1e-5f ? 1e-5f : h;
}

void CapsuleCollider::GetWorldPose(Vector3f& position, Quaternionf& rotation)
{
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
    {
        position = m_Center;
        rotation = AxisRotation(m_Direction);
        return;
    }
    position = transform->TransformPoint(m_Center);
    rotation = transform->GetRotation() * AxisRotation(m_Direction);
}

void CapsuleCollider::CreateShape(Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    physics::ShapeDesc desc;
    desc.type = physics::kCapsuleShape;
    GetScaledRadiusAndHeight(desc.radius, desc.height);
    CreateWithShape(desc, true, ignore);
}

void CapsuleCollider::RefreshShapeSize()
{
    if (m_Shape == nullptr)
        return;
    float radius, height;
    GetScaledRadiusAndHeight(radius, height);
    m_Shape->setRadius(radius);
    m_Shape->setHeight(height);
    RefreshCCDSkeleton();
}

void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    float kitRadius, kitHeight;
    GetScaledRadiusAndHeight(kitRadius, kitHeight);
    m_Shape->setRadius(kitRadius);
    UpdateMassDistribution();
    RefreshCCDSkeleton();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    if (m_Shape == nullptr)
        return;
    float kitRadius, kitHeight;
    GetScaledRadiusAndHeight(kitRadius, kitHeight);
    m_Shape->setHeight(kitHeight);
    UpdateMassDistribution();
    RefreshCCDSkeleton();
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kCenterChanged | Orvel::kPositionChanged | Orvel::kRotationChanged);
}

bool CapsuleCollider::ComputeRelativePose(Transform&, Transform& body, Matrix4x4f& out)
{
    Vector3f position;
    Quaternionf rotation;
    GetWorldPose(position, rotation);
    return RelativePoseOfWorldPose(body, position, rotation, out);
}

// The static capsule moves its actor: position first, then orientation.
void CapsuleCollider::SetShapeGlobalPose()
{
    Vector3f position;
    Quaternionf rotation;
    GetWorldPose(position, rotation);
    MoveStaticActorTo(position, rotation);
}

void CapsuleCollider::TransformChanged(uint32_t changeMask)
{
    Collider::TransformChanged(changeMask);
    FollowTransformOfSizedShape(changeMask);
}

AABB CapsuleCollider::GetBounds()
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    Vector3f position;
    Quaternionf rotation;
    GetWorldPose(position, rotation);
    const float halfHeight = m_Shape->getHeight() * 0.5f;
    const Vector3f axis = RotateVectorByQuat(rotation, Vector3f(0.0f, halfHeight, 0.0f));
    const Vector3f a = position - axis, b = position + axis;
    const Vector3f lo = Min(a, b), hi = Max(a, b);
    const float r = m_Shape->getRadius();
    return AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector3f(r, r, r));
}

physics::CCDSkeleton* CapsuleCollider::CreateCCDSkeleton(float scale)
{
    physics::SDK* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return nullptr;
    float radius, height;
    GetScaledRadiusAndHeight(radius, height);
    const float a = scale * radius, h = scale * height;
    const float vertices[10 * 3] = {0, -(a + h), 0, -a, -h, 0, 0, -h, -a, a, -h, 0, 0, -h, a,
                                    -a, h, 0, 0, h, -a, a, h, 0, 0, h, a, 0, a + h, 0};
    static const uint32_t kTriangles[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3,
                                          3, 7, 8, 3, 8, 4, 4, 8, 5, 4, 5, 1, 9, 6, 5, 9, 7, 6, 9, 8, 7, 9, 5, 8};
    return sdk->createCCDSkeleton(vertices, 10, kTriangles, 16);
}

IMPLEMENT_OBJECT_CLASS(CapsuleCollider)
IMPLEMENT_OBJECT_SERIALIZE(CapsuleCollider)
