#pragma once
// The entity of a scene: a named container of components with a layer, a tag and its own active
// flag. A consistent game object has its transform (class 4 or 224) as its first component.
#include <cstdint>

#include "Runtime/Objects/ConstantString.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Utilities/DynamicArray.h"

namespace Orvel
{
class Transform;

// One entry of the component list: a copy of the component's class ID and the component.
struct ComponentEntry
{
    int32_t classID;
    LazyObjectRef<Component> component;
};

// Membership of a game object in one of the two lists of active game objects.
struct GameObjectListNode
{
    GameObjectListNode* previous;
    GameObjectListNode* next;
    GameObject* owner;
};

class GameObject : public EditorExtension
{
    REGISTER_DERIVED_CLASS(GameObject, EditorExtension, 1)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum
    {
        kTransformClassID = 4,
        kRectTransformClassID = 224,
        kLayerCount = 32,
        kUntagged = 0,
        kMainCameraTag = 5,
    };
    enum : uint8_t
    {
        kActiveStateComputing = 254,
        kActiveStateUnknown = 255,
    };

    GameObject(MemLabelId label, ObjectCreationMode mode);
    ~GameObject() override;

    // Updates the message mask and the membership in the lists of active game objects.
    void FinishLoad(int32_t mode) override;
    // Layer and tag to 0.
    void Reset() override;
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    // Stores the hide flags and hands them to every component, in list order.
    void SetHideFlags(uint32_t flags) override;

    // The component list. Reading an entry resolves its reference; an entry whose reference no
    // longer resolves, or names an object that is not a component, yields none.
    int32_t GetComponentCount() const { return static_cast<int32_t>(m_Components.Size()); }
    // The class ID stored in the entry (the component's real class once the entry was resolved);
    // -1 for an index outside the list.
    int32_t GetComponentClassIDAtIndex(int32_t index) const
    {
        return IsComponentIndex(index) ? m_Components[index].classID : -1;
    }
    // The instance ID the entry names, resolved or not; 0 for an index outside the list.
    int32_t GetComponentInstanceIDAtIndex(int32_t index) const
    {
        return IsComponentIndex(index) ? m_Components[index].component.GetInstanceID() : 0;
    }
    // None for an index outside the list.
    Component* GetComponentAtIndex(int32_t index);
    // -1 when the component is not in the list.
    int32_t IndexOfComponent(const Component* component);

    // The first component of class exactly 4 or 224.
    Component* QueryTransform();
    // The first component whose class is exactly the class ID.
    Component* FindComponentExact(int32_t classID);
    // The first component whose class derives from the class ID (a class derives from itself).
    Component* FindComponentByClass(int32_t classID);
    int32_t CountComponentsOfClass(int32_t classID);
    template <class T>
    T* QueryComponent()
    {
        return static_cast<T*>(FindComponentByClass(T::kClassID));
    }
    template <class T>
    T* QueryComponentExact()
    {
        return static_cast<T*>(FindComponentExact(T::kClassID));
    }

    // Appends the component with the notifications: hide flags, game object link, FinishLoad (8 when
    // this object is active, else 0), "OnDidAddComponent", message mask. A component still listed by a
    // game object (this one included) is first removed from that list.
    void AttachComponent(Component& component);
    // Appends the entry and sets the component's link, nothing else.
    void AppendComponentEntry(Component& component);
    // Removes the entry keeping the order of the others, clears the component's link, updates the mask.
    void RemoveComponentAtIndex(int32_t index);
    // Moves on whenever any game object's component list changes (an entry added, removed, moved, read, or its
    // class learnt on resolving): while it and the removed-object count stand still, every list is as it was.
    static uint64_t ComponentListChanges();
    static void NoteComponentListChange();

    // Layer 0..31; another value is refused with a logged error. A change of layer is told to the
    // components with "OnLayersChanged".
    uint32_t GetLayer() const { return m_Layer; }
    uint32_t GetLayerMask() const { return 1u << m_Layer; }
    void SetLayer(uint32_t layer);
    // Tag ID (0 untagged); an active object moves to the end of the list its tag belongs to.
    uint32_t GetTag() const { return m_Tag; }
    void SetTag(uint32_t tag);
    // Has no effect in this system.
    void SetIsStatic(bool) {}

    // The transform (QueryTransform), typed.
    Transform* GetTransform();

