#include "Runtime/Navigation/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/TileMesh/Crowd.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/MessageRegistry.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(NavMeshAgent)
IMPLEMENT_OBJECT_SERIALIZE(NavMeshAgent)

namespace
{
constexpr float kAgentInfinity = std::numeric_limits<float>::infinity();
constexpr uint32_t kNoPolygon = 0xFFFFFFFFu;
constexpr float kAgentTwoPi = 6.28318530718f;

Crowd* SceneCrowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager ? manager->GetCrowd() : nullptr;
}

// A clamp that also catches values that are not finite: NaN from a bundle passes every comparison.
float AtLeast(float value, float lowest) { return std::isfinite(value) && value >= lowest ? value : lowest; }
} // namespace

NavMeshAgent::NavMeshAgent(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Destination(kAgentInfinity, kAgentInfinity, kAgentInfinity),
      m_RequestedDestination(kAgentInfinity, kAgentInfinity, kAgentInfinity), m_Heading(kAgentInfinity),
      m_CrowdSlot(-1), m_ManagerIndex(-1), m_DestinationPoly(kNoPolygon), m_StateBits(0),
      m_StoppedByScript(false)
{
    m_Enabled = 1;
    Reset();
}

void NavMeshAgent::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnTransformChanged,
                           [](Object* receiver, int32_t, MessageData& data) {
                               static_cast<NavMeshAgent*>(receiver)->OnTransformChanged(data.data.intValue);
                           },
                           0);
}

void NavMeshAgent::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_BaseOffset = 0;
    m_Speed = 3.5f;
    m_AngularSpeed = 120.0f;
    m_Acceleration = 8.0f;
    m_StoppingDistance = 0;
    m_ObstacleAvoidanceType = 4;
    m_WalkableMask = 0xFFFFFFFFu;
    m_AvoidancePriority = 50;
    m_AutoTraverseOffMeshLink = true;
    m_AutoBraking = true;
    m_AutoRepath = true;
    m_StateBits = uint8_t((m_StateBits & ~(kWithinStoppingDistance | kHasDestination)) | kUpdatePosition |
                          kUpdateRotation);
}

void NavMeshAgent::SmartReset()
{
    AABB bounds;
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject && CalculateLocalAABB(*gameObject, bounds))
    {
        const Vector3f& c = bounds.GetCenter();
        const Vector3f& e = bounds.m_Extent;
        m_Radius = std::fmax(std::fmax(c.x + e.x, c.z + e.z), 0.00001f);
        UpdateCrowdParams();
        m_Height = std::fmax(2 * (c.y + e.y), 0.00001f);
        UpdateCrowdParams();
        SetBaseOffset(c.y + e.y);
        return;
    }
    m_Radius = 0.5f;
    UpdateCrowdParams();
    m_Height = 2.0f;
    UpdateCrowdParams();
    SetBaseOffset(0);
}

void NavMeshAgent::CheckConsistency()
{
    Super::CheckConsistency();
    m_AvoidancePriority = m_AvoidancePriority < 0 ? 0 : (m_AvoidancePriority > 99 ? 99 : m_AvoidancePriority);
    if (!(m_Speed >= 0))
        m_Speed = 0;
    else if (m_Speed > 1e15f)
        m_Speed = 1e15f;
    m_StoppingDistance = AtLeast(m_StoppingDistance, 0);
    m_Acceleration = AtLeast(m_Acceleration, 0);
    m_AngularSpeed = AtLeast(m_AngularSpeed, 0);
    m_Height = AtLeast(m_Height, 0.00001f);
    m_Radius = AtLeast(m_Radius, 0.00001f);
    if (!std::isfinite(m_BaseOffset))
        m_BaseOffset = 0;
}

void NavMeshAgent::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    UpdateCrowdParams();
}

void NavMeshAgent::JoinManagers()
{
    if (NavMeshManager* manager = GetNavMeshManager())
    {
        manager->RegisterAgent(this, &m_ManagerIndex);
        AddToCrowd();
    }
}

void NavMeshAgent::LeaveManagers()
{
    RemoveFromCrowd();
    if (NavMeshManager* manager = GetNavMeshManager(); manager && m_ManagerIndex >= 0)
        manager->UnregisterAgent(&m_ManagerIndex);
}

