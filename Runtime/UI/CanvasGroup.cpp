#include "Runtime/UI/CanvasGroup.h"

#include <cmath>

#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"

namespace
{
float CanvasGroupClampAlpha(float alpha)
{
    if (!(alpha > 0.0f))
        return 0.0f;
    return alpha < 1.0f ? alpha : 1.0f;
}
} // namespace

CanvasGroup::CanvasGroup(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Alpha(1.0f), m_Interactable(true), m_BlocksRaycasts(true), m_IgnoreParentGroups(false)
{
}

CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::InitializeClass()
{
    RegisterMessageMethod<CanvasGroup, &CanvasGroup::NotifyGroupChanged>(kOnTransformParentChanged);
}

void CanvasGroup::NotifyGroupChanged()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    if (Orvel::Transform* transform = gameObject->GetTransform())
    {
        MessageData data;
        transform->BroadcastMessage(kOnCanvasGroupChanged, data);
    }
}

void CanvasGroup::SetAlpha(float alpha)
{
    m_Alpha = CanvasGroupClampAlpha(alpha);
    NotifyGroupChanged();
}

void CanvasGroup::SetInteractable(bool value)
{
    m_Interactable = value;
    NotifyGroupChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value)
{
    m_IgnoreParentGroups = value;
    NotifyGroupChanged();
}

void CanvasGroup::FinishLoad(int32_t mode)
{
    Behaviour::FinishLoad(mode);
    if ((mode & 0x5) != 0x5)
        NotifyGroupChanged();
}

void CanvasGroup::CheckConsistency()
{
    Behaviour::CheckConsistency();
    m_Alpha = CanvasGroupClampAlpha(m_Alpha);
}

void CanvasGroup::JoinManagers() { NotifyGroupChanged(); }
void CanvasGroup::LeaveManagers() { NotifyGroupChanged(); }

IMPLEMENT_OBJECT_CLASS(CanvasGroup)
IMPLEMENT_OBJECT_SERIALIZE(CanvasGroup)
