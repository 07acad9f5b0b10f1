#include "Runtime/Scene/Component.h"

#include <cstdio>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
Component::Component(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

void Component::FinishLoad(int32_t) { m_GameObject.Get(); }

GameObject* Component::GetGameObjectPtr() const { return m_GameObject.Get(); }

int32_t Component::GetGameObjectInstanceID() const { return m_GameObject.GetInstanceID(); }

void Component::CheckConsistency()
{
    GameObject* gameObject = m_GameObject.Get();
    if (gameObject == nullptr || gameObject->IndexOfComponent(this) >= 0)
        return;
    char text[256];
    snprintf(text, sizeof(text), "CheckConsistency: GameObject does not reference component %s. Fixing.",
             GetClassName());
    LogMessage(text, 0, "", __LINE__, LogModeError, gameObject->GetInstanceID());
    gameObject->AttachComponent(*this);
}

const char* Component::GetName() const
{
    GameObject* gameObject = m_GameObject.Get();
    return gameObject != nullptr ? gameObject->GetName() : GetClassName();
}

void Component::SetName(const char* name)
{
    if (GameObject* gameObject = m_GameObject.Get())
        gameObject->SetName(name);
}

void Component::SendMessage(const MessageIdentifier& message, MessageData& data)
{
    if (GameObject* gameObject = m_GameObject.Get())
        gameObject->SendMessage(message, data);
}

template <class TransferFunction>
void Component::TransferGameObjectLinkWith(TransferFunction& transfer)
{
    if ((transfer.GetFlags() & kSerializeForCopy) != 0)
        return;
    const int32_t stored = m_GameObject.GetInstanceID();
    PPtr<GameObject> gameObject(stored);
    transfer.Transfer(gameObject, "m_GameObject", kGameObjectLinkMetaFlags);
    if constexpr (TransferFunction::IsReading())
        m_GameObject.SetInstanceID(gameObject.GetInstanceID());
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        if (transfer.IsWritingBack() && gameObject.GetInstanceID() != stored)
            m_GameObject.SetInstanceID(gameObject.GetInstanceID());
    }
}

void Component::TransferGameObjectLink(BinaryWriteTransfer& transfer) { TransferGameObjectLinkWith(transfer); }
void Component::TransferGameObjectLink(BinaryReadTransfer& transfer) { TransferGameObjectLinkWith(transfer); }
void Component::TransferGameObjectLink(RemapTransfer& transfer) { TransferGameObjectLinkWith(transfer); }
void Component::TransferGameObjectLink(TypeTreeTransfer& transfer) { TransferGameObjectLinkWith(transfer); }

IMPLEMENT_OBJECT_CLASS(Component)
IMPLEMENT_OBJECT_SERIALIZE(Component)
} // namespace Orvel