AgentSteerParams NavMeshAgent::BuildAgentParams() const
{
    Vector3f scale(1, 1, 1);
    if (Orvel::GameObject* gameObject = GetGameObjectPtr())
        if (Orvel::Transform* transform = gameObject->GetTransform())
            scale = transform->GetApproxWorldScale();
    const float h = std::fmax(std::fabs(scale.x), std::fabs(scale.z));
    const float v = std::fabs(scale.y);
    AgentSteerParams params{};
    params.radius = std::fmax(m_Radius * h, 0.00001f);
    params.height = std::fmax(m_Height * v, 0.00001f);
    params.maxAcceleration = m_Acceleration;
    params.maxSpeed = m_Speed;
    params.priority = 99 - m_AvoidancePriority;
    params.updateFlags = uint8_t((m_ObstacleAvoidanceType != 0 ? kCrowdObstacleAvoidance : 0) |
                                 (m_AutoTraverseOffMeshLink ? kCrowdAutoTraverseLinks : 0) |
                                 (m_AutoBraking ? kCrowdAutoBraking : 0));
    params.avoidanceQuality = uint8_t(m_ObstacleAvoidanceType >= 0 && m_ObstacleAvoidanceType <= 4 ? m_ObstacleAvoidanceType : 0);
    params.walkableMask = m_WalkableMask;
    return params;
}

Vector3f NavMeshAgent::FeetWorldPosition() const
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject ? gameObject->GetTransform() : nullptr;
    return transform ? transform->TransformPoint(Vector3f(0, -m_BaseOffset, 0)) : Vector3f(0, 0, 0);
}

void NavMeshAgent::AddToCrowd()
{
    // Only a registered agent: leaving the managers is what takes it out again, so a disabled agent placed here
    // (a script's warp) would keep its crowd slot after it is destroyed.
    if (!IsScenePlaying() || InCrowd() || !IsAddedToManager())
        return;
    Crowd* crowd = SceneCrowd();
    if (!crowd || !crowd->Query())
    {
        WarningStringObject("Failed to create agent because there is no valid NavMesh", GetInstanceID());
        return;
    }
    const Vector3f feet = FeetWorldPosition();
    const float point[3] = {feet.x, feet.y, feet.z};
    m_CrowdSlot = crowd->AddAgent(point, BuildAgentParams());
    if (m_CrowdSlot < 0)
    {
        WarningStringObject("Failed to create agent because it is not close enough to the NavMesh", GetInstanceID());
        return;
    }
    const PolyCorridor& corridor = crowd->GetAgent(m_CrowdSlot).corridor;
    m_DestinationPoly = corridor.FirstPoly();
    const float* at = corridor.Position();
    m_Destination = m_RequestedDestination = Vector3f(at[0], at[1], at[2]);
    m_Heading = kAgentInfinity;
    // The layer costs as they stand now: later changes of the table do not reach agents already in the crowd.
    if (const NavMeshLayers* layers = GetNavMeshLayers())
    {
        float costs[NavMeshLayers::kLayerCount];
        for (int32_t i = 0; i < NavMeshLayers::kLayerCount; ++i)
            costs[i] = layers->GetLayerCost(uint32_t(i));
        crowd->SetAgentAreaCosts(m_CrowdSlot, costs, NavMeshLayers::kLayerCount);
    }
}

void NavMeshAgent::RemoveFromCrowd()
{
    if (InCrowd())
        if (Crowd* crowd = SceneCrowd())
            crowd->RemoveAgent(&m_CrowdSlot);
    m_CrowdSlot = -1;
    m_DestinationPoly = kNoPolygon;
}

bool NavMeshAgent::SetDestination(const Vector3f& point)
{
    Crowd* crowd = SceneCrowd();
    if (!InCrowd() || !crowd)
    {
        ErrorStringObject("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.",
                          GetInstanceID());
        return false;
    }
    m_RequestedDestination = point;
    m_StateBits |= kHasDestination;
    const float p[3] = {point.x, point.y, point.z};
    dtPolygonRef ref = 0;
    float nearest[3];
    crowd->Query()->findNearestPoly(p, crowd->HalfExtents(), &crowd->GetAgentFilter(m_CrowdSlot), &ref, nearest);
    if (!ref)
        return false;
    if (m_DestinationPoly == kNoPolygon || m_DestinationPoly != ref || IsPathStale())
    {
        if (!crowd->RequestMoveTarget(m_CrowdSlot, ref, nearest))
            return false;
        m_DestinationPoly = ref;
    }
    else if (!crowd->AdjustMoveTarget(m_CrowdSlot, m_DestinationPoly, nearest))
        return false;
    m_Destination = Vector3f(nearest[0], nearest[1], nearest[2]);
    return true;
}

