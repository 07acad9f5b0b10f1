#include "Runtime/Navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Navigation/CarveObstacleSet.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/TileMesh/Crowd.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/MessageRegistry.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"

IMPLEMENT_OBJECT_CLASS(NavMeshObstacle)
IMPLEMENT_OBJECT_SERIALIZE(NavMeshObstacle)

namespace
{
constexpr float kObstacleSmallestSize = 0.00001f;

Crowd* ObstacleCrowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager ? manager->GetCrowd() : nullptr;
}

// A clamp that also catches values that are not finite: NaN from a bundle passes every comparison.
float ObstacleAtLeast(float value, float lowest) { return std::isfinite(value) && value >= lowest ? value : lowest; }

float ObstacleLength2(const Vector3f& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
} // namespace

NavMeshObstacle::NavMeshObstacle(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_ManagerIndex(-1), m_CrowdObstacle(-1), m_Velocity(0, 0, 0),
      m_CarvedPosition(0, 0, 0), m_CarvedRotation{0, 0, 0, 1}, m_CarvedScale(0, 0, 0), m_ExtentLength2(0),
      m_ChangeBits(kForced), m_CarveIndex(-1)
{
    m_Enabled = 1;
    Reset();
}

void NavMeshObstacle::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnTransformChanged,
                           [](Object* receiver, int32_t, MessageData& data) {
                               static_cast<NavMeshObstacle*>(receiver)->OnTransformChanged(data.data.intValue);
                           },
                           0);
    RegisterMessageHandler(kClassID, kOnDidVelocityChange,
                           [](Object* receiver, int32_t, MessageData& data) {
                               if (data.data.pointer)
                                   static_cast<NavMeshObstacle*>(receiver)->OnVelocityChanged(
                                       *static_cast<const Vector3f*>(data.data.pointer));
                           },
                           0);
}

void NavMeshObstacle::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_MoveThreshold = 0;
    m_Carve = false;
}

void NavMeshObstacle::SmartReset()
{
    AABB bounds;
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject && CalculateLocalAABB(*gameObject, bounds))
    {
        const Vector3f& c = bounds.GetCenter();
        const Vector3f& e = bounds.GetExtent();
        SetRadius(std::fmax(c.x + e.x, c.z + e.z));
        SetHeight(2 * (c.y + e.y));
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
}

void NavMeshObstacle::CheckConsistency()
{
    Super::CheckConsistency();
    m_Radius = ObstacleAtLeast(m_Radius, kObstacleSmallestSize);
    m_Height = ObstacleAtLeast(m_Height, kObstacleSmallestSize);
    m_MoveThreshold = ObstacleAtLeast(m_MoveThreshold, 0);
}

void NavMeshObstacle::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if (m_ManagerIndex >= 0)
        UpdateCarveRegistration();
    if (Crowd* crowd = ObstacleCrowd(); crowd && m_CrowdObstacle >= 0)
    {
        const Vector3f position = WorldPosition();
        crowd->SetObstaclePosition(m_CrowdObstacle, &position.x);
        PushSizeToCrowd();
    }
}

void NavMeshObstacle::JoinManagers()
{
    if (NavMeshManager* manager = GetNavMeshManager())
    {
        manager->RegisterObstacle(this, &m_ManagerIndex);
        AddToCrowd();
        UpdateCarveRegistration();
    }
}

void NavMeshObstacle::LeaveManagers()
{
    RemoveFromCrowd();
    NavMeshManager* manager = GetNavMeshManager();
    if (!manager)
        return;
    if (m_ManagerIndex >= 0)
        manager->UnregisterObstacle(&m_ManagerIndex);
    if (m_CarveIndex >= 0 && manager->GetCarveSet())
        RemoveCarveObstacle(*manager->GetCarveSet(), &m_CarveIndex);
}

Vector3f NavMeshObstacle::WorldPosition() const
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject ? gameObject->GetTransform() : nullptr;
    return transform ? transform->GetPosition() : Vector3f(0, 0, 0);
}

Vector3f NavMeshObstacle::WorldScale() const
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject ? gameObject->GetTransform() : nullptr;
    return transform ? transform->GetApproxWorldScale() : Vector3f(1, 1, 1);
}

void NavMeshObstacle::GetScaledShape(float& radius, float& height) const
{
    const Vector3f scale = WorldScale();
    radius = m_Radius * std::fmax(std::fabs(scale.x), std::fabs(scale.z));
    height = m_Height * std::fabs(scale.y);
}

void NavMeshObstacle::PushSizeToCrowd()
{
    if (Crowd* crowd = ObstacleCrowd(); crowd && m_CrowdObstacle >= 0)
    {
        float radius, height;
        GetScaledShape(radius, height);
        crowd->SetObstacleSize(m_CrowdObstacle, radius, height);
    }
}

void NavMeshObstacle::SetRadius(float value)
{
    m_Radius = ObstacleAtLeast(value, kObstacleSmallestSize);
    PushSizeToCrowd();
}

void NavMeshObstacle::SetHeight(float value)
{
    m_Height = ObstacleAtLeast(value, kObstacleSmallestSize);
    PushSizeToCrowd();
}

void NavMeshObstacle::AddToCrowd()
{
    Crowd* crowd = ObstacleCrowd();
    // A carving obstacle cuts the mesh instead; agents do not also steer round it.
    if (!IsScenePlaying() || !crowd || !crowd->Query() || m_CrowdObstacle >= 0 || m_CarveIndex >= 0)
        return;
    if (!crowd->AddObstacle(&m_CrowdObstacle))
        return;
    const Vector3f position = WorldPosition();
    crowd->SetObstaclePosition(m_CrowdObstacle, &position.x);
    PushSizeToCrowd();
    crowd->SetObstacleVelocity(m_CrowdObstacle, &m_Velocity.x);
}