    // The own active flag.
    bool IsSelfActive() const { return m_IsActive; }
    // Active in the hierarchy: the own flag, the object does not belong to a file as an asset, and
    // the parent's game object is active in the hierarchy. Cached until the next activation pass.
    bool IsActive() { return m_ActiveState != kActiveStateUnknown ? m_ActiveState != 0 : ComputeActive(); }
    // true: Activate; false: Deactivate(0).
    void SetActive(bool active);
    // Sets the own flag; when the state in the hierarchy changes, the hierarchy is told.
    void Activate();
    // Clears the own flag; components of objects that stop being active receive Deactivate(operation).
    void Deactivate(int32_t operation);
    // After a parent change: runs the activation pass when the state was known (answers whether it ran; the
    // pass covers the whole hierarchy below).
    bool RecheckActiveState();
    // How many game objects the activation passes of this process have visited (tests see a walk's cost).
    static uint64_t GetActivationPassVisits();
    // Recomputes the state of the hierarchy below this object: components of objects that became
    // active are finished (FinishLoad 8) in class-priority order after the walk; components of objects
    // that became inactive receive Deactivate(operation) during the walk, deepest first.
    void RunActivationPass(int32_t operation);
    bool IsBeingActivated() const { return m_IsBeingActivated != 0; }

    // Repairs a game object read from a file: unloadable and foreign entries removed, broken links
    // fixed, exactly one transform, first (logged per repair).
    void CheckConsistency() override;
    // Keeps one transform and makes it the first component.
    void EnsureSingleTransformFirst(bool preferPlainTransform, bool force);
    // Removes the entry only: no link is cleared and the mask is not updated.
    void EraseComponentEntryInternal(int32_t index);
    void SwapComponentEntriesInternal(int32_t a, int32_t b);

    // The transform at a path among the active game objects ("/A/B" only below a root named A).
    static Transform* Find(const char* path);


    // The OR of the components' GetWantedMessages.
    uint32_t GetMessageMask() const { return m_MessageMask; }
    void UpdateMessageMask();
    uint32_t CombineComponentMasks();
    bool IsBeingDestroyed() const { return m_IsBeingDestroyed != 0; }
    // Sets the being-destroyed flag and calls PrepareForDestruction on every component in list order.
    void MarkBeingDestroyed();

    // Moves the object to the end of the list its tag belongs to when it is active (else out of both).
    void RelinkIntoObjectLists();
    void UnlinkFromObjectLists();
    bool IsInObjectLists() const { return m_ListNode.next != nullptr; }
    GameObjectListNode& GetListNode() { return m_ListNode; }

    // Delivers the message to every component whose class receives it, in list order. Components
    // appended by a handler are reached in the same send; when a handler destroys this game object
    // the send ends there.
    void SendMessage(const MessageIdentifier& message, MessageData& data);
    // True when some component would handle the message.
    bool WillHandleMessage(const MessageIdentifier& message);

private:
    bool IsComponentIndex(int32_t index) const
    {
        return index >= 0 && static_cast<size_t>(index) < m_Components.Size();
    }
    // Resolves an entry; the entry takes the class of the object it names.
    Component* ResolveEntry(ComponentEntry& entry);
    bool PushComponentEntry(Component& component);
    template <class Matches>
    Component* FindFirstComponent(Matches matches);
    template <class TransferFunction>
    void TransferComponents(TransferFunction& transfer);

    DynamicArray<ComponentEntry> m_Components;
    uint32_t m_Layer;
    uint16_t m_Tag;
    bool m_IsActive;
    uint8_t m_ActiveState;
    bool ComputeActive();  // fills the unknown states up the hierarchy
    // Leaving the active state: the behaviours' kept update calls are dropped (Behaviour::ForgetKeptCalls).
    void ForgetBehavioursKeptCalls();
    uint8_t m_IsBeingDestroyed;
    uint8_t m_IsBeingActivated;
    uint32_t m_MessageMask;
    // Full combines of the mask so far: an attach whose component combined it already (a behaviour does, in its
    // FinishLoad, before its Awake) skips its own.
    uint32_t m_MaskCombines = 0;
    ConstantString m_Name;
    GameObjectListNode m_ListNode;
};

template <class T>
T* Component::QueryComponent() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->QueryComponent<T>() : nullptr;
}

// The two lists of active game objects: 0 those with a tag, 1 the untagged ones. Each is circular
// with a sentinel head; members are appended at the end.
struct GameObjectLists
{
    GameObjectListNode heads[2];
};

// Null before CreateGameObjectLists and after DestroyGameObjectLists.
GameObjectLists* GetGameObjectLists();
void CreateGameObjectLists();
void DestroyGameObjectLists();

// Appends every active game object whose tag equals the tag, in the order they joined the list.
// Untagged objects (tag 0) are never found.
void FindGameObjectsWithTag(uint32_t tag, DynamicArray<GameObject*>& out);
// The enabled camera (exact class 20) of the first game object tagged "MainCamera" that has one.
Component* FindMainCamera();
} // namespace Orvel
