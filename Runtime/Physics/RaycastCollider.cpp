#include "Runtime/Physics/RaycastCollider.h"

#include <cmath>

#include "Platform/Physics/PhysicsActor.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
// The kit's capsule lies along its own Y axis; the half turn about X points it down the object's Y.
const Quaternionf kHalfTurnAboutX(1.0f, 0.0f, 0.0f, -4.371139e-8f);
} // namespace

RaycastCollider::RaycastCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_Center(0.0f, 0.0f, 0.0f), m_Length(1.0f)
{
}

// Its own handler: the raycast collider follows its Transform without the base's re-attachment.
void RaycastCollider::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnTransformChanged,
                           [](Object* receiver, int32_t, MessageData& data) {
                               PhysicsManager* manager = GetPhysicsManager();
                               if (manager != nullptr && !manager->GetTransformMessagesEnabled())
                                   return;
                               static_cast<RaycastCollider*>(receiver)->TransformChanged(
                                   static_cast<uint32_t>(data.data.intValue));
                           },
                           0);
}

void RaycastCollider::Reset()
{
    Super::Reset();
    m_Length = 1.0f;
    m_Center = Vector3f::zero;
}

void RaycastCollider::SmartReset()
{
    GameObject* gameObject = GetGameObjectPtr();
    AABB bounds;
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
    {
        SetLength(bounds.GetExtent().y);
        SetCenter(bounds.GetCenter());
        return;
    }
    SetLength(1.0f);
    SetCenter(Vector3f::zero);
}

void RaycastCollider::FinishLoad(int32_t mode)
{
    if (m_Shape != nullptr)
    {
        SetLength(m_Length);
        SetCenter(m_Center);
    }
    Super::FinishLoad(mode);
}

float RaycastCollider::GetWorldLength()
{
    Transform* transform = PhysicsTransformOf(*this);
    const float sy = transform != nullptr ? transform->GetApproxWorldScale().y : 1.0f;
    return std::fmax(std::fabs(m_Length * sy), 1e-5f);
}

void RaycastCollider::GetWorldPose(Vector3f& position, Quaternionf& rotation)
{
    const Vector3f start(m_Center.x, m_Center.y - m_Length * 0.5f, m_Center.z);
    Transform* transform = PhysicsTransformOf(*this);
    if (transform == nullptr)
    {
        position = start;
        rotation = kHalfTurnAboutX;
        return;
    }
    position = transform->TransformPoint(start);
    rotation = transform->GetRotation() * kHalfTurnAboutX;
}

void RaycastCollider::CreateShape(Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    physics::ShapeDesc desc;
    desc.type = physics::kCapsuleShape;
    desc.radius = m_IsTrigger ? 0.05f : 1e-5f;
    desc.height = GetWorldLength();
    desc.capsuleFlags = physics::kSweptShape;
    CreateWithShape(desc, true, ignore);
}

void RaycastCollider::RefreshShapeSize()
{
    if (m_Shape != nullptr)
        m_Shape->setHeight(GetWorldLength());
}

void RaycastCollider::SetLength(float length)
{
    m_Length = length;
    if (m_Shape != nullptr)
        m_Shape->setHeight(GetWorldLength());
}

void RaycastCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(Orvel::kPositionChanged | Orvel::kRotationChanged);
}

bool RaycastCollider::ComputeRelativePose(Transform&, Transform& body, Matrix4x4f& out)
{
    Vector3f position;
    Quaternionf rotation;
    GetWorldPose(position, rotation);
    return RelativePoseOfWorldPose(body, position, rotation, out);
}

// The static raycast collider moves its actor itself: position first, then orientation.
void RaycastCollider::SetShapeGlobalPose()
{
    Vector3f position;
    Quaternionf rotation;
    GetWorldPose(position, rotation);
    MoveStaticActorTo(position, rotation);
}

void RaycastCollider::TransformChanged(uint32_t changeMask)
{
    if (m_Shape == nullptr)
        return;
    if (Rigidbody* body = GetRigidbody())
    {
        Transform* own = PhysicsTransformOf(*this);
        Transform* bodyTransform = PhysicsTransformOf(*body);
        Matrix4x4f relative;
        if (own != nullptr && bodyTransform != nullptr && ComputeRelativePose(*own, *bodyTransform, relative))
            SetLocalPoseFromMatrix(relative);
    }
    else
        SetShapeGlobalPose();
    if ((changeMask & Orvel::kScaleChanged) != 0)
        RefreshShapeSize();
}

IMPLEMENT_OBJECT_CLASS(RaycastCollider)
IMPLEMENT_OBJECT_SERIALIZE(RaycastCollider)