void NavMeshObstacle::RemoveFromCrowd()
{
    if (Crowd* crowd = ObstacleCrowd(); crowd && m_CrowdObstacle >= 0)
        crowd->RemoveObstacle(&m_CrowdObstacle);
    m_CrowdObstacle = -1;
}

void NavMeshObstacle::UpdateCarveRegistration()
{
    NavMeshManager* manager = GetNavMeshManager();
    CarveObstacleSet* set = manager ? manager->GetCarveSet() : nullptr;
    if (!set)
        return;
    if (m_Carve && m_CarveIndex < 0)
    {
        m_CarveIndex = AddCarveObstacle(*set, this);
        RemoveFromCrowd();
    }
    else if (!m_Carve && m_CarveIndex >= 0)
    {
        RemoveCarveObstacle(*set, &m_CarveIndex);
        AddToCrowd();
    }
    m_ChangeBits |= kForced;
}

void NavMeshObstacle::OnNavMeshLoaded()
{
    // Carving obstacles take their carve entry here rather than a crowd slot.
    UpdateCarveRegistration();
    if (m_CrowdObstacle < 0)
        AddToCrowd();
    m_ChangeBits |= kForced;
}

bool NavMeshObstacle::NeedsCarveUpdate() const
{
    if (m_ChangeBits == 0)
        return false;
    if (m_ChangeBits & kForced)
        return true;
    const float t2 = m_MoveThreshold * m_MoveThreshold;
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject ? gameObject->GetTransform() : nullptr;
    if (!transform)
        return false;
    if ((m_ChangeBits & kMoved) && ObstacleLength2(transform->GetPosition() - m_CarvedPosition) > t2)
        return true;
    if (m_ChangeBits & kRotated)
    {
        const float angle = QuaternionAngle(m_CarvedRotation, transform->GetRotation());
        if (angle * angle * m_ExtentLength2 * ObstacleLength2(m_CarvedScale) > t2)
            return true;
    }
    if ((m_ChangeBits & kScaled) && m_ExtentLength2 * ObstacleLength2(m_CarvedScale - WorldScale()) > t2)
        return true;
    return false;
}

void NavMeshObstacle::ComputeCarveBox(float* matrix, float* halfExtents)
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject ? gameObject->GetTransform() : nullptr;
    const Matrix4x4f local = transform ? transform->GetLocalToWorldMatrix() : Matrix4x4f().SetIdentity();
    std::copy(local.GetPtr(), local.GetPtr() + 16, matrix);
    AABB bounds;
    if (gameObject && CalculateLocalAABB(*gameObject, bounds))
    {
        halfExtents[0] = bounds.GetExtent().x;
        halfExtents[1] = bounds.GetExtent().y;
        halfExtents[2] = bounds.GetExtent().z;
        return;
    }
    halfExtents[0] = m_Radius;
    halfExtents[1] = m_Height;
    halfExtents[2] = m_Radius;
}

void NavMeshObstacle::ComputeCarveData(CarveObstacleShape& shape)
{
    ComputeCarveBox(shape.matrix, shape.halfExtents);
    Matrix4x4f matrix;
    std::copy(shape.matrix, shape.matrix + 16, matrix.GetPtr());
    const AABB local(Vector3f(0, 0, 0), Vector3f(shape.halfExtents[0], shape.halfExtents[1], shape.halfExtents[2]));
    const AABB world = TransformAABBCorners(local, matrix);
    const Vector3f low = world.GetMin(), high = world.GetMax();
    shape.bmin[0] = low.x;
    shape.bmin[1] = low.y;
    shape.bmin[2] = low.z;
    shape.bmax[0] = high.x;
    shape.bmax[1] = high.y;
    shape.bmax[2] = high.z;
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (Orvel::Transform* transform = gameObject ? gameObject->GetTransform() : nullptr)
    {
        m_CarvedPosition = transform->GetPosition();
        m_CarvedRotation = transform->GetRotation();
    }
    m_CarvedScale = WorldScale();
    m_ExtentLength2 = shape.halfExtents[0] * shape.halfExtents[0] + shape.halfExtents[1] * shape.halfExtents[1] +
                      shape.halfExtents[2] * shape.halfExtents[2];
    m_ChangeBits = 0;
}

void NavMeshObstacle::OnTransformChanged(int32_t mask)
{
    if (mask & 1)
        m_ChangeBits |= kMoved;
    if (mask & 2)
        m_ChangeBits |= kRotated;
    if (mask & 8)
        m_ChangeBits |= kScaled;
    Crowd* crowd = ObstacleCrowd();
    if (!crowd || m_CrowdObstacle < 0)
        return;
    if (mask & 1)
    {
        const Vector3f position = WorldPosition();
        crowd->SetObstaclePosition(m_CrowdObstacle, &position.x);
    }
    if (mask & 8)
        PushSizeToCrowd();
}

void NavMeshObstacle::OnVelocityChanged(const Vector3f& velocity)
{
    m_Velocity = velocity;
    if (Crowd* crowd = ObstacleCrowd(); crowd && m_CrowdObstacle >= 0)
        crowd->SetObstacleVelocity(m_CrowdObstacle, &m_Velocity.x);
}