float NavMeshAgent::GetRemainingDistance()
{
    Crowd* crowd = SceneCrowd();
    if (!InCrowd() || !crowd)
    {
        ErrorStringObject(
            "\"GetRemainingDistance\" can only be called on an active agent that has been placed on a NavMesh.",
            GetInstanceID());
        return kAgentInfinity;
    }
    return crowd->GetRemainingDistance(m_CrowdSlot);
}

void NavMeshAgent::SetBaseOffset(float value)
{
    m_BaseOffset = value;
    Crowd* crowd = SceneCrowd();
    if (!InCrowd() || !crowd || !(m_StateBits & kUpdatePosition))
        return;
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (Orvel::Transform* transform = gameObject ? gameObject->GetTransform() : nullptr)
    {
        const float* at = crowd->GetAgent(m_CrowdSlot).position;
        transform->MoveLocalPointTo(Vector3f(at[0], at[1], at[2]), Vector3f(0, -m_BaseOffset, 0));
    }
}

void NavMeshAgent::SetUpdatePosition(bool on)
{
    const bool was = (m_StateBits & kUpdatePosition) != 0;
    m_StateBits = uint8_t(on ? (m_StateBits | kUpdatePosition) : (m_StateBits & ~kUpdatePosition));
    Crowd* crowd = SceneCrowd();
    if (on && !was && InCrowd() && crowd)
    {
        const Vector3f feet = FeetWorldPosition();
        const float point[3] = {feet.x, feet.y, feet.z};
        crowd->MoveAgent(m_CrowdSlot, point);
    }
}

void NavMeshAgent::UpdateCrowdParams()
{
    CheckConsistency();
    if (Crowd* crowd = SceneCrowd(); crowd && InCrowd())
        crowd->UpdateAgentParams(m_CrowdSlot, BuildAgentParams());
}

bool NavMeshAgent::HasValidPath() const
{
    Crowd* crowd = SceneCrowd();
    return InCrowd() && crowd && crowd->GetAgent(m_CrowdSlot).corridor.IsValid();
}

bool NavMeshAgent::IsPathPartial() const
{
    Crowd* crowd = SceneCrowd();
    return InCrowd() && crowd && crowd->GetAgent(m_CrowdSlot).corridor.IsPartial();
}

bool NavMeshAgent::IsPathStale() const
{
    Crowd* crowd = SceneCrowd();
    return InCrowd() && crowd && crowd->GetAgent(m_CrowdSlot).corridor.IsStale();
}

bool NavMeshAgent::IsTraversingLink() const
{
    Crowd* crowd = SceneCrowd();
    return InCrowd() && crowd && crowd->GetAgent(m_CrowdSlot).state == kCrowdAgentOnLink;
}

bool NavMeshAgent::IsMovingAlongPath() const
{
    Crowd* crowd = SceneCrowd();
    if (!InCrowd() || !crowd || m_DestinationPoly == kNoPolygon)
        return false;
    const CrowdAgentSlot& slot = crowd->GetAgent(m_CrowdSlot);
    return slot.state == kCrowdAgentOnLink || slot.state == kCrowdAgentWaitingAtLink ||
           (slot.state == kCrowdAgentMoving && slot.cornerCount > 0);
}

void NavMeshAgent::OnNavMeshChanged()
{
    if (!InCrowd())
        AddToCrowd();
    else
        Relocate();
}

bool NavMeshAgent::Relocate()
{
    Crowd* crowd = SceneCrowd();
    if (!InCrowd() || !crowd)
        return false;
    m_DestinationPoly = kNoPolygon;
    if (!crowd->RelocateAgent(m_CrowdSlot))
    {
        RemoveFromCrowd();
        return false;
    }
    if (m_AutoRepath && (m_StateBits & kHasDestination))
    {
        const uint8_t position = m_StateBits & kUpdatePosition;
        SetDestination(m_RequestedDestination);
        m_StateBits = uint8_t((m_StateBits & ~kUpdatePosition) | position);
    }
    return true;
}

