#include "Runtime/Scene/Behaviour.h"

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/GameObject.h"

namespace Orvel
{
Behaviour::Behaviour(MemLabelId label, ObjectCreationMode mode) : Component(label, mode), m_Enabled(1), m_IsAdded(0)
{
}

bool Behaviour::IsGameObjectActive() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive();
}

void Behaviour::SyncRegistration(bool active)
{
    if (active && m_Enabled != 0)
    {
        if (m_IsAdded == 0)
        {
            m_IsAdded = 1;
            JoinManagers();
        }
    }
    else if (m_IsAdded != 0)
    {
        m_IsAdded = 0;
        LeaveManagers();
    }
}

void Behaviour::SetEnabled(bool enabled)
{
    const UInt8 value = enabled ? 1 : 0;
    if (value == m_Enabled)
        return;
    m_Enabled = value;
    SyncRegistration(IsGameObjectActive());
}

void Behaviour::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    SyncRegistration(IsGameObjectActive());
}

void Behaviour::Deactivate(int32_t /*operation*/)
{
    if (m_IsAdded != 0)
    {
        m_IsAdded = 0;
        LeaveManagers();
    }
}

IMPLEMENT_OBJECT_CLASS(Behaviour)
IMPLEMENT_OBJECT_SERIALIZE(Behaviour)
} // namespace Orvel
