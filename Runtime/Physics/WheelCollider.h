#pragma once
// A point of a rigid body turned into a vehicle wheel: a layer wheel shape on the body's actor with a radius, a
// suspension of some travel with a spring, and tyre friction along and across the rolling direction. It needs a
// Rigidbody on its game object or above; it stores no material and no trigger flag.
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/JointRecords.h"
#include "Runtime/Physics/PhysicsSerialize.h"

struct WheelFrictionCurve
{
    static const char* GetTypeString() { return "WheelFrictionCurve"; }
    static constexpr bool kMightContainPPtr = false;
    float extremumSlip = 1.0f;
    float extremumValue = 20000.0f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 10000.0f;
    float stiffnessFactor = 1.0f;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(extremumSlip, "extremumSlip", 2048);
        transfer.Transfer(extremumValue, "extremumValue", 2048);
        transfer.Transfer(asymptoteSlip, "asymptoteSlip", 2048);
        transfer.Transfer(asymptoteValue, "asymptoteValue", 2048);
        transfer.Transfer(stiffnessFactor, "stiffnessFactor", 2048);
    }
};

// Where a wheel touched the ground at the last physics step.
struct WheelHit
{
    Vector3f point;
    Vector3f normal;
    Vector3f forwardDir;  // rolling direction along the ground
    Vector3f sidewaysDir; // across it
    float force = 0.0f;   // the suspension's push
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f; // the slip angle, radians
    Collider* collider = nullptr;
};

class WheelCollider : public Collider
{
    REGISTER_DERIVED_CLASS(WheelCollider, Collider, 146)
    DECLARE_OBJECT_SERIALIZE()
public:
    static constexpr const char* kNeedsBody = "WheelCollider requires an attached Rigidbody to function.";

    WheelCollider(MemLabelId label, ObjectCreationMode mode);

    void FinishLoad(int32_t mode) override;
    void Reset() override;
    // Fits the object's local bounds: centre there, radius its half height, a tenth of that as travel.
    void SmartReset();

    bool SupportsMaterial() const override { return false; }
    void CreateShape(Rigidbody* ignore) override;
    void RefreshShapeSize() override;
    bool ComputeRelativePose(Orvel::Transform& own, Orvel::Transform& body, Matrix4x4f& out) override;
    void TransformChanged(uint32_t changeMask) override;
    void SetShapeGlobalPose() override;

    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetRadius(float radius);
    float GetRadius() const { return m_Radius; }
    void SetSuspensionDistance(float distance);
    float GetSuspensionDistance() const { return m_SuspensionDistance; }
    void SetSuspensionSpring(const Orvel::JointSpring& spring);
    const Orvel::JointSpring& GetSuspensionSpring() const { return m_SuspensionSpring; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& GetForwardFriction() const { return m_ForwardFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& GetSidewaysFriction() const { return m_SidewaysFriction; }
    // Never below 1e-5.
    void SetMass(float mass);
    float GetMass() const { return m_Mass; }

    // |value x the Transform's world Y scale|, at least 1e-5.
    float GetWorldRadius();
    float GetWorldSuspensionDistance();

    // What the suspension's ray met at the last step; false in the air and without a shape.
    bool GetGroundHit(WheelHit& hit) const;
    bool IsGrounded() const;
    // The axle's turns a minute.
    float GetRpm() const;
    // The wheel's centre, down its travel to where it meets the ground (all of it in the air), and its rotation
    // turned by how far it has rolled; the collider's own pose without a shape.
    void GetWorldPose(Vector3f& position, Quaternionf& rotation) const;

private:
    void WakeBody();

    Vector3f m_Center;
    Orvel::JointSpring m_SuspensionSpring;
    WheelFrictionCurve m_ForwardFriction;
    WheelFrictionCurve m_SidewaysFriction;
    float m_Radius;
    float m_SuspensionDistance;
    float m_Mass;
};

template <class TransferFunction>
void WheelCollider::Transfer(TransferFunction& transfer)
{
    // The component part only: a wheel has no material and no trigger flag, and its enabled flag comes last.
    Orvel::Component::Transfer(transfer);
    TransferVector3(transfer, m_Center, "m_Center", 0x200000);
    transfer.Transfer(m_Radius, "m_Radius", 2048);
    transfer.Transfer(m_SuspensionDistance, "m_SuspensionDistance", 2048);
    transfer.Transfer(m_SuspensionSpring, "m_SuspensionSpring", 2048);
    transfer.Transfer(m_Mass, "m_Mass", 2048);
    transfer.Transfer(m_ForwardFriction, "m_ForwardFriction");
    transfer.Transfer(m_SidewaysFriction, "m_SidewaysFriction");
    transfer.Transfer(m_Enabled, "m_Enabled", 257);
    transfer.Align();
}