void NavMeshAgent::PostCrowdUpdate()
{
    Crowd* crowd = SceneCrowd();
    if (!InCrowd() || !crowd)
        return;
    const float remaining = GetRemainingDistance();
    const bool within = m_StoppingDistance > remaining && IsMovingAlongPath();
    m_StateBits = uint8_t(within ? (m_StateBits | kWithinStoppingDistance) : (m_StateBits & ~kWithinStoppingDistance));
    crowd->SetAgentStopped(m_CrowdSlot, within || m_StoppedByScript);
    if (!m_AutoRepath || !(m_StateBits & kHasDestination))
        return;
    const CrowdAgentSlot& slot = crowd->GetAgent(m_CrowdSlot);
    const bool repath = !slot.corridor.IsValid() ||
                        (slot.corridor.IsPartial() && slot.state != kCrowdAgentOnLink && slot.corridor.IsStale() &&
                         slot.params.radius >= remaining);
    if (repath)
    {
        m_DestinationPoly = kNoPolygon;
        SetDestination(m_RequestedDestination);
    }
}

void NavMeshAgent::UpdateTransform(float dt)
{
    Crowd* crowd = SceneCrowd();
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject ? gameObject->GetTransform() : nullptr;
    if (!InCrowd() || !crowd || !transform)
        return;
    uint32_t mask = 0;
    if (m_StateBits & kUpdatePosition)
    {
        const float* at = crowd->GetAgent(m_CrowdSlot).position;
        const Vector3f current = transform->GetPosition();
        const Vector3f feet = transform->TransformPoint(Vector3f(0, -m_BaseOffset, 0));
        transform->SetPositionSilently(Vector3f(at[0], at[1], at[2]) - feet + current);
        mask |= Orvel::kPositionChanged;
    }
    if (m_StateBits & kUpdateRotation)
    {
        UpdateRotation(*transform, dt);
        mask |= Orvel::kRotationChanged;
    }
    if (mask == 0)
        return;
    // The agent's own write-back must not come back to it as a move from outside.
    MessageHandler* table = GetMessageHandlerTable();
    if (table)
        table->SetMessageCallbackEnabled(kClassID, kOnTransformChanged.messageIndex, false);
    transform->NotifyTransformChanged(mask);
    if (table)
        table->SetMessageCallbackEnabled(kClassID, kOnTransformChanged.messageIndex, true);
}

void NavMeshAgent::UpdateRotation(Orvel::Transform& transform, float dt)
{
    if (std::isinf(m_Heading))
        m_Heading = QuaternionToEuler(transform.GetRotation()).y;
    const float* v = SceneCrowd()->GetAgent(m_CrowdSlot).velocity;
    const float speedSqr = v[0] * v[0] + v[2] * v[2];
    if (speedSqr > 0.001f)
    {
        const float target = std::atan2(v[0], v[2]);
        float d = target - m_Heading;
        d = d - std::floor(d / kAgentTwoPi) * kAgentTwoPi;
        if (d > kAgentTwoPi / 2)
            d -= kAgentTwoPi;
        const float rate = std::fmin(m_AngularSpeed / 360.0f * kAgentTwoPi, std::fabs(d) * (std::sqrt(speedSqr) + 1));
        const float step = std::fmin(rate * dt, std::fabs(d));
        m_Heading += d < 0 ? -step : step;
    }
    transform.SetRotationSilently(Quaternionf(0, std::sin(m_Heading / 2), 0, std::cos(m_Heading / 2)));
}

void NavMeshAgent::OnTransformChanged(int32_t mask)
{
    Crowd* crowd = SceneCrowd();
    if (!InCrowd() || !crowd)
        return;
    if (mask & Orvel::kPositionChanged)
    {
        const Vector3f feet = FeetWorldPosition();
        const float point[3] = {feet.x, feet.y, feet.z};
        crowd->MoveAgent(m_CrowdSlot, point);
    }
    if (mask & Orvel::kRotationChanged)
        m_Heading = kAgentInfinity;
    if (mask & Orvel::kScaleChanged)
        UpdateCrowdParams();
}

Vector3f NavMeshAgent::GetVelocity() const
{
    Crowd* crowd = SceneCrowd();
    if (!InCrowd() || !crowd)
        return Vector3f(0, 0, 0);
    const float* v = crowd->GetAgent(m_CrowdSlot).velocity;
    return Vector3f(v[0], v[1], v[2]);
}

void NavMeshAgent::SetStopped(bool stopped)
{
    m_StoppedByScript = stopped;
    if (Crowd* crowd = SceneCrowd(); crowd && InCrowd())
        crowd->SetAgentStopped(m_CrowdSlot, stopped);
}

bool NavMeshAgent::Warp(const Vector3f& point)
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject ? gameObject->GetTransform() : nullptr;
    if (!transform)
        return false;
    RemoveFromCrowd();
    transform->MoveLocalPointTo(point, Vector3f(0, -m_BaseOffset, 0));
    AddToCrowd();
    return InCrowd();
}
