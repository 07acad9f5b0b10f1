#pragma once
// The component that makes a game object walk on the navigation mesh: it owns one crowd slot while enabled in a
// playing scene, turns destinations into crowd target requests and writes the slot's position and heading back
// into its Transform after every crowd update.
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scene/Behaviour.h"

struct AgentSteerParams;
namespace Orvel
{
class Transform;
}

class NavMeshAgent : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(NavMeshAgent, Orvel::Behaviour, 195)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum StateBits : uint8_t
    {
        kUpdatePosition = 1,
        kUpdateRotation = 2,
        kWithinStoppingDistance = 4,
        kHasDestination = 32,
    };

    NavMeshAgent(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    void FinishLoad(int32_t mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void SmartReset();
    void JoinManagers() override;
    void LeaveManagers() override;

    AgentSteerParams BuildAgentParams() const;
    void AddToCrowd();
    void RemoveFromCrowd();
    bool SetDestination(const Vector3f& point);
    float GetRemainingDistance();
    void SetBaseOffset(float value);
    void SetUpdatePosition(bool on);
    void UpdateCrowdParams();
    bool HasValidPath() const;
    bool IsPathPartial() const;
    bool IsPathStale() const;
    bool IsTraversingLink() const;
    bool IsMovingAlongPath() const;
    void OnNavMeshChanged();
    bool Relocate();
    void PostCrowdUpdate();
    void UpdateTransform(float dt);
    void OnTransformChanged(int32_t mask);
    // Script-side controls: stop and resume the steering, jump to a point on the mesh.
    void SetStopped(bool stopped);
    bool Warp(const Vector3f& point);

    bool InCrowd() const { return m_CrowdSlot >= 0; }
    int32_t CrowdSlot() const { return m_CrowdSlot; }
    int32_t ManagerIndex() const { return m_ManagerIndex; }
    void SetManagerIndex(int32_t index) { m_ManagerIndex = index; }
    const Vector3f& GetDestination() const { return m_Destination; }
    Vector3f GetVelocity() const;
    Vector3f FeetWorldPosition() const;
    float GetHeading() const { return m_Heading; }
    uint8_t StateBitsValue() const { return m_StateBits; }

    float m_Radius;
    float m_Height;
    float m_BaseOffset;
    float m_Speed;
    float m_AngularSpeed;
    float m_Acceleration;
    float m_StoppingDistance;
    int32_t m_ObstacleAvoidanceType;
    uint32_t m_WalkableMask;
    int32_t m_AvoidancePriority;
    bool m_AutoTraverseOffMeshLink;
    bool m_AutoBraking;
    bool m_AutoRepath;

private:
    void UpdateRotation(Orvel::Transform& transform, float dt);

    Vector3f m_Destination;
    Vector3f m_RequestedDestination;
    float m_Heading;
    int32_t m_CrowdSlot;
    int32_t m_ManagerIndex;
    uint32_t m_DestinationPoly;
    uint8_t m_StateBits;
    bool m_StoppedByScript;
};

template <class TransferFunction>
void NavMeshAgent::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Speed, "m_Speed");
    transfer.Transfer(m_Acceleration, "m_Acceleration");
    transfer.Transfer(m_AvoidancePriority, "avoidancePriority");
    transfer.Transfer(m_AngularSpeed, "m_AngularSpeed");
    transfer.Transfer(m_StoppingDistance, "m_StoppingDistance");
    transfer.Transfer(m_AutoTraverseOffMeshLink, "m_AutoTraverseOffMeshLink");
    transfer.Transfer(m_AutoBraking, "m_AutoBraking");
    transfer.Transfer(m_AutoRepath, "m_AutoRepath");
    transfer.Align();
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_BaseOffset, "m_BaseOffset");
    transfer.Transfer(m_WalkableMask, "m_WalkableMask");
    transfer.Transfer(m_ObstacleAvoidanceType, "m_ObstacleAvoidanceType");
}
