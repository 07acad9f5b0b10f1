#include "Runtime/Physics/BoxCollider.h"

#include <cmath>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

using Orvel::GameObject;
using Orvel::Transform;

BoxCollider::BoxCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_Size(1.0f, 1.0f, 1.0f), m_Center(0.0f, 0.0f, 0.0f)
{
}

void BoxCollider::Reset()
{
    Super::Reset();
    m_Size = Vector3f(1.0f, 1.0f, 1.0f);
    m_Center = Vector3f::zero;
}

// Without the renderer's local bounds, the no-bounds fit.
void BoxCollider::SmartReset()
{
    SetSize(Vector3f(1.0f, 1.0f, 1.0f));
    SetCenter(Vector3f::zero);
}

void BoxCollider::FinishLoad(int32_t mode)
{
    if (m_Shape != nullptr)
    {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Super::FinishLoad(mode);
}

Vector3f BoxCollider::GetScaledHalfExtents()
{
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    const Vector3f scale = transform != nullptr ? transform->GetApproxWorldScale() : Vector3f::one;
    return Vector3f(std::fabs(m_Size.x * scale.x * 0.5f), std::fabs(m_Size.y * scale.y * 0.5f),
                    std::fabs(m_Size.z * scale.z * 0.5f));
}

void BoxCollider::CreateShape(Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    physics::ShapeDesc desc;
    desc.type = physics::kBoxShape;
    desc.dimensions = ToKit(GetScaledHalfExtents());
    CreateWithShape(desc, true, ignore);
}

void BoxCollider::RefreshShapeSize()
{
    if (m_Shape == nullptr)
        return;
    m_Shape->setDimensions(ToKit(GetScaledHalfExtents()));
    RefreshCCDSkeleton();
}

void BoxCollider::SetSize(const Vector3f& size)
{
    m_Size = size;
    if (m_Shape == nullptr)
        return;
    m_Shape->setDimensions(ToKit(GetScaledHalfExtents()));
    UpdateMassDistribution();
    RefreshCCDSkeleton();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kCenterChanged | Orvel::kPositionChanged | Orvel::kRotationChanged);
}

bool BoxCollider::ComputeRelativePose(Transform& own, Transform& body, Matrix4x4f& out)
{
    return ComputeRelativePoseWithCenter(own, body, m_Center, out);
}

void BoxCollider::SetShapeGlobalPose() { SetShapeGlobalPoseWithCenter(m_Center); }

void BoxCollider::TransformChanged(uint32_t changeMask)
{
    Collider::TransformChanged(changeMask);
    FollowTransformOfSizedShape(changeMask);
}

physics::CCDSkeleton* BoxCollider::CreateCCDSkeleton(float scale)
{
    physics::SDK* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return nullptr;
    const Vector3f h = GetScaledHalfExtents();
    float vertices[8 * 3];
    for (int i = 0; i < 8; i++)
    {
        vertices[3 * i + 0] = ((i & 4) ? -1.0f : 1.0f) * scale * h.x;
        vertices[3 * i + 1] = ((i & 2) ? 1.0f : -1.0f) * scale * h.y;
        vertices[3 * i + 2] = ((i & 1) ? 1.0f : -1.0f) * scale * h.z;
    }
    static const uint32_t kTriangles[] = {0, 1, 3, 0, 3, 2, 3, 7, 6, 3, 6, 2, 1, 5, 7, 1, 7, 3,
                                          4, 6, 7, 4, 7, 5, 1, 0, 4, 5, 1, 4, 4, 0, 2, 4, 2, 6};
    return sdk->createCCDSkeleton(vertices, 8, kTriangles, 12);
}

IMPLEMENT_OBJECT_CLASS(BoxCollider)
IMPLEMENT_OBJECT_SERIALIZE(BoxCollider)
