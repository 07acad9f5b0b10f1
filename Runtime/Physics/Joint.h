#pragma once
// The base of the joint components: it ties the Rigidbody of its own game object to a connected Rigidbody,
// or to a point of the world without one, through one joint of the physics layer in the dynamics scene.
// The base keeps the anchors, the axis and the break limits and works out the layer's local frames; each
// kind fills its own limits, springs and drives and creates the layer joint.
#include <cfloat>
#include <cmath>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics/PhysicsSerialize.h"
#include "Runtime/Scene/Component.h"

class Rigidbody;

namespace physics
{
class Joint;
struct JointDesc;
} // namespace physics

namespace Orvel
{
class Joint : public Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Joint, Component, 57)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum FrameFlags
    {
        kAxes = 1,
        kAnchors = 2,
    };

    Joint(MemLabelId label, ObjectCreationMode mode);
    ~Joint() override;

    void Reset() override;
    void FinishLoad(int32_t mode) override;
    void CheckConsistency() override;
    void Deactivate(int32_t operation) override;

    // Joint operations.
    virtual void SetAxis(const Vector3f& axis);
    virtual void SetAnchor(const Vector3f& anchor);
    virtual void SetConnectedAnchor(const Vector3f& anchor);
    virtual void SetAutoConfigureConnectedAnchor(bool value);
    virtual void SetEnableCollision(bool value) = 0;
    virtual void GetGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal);
    virtual void Create() = 0;
    virtual void ApplyFrames(int32_t flags) = 0;

    // Fills the shared part: break limits, user data, collision flag and the two actors (own body in slot own).
    // False, with the layer joint released, when the game object has no Rigidbody.
    bool FillDescription(physics::JointDesc& desc, int32_t own);
    void ComputeLocalFrames(physics::JointDesc& desc, int32_t flags);
    Vector3f GetConnectedAnchorWorld(bool autoConfigure);
    void ReleaseKitJoint();
    // The layer broke the joint and releases it itself.
    void ForgetKitJoint() { m_Joint = nullptr; }

    physics::Joint* GetKitJoint() const { return m_Joint; }
    const Vector3f& GetAxis() const { return m_Axis; }
    const Vector3f& GetAnchor() const { return m_Anchor; }
    const Vector3f& GetConnectedAnchor() const { return m_ConnectedAnchor; }
    bool GetAutoConfigureConnectedAnchor() const { return m_AutoConfigureConnectedAnchor; }
    float GetBreakForce() const { return m_BreakForce; }
    float GetBreakTorque() const { return m_BreakTorque; }
    void SetBreakForce(float force) { m_BreakForce = force; }
    void SetBreakTorque(float torque) { m_BreakTorque = torque; }
    bool GetEnableCollision() const { return m_EnableCollision; }
    void SetConnectedBody(Rigidbody* body);
    PPtr<Rigidbody> GetConnectedBody() const { return m_ConnectedBody; }
    // The connected Rigidbody when it is one of an active game object other than the own body, else null.
    Rigidbody* GetActiveConnectedBody() const;
    Rigidbody* GetOwnBody() const;

protected:
    // The axis, or (1, 0, 0) for one that is too short or not finite.
    Vector3f UsableAxis() const;
    // Non-finite values of scene data take their defaults before anything reaches the layer.
    virtual void KeepValuesFinite();
    bool IsActiveInScene() const;
    // Stores the collision flag, and pushes it into a layer joint with the description type D.
    template <class D>
    void SetEnableCollisionWith(bool value);
    // Re-derives the frames of a layer joint with the description type D; swap exchanges the two sides after.
    template <class D>
    void ApplyFramesWith(int32_t flags, bool swap);
    // Creates the layer joint from a filled description, or loads it into the existing one.
    template <class D>
    void CreateOrLoad(const D& desc);

    template <class TransferFunction>
    void TransferAnchors(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferBreakLimits(TransferFunction& transfer);

    physics::Joint* m_Joint;
    bool m_AutoConfigureConnectedAnchor;
    Vector3f m_Anchor;
    Vector3f m_ConnectedAnchor;
    Vector3f m_Axis;
    bool m_AnchorsConfigured;
    float m_BreakForce;
    float m_BreakTorque;
    bool m_EnableCollision;
    PPtr<Rigidbody> m_ConnectedBody;
};

// Exchanges the frames of the two sides (a joint whose own body is the second actor).
void SwapFrames(physics::JointDesc& desc);

template <class TransferFunction>
void Joint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

template <class TransferFunction>
void Joint::TransferAnchors(TransferFunction& transfer)
{
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody");
    TransferVector3(transfer, m_Anchor, "m_Anchor");
    TransferVector3(transfer, m_Axis, "m_Axis");
    transfer.Transfer(m_AutoConfigureConnectedAnchor, "m_AutoConfigureConnectedAnchor");
    transfer.Align();
    TransferVector3(transfer, m_ConnectedAnchor, "m_ConnectedAnchor");
}

template <class TransferFunction>
void Joint::TransferBreakLimits(TransferFunction& transfer)
{
    transfer.Transfer(m_BreakForce, "m_BreakForce");
    transfer.Transfer(m_BreakTorque, "m_BreakTorque");
    transfer.Transfer(m_EnableCollision, "m_EnableCollision");
    transfer.Align();
}
} // namespace Orvel
