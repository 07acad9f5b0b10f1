#pragma once
// The base of everything that lives on a game object (transforms, renderers, cameras, script
// components): the link to its game object, the operations through which it takes part in message
// masks, destruction and deactivation, and its serialized form.
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeTypes.h"

class MessageIdentifier;
struct MessageData;

namespace Orvel
{
class GameObject;

// Meta flags of the serialized links between a game object and its components.
constexpr UInt32 kGameObjectLinkMetaFlags = 0x10041;

class Component : public EditorExtension
{
    REGISTER_DERIVED_CLASS(Component, EditorExtension, 2)
    DECLARE_OBJECT_SERIALIZE()
public:
    Component(MemLabelId label, ObjectCreationMode mode);

    // Resolves the game object link; nothing else.
    void FinishLoad(int32_t mode) override;
    // A component whose game object does not list it is attached to it again (logged).
    void CheckConsistency() override;
    // The game object's name; the class name while detached.
    const char* GetName() const override;
    // Renames the game object; nothing while detached.
    void SetName(const char* name) override;

    // Operations of components, after those of Object.
    virtual uint32_t GetWantedMessages() { return 0; }
    virtual void MessageMaskChanged(uint32_t /*combinedMask*/) {}
    virtual void PrepareForDestruction() {}
    virtual void Deactivate(int32_t /*operation*/) {}

    // The owning game object; null while detached, or when the link names an object that is no
    // game object (the link keeps that instance ID).
    GameObject* GetGameObjectPtr() const;
    int32_t GetGameObjectInstanceID() const;
    // Whether the link holds the game object's address rather than its not yet resolved instance ID.
    bool IsGameObjectLinkResolved() const { return m_GameObject.IsResolved(); }
    // The game object when the link is resolved, else null (no lookup: for hot paths with a fallback).
    GameObject* GetResolvedGameObjectPtr() const { return m_GameObject.GetIfResolved(); }

    // GameObject::SendMessage on the game object; nothing while detached.
    void SendMessage(const MessageIdentifier& message, MessageData& data);

    // The first component of the game object whose class derives from T; null while detached.
    template <class T>
    T* QueryComponent() const;

private:
    friend class GameObject;
    void SetGameObjectInternal(GameObject* gameObject) { m_GameObject.Set(gameObject); }
    // The link to the game object; left out of in-memory copies.
    void TransferGameObjectLink(BinaryWriteTransfer& transfer);
    void TransferGameObjectLink(BinaryReadTransfer& transfer);
    void TransferGameObjectLink(RemapTransfer& transfer);
    void TransferGameObjectLink(TypeTreeTransfer& transfer);
    template <class TransferFunction>
    void TransferGameObjectLinkWith(TransferFunction& transfer);

    mutable LazyObjectRef<GameObject> m_GameObject;
};

template <class TransferFunction>
void Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferGameObjectLink(transfer);
}
} // namespace Orvel
