#pragma once
// A scene component that keeps agents away from its game object: as an avoidance cylinder of the crowd, or,
// with carving on, as a box cut out of the navigation mesh so that paths go round it.
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scene/Behaviour.h"

struct CarveObstacleShape;

class NavMeshObstacle : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(NavMeshObstacle, Orvel::Behaviour, 208)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum ChangeBits : int32_t
    {
        kMoved = 1,
        kRotated = 2,
        kScaled = 4,
        kForced = 8,
    };

    NavMeshObstacle(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    void FinishLoad(int32_t mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void SmartReset();
    void JoinManagers() override;
    void LeaveManagers() override;
    uint32_t GetWantedMessages() override { return 0x20u; }

    void SetRadius(float value);
    void SetHeight(float value);
    // World radius and height of the avoidance cylinder.
    void GetScaledShape(float& radius, float& height) const;
    void AddToCrowd();
    void RemoveFromCrowd();
    void UpdateCarveRegistration();
    void OnNavMeshLoaded();
    bool NeedsCarveUpdate() const;
    // Fills the shape's matrix, half extents and world bounds; records the carved pose and clears the change bits.
    void ComputeCarveData(CarveObstacleShape& shape);
    void ComputeCarveBox(float* matrix, float* halfExtents);
    void OnTransformChanged(int32_t mask);
    void OnVelocityChanged(const Vector3f& velocity);

    int32_t CrowdSlot() const { return m_CrowdObstacle; }
    int32_t CarveIndex() const { return m_CarveIndex; }
    void SetCarveIndex(int32_t index) { m_CarveIndex = index; }
    int32_t ManagerIndex() const { return m_ManagerIndex; }
    void SetManagerIndex(int32_t index) { m_ManagerIndex = index; }
    int32_t ChangeBitsValue() const { return m_ChangeBits; }

    float m_Radius;
    float m_Height;
    float m_MoveThreshold;
    bool m_Carve;

private:
    Vector3f WorldPosition() const;
    Vector3f WorldScale() const;
    // The scaled cylinder into the crowd slot, when there is one.
    void PushSizeToCrowd();

    int32_t m_ManagerIndex;
    int32_t m_CrowdObstacle;
    Vector3f m_Velocity;
    Vector3f m_CarvedPosition;
    Quaternionf m_CarvedRotation;
    Vector3f m_CarvedScale;
    float m_ExtentLength2;
    int32_t m_ChangeBits;
    int32_t m_CarveIndex;
};

template <class TransferFunction>
void NavMeshObstacle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_MoveThreshold, "m_MoveThreshold");
    transfer.Transfer(m_Carve, "m_Carve");
}
