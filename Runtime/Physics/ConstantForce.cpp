#include "Runtime/Physics/ConstantForce.h"

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Utilities/Log.h"

ConstantForce::ConstantForce(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Force(Vector3f::zero), m_RelativeForce(Vector3f::zero), m_Torque(Vector3f::zero),
      m_RelativeTorque(Vector3f::zero), m_FixedUpdateNode(this)
{
    m_Enabled = 1;
}

void ConstantForce::Reset()
{
    Super::Reset();
    m_Force = m_RelativeForce = m_Torque = m_RelativeTorque = Vector3f::zero;
}

void ConstantForce::JoinManagers()
{
    Orvel::GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, kExecutionOrder);
}

void ConstantForce::LeaveManagers() { Orvel::GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode); }

void ConstantForce::FixedUpdate()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Rigidbody* body = gameObject != nullptr ? gameObject->QueryComponent<Rigidbody>() : nullptr;
    if (body == nullptr)
    {
        ErrorStringObject("ConstantForce requires a Rigidbody component, but non is present.", GetInstanceID());
        return;
    }
    // Mode 0: continuous forces, each with a wake request; a kinematic body ignores them.
    body->AddForce(m_Force, 0);
    body->AddRelativeForce(m_RelativeForce, 0);
    body->AddTorque(m_Torque, 0);
    body->AddRelativeTorque(m_RelativeTorque, 0);
}

IMPLEMENT_OBJECT_CLASS(ConstantForce)
IMPLEMENT_OBJECT_SERIALIZE(ConstantForce)
