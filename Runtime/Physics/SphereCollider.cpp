#include "Runtime/Physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

using Orvel::GameObject;
using Orvel::Transform;

SphereCollider::SphereCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_Radius(0.5f), m_Center(0.0f, 0.0f, 0.0f)
{
}

void SphereCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f::zero;
}

void SphereCollider::SmartReset()
{
    GameObject* gameObject = GetGameObjectPtr();
    AABB bounds;
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
    {
        const Vector3f& extent = bounds.GetExtent();
        SetRadius(std::max(extent.x, std::max(extent.y, extent.z)));
        SetCenter(bounds.GetCenter());
        return;
    }
    SetRadius(0.5f);
    SetCenter(Vector3f::zero);
}

void SphereCollider::FinishLoad(int32_t mode)
{
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Super::FinishLoad(mode);
}

float SphereCollider::GetWorldRadius()
{
    Transform* transform = PhysicsTransformOf(*this);
    const Vector3f scale = transform != nullptr ? transform->GetApproxWorldScale() : Vector3f::one;
    const float largest = std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
    return std::fmax(std::fabs(m_Radius * largest), 1e-5f);
}

Vector3f SphereCollider::GetWorldCenter()
{
    Transform* transform = PhysicsTransformOf(*this);
    return transform != nullptr ? transform->TransformPoint(m_Center) : m_Center;
}

void SphereCollider::CreateShape(Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    physics::ShapeDesc desc;
    desc.type = physics::kSphereShape;
    desc.radius = GetWorldRadius();
    CreateWithShape(desc, true, ignore);
}

void SphereCollider::RefreshShapeSize()
{
    if (m_Shape == nullptr)
        return;
    m_Shape->setRadius(GetWorldRadius());
    RefreshCCDSkeleton();
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->setRadius(GetWorldRadius());
    UpdateMassDistribution();
    RefreshCCDSkeleton();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kCenterChanged | Orvel::kPositionChanged | Orvel::kRotationChanged);
}

bool SphereCollider::ComputeRelativePose(Transform& own, Transform& body, Matrix4x4f& out)
{
    return ComputeRelativePoseWithCenter(own, body, m_Center, out);
}

void SphereCollider::SetShapeGlobalPose() { SetShapeGlobalPoseWithCenter(m_Center); }

void SphereCollider::TransformChanged(uint32_t changeMask)
{
    Collider::TransformChanged(changeMask);
    FollowTransformOfSizedShape(changeMask);
}

AABB SphereCollider::GetBounds()
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    const float r = GetWorldRadius();
    return AABB(GetWorldCenter(), Vector3f(r, r, r));
}

physics::CCDSkeleton* SphereCollider::CreateCCDSkeleton(float scale)
{
    physics::SDK* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return nullptr;
    const float r = GetWorldRadius() * scale;
    const float vertices[6 * 3] = {0, -r, 0, -r, 0, 0, 0, 0, -r, r, 0, 0, 0, 0, r, 0, r, 0};
    static const uint32_t kTriangles[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1,
                                          5, 2, 1, 5, 3, 2, 5, 4, 3, 5, 1, 4};
    return sdk->createCCDSkeleton(vertices, 6, kTriangles, 8);
}

IMPLEMENT_OBJECT_CLASS(SphereCollider)
IMPLEMENT_OBJECT_SERIALIZE(SphereCollider)
