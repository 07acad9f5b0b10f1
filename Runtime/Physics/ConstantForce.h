#pragma once
// Pushes the Rigidbody of its game object with the same forces and torques every fixed step, before the
// scripts of the default order, so that objects drift, float or spin without script code.
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/PhysicsSerialize.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/BehaviourManager.h"

class ConstantForce : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(ConstantForce, Orvel::Behaviour, 75)
    DECLARE_OBJECT_SERIALIZE()
public:
    static constexpr int32_t kExecutionOrder = -1;

    ConstantForce(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void FixedUpdate() override;
    void JoinManagers() override;
    void LeaveManagers() override;

    void SetForce(const Vector3f& value) { m_Force = value; }
    void SetRelativeForce(const Vector3f& value) { m_RelativeForce = value; }
    void SetTorque(const Vector3f& value) { m_Torque = value; }
    void SetRelativeTorque(const Vector3f& value) { m_RelativeTorque = value; }
    const Vector3f& GetForce() const { return m_Force; }

private:
    Vector3f m_Force;
    Vector3f m_RelativeForce;
    Vector3f m_Torque;
    Vector3f m_RelativeTorque;
    Orvel::BehaviourListNode m_FixedUpdateNode;
};

template <class TransferFunction>
void ConstantForce::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferVector3(transfer, m_Force, "m_Force");
    TransferVector3(transfer, m_RelativeForce, "m_RelativeForce");
    TransferVector3(transfer, m_Torque, "m_Torque");
    TransferVector3(transfer, m_RelativeTorque, "m_RelativeTorque");
}
