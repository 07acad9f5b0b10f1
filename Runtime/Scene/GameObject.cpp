#include "Runtime/Scene/GameObject.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectRemovalWatch.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/SceneClasses.h"
#include "Runtime/Utilities/Log.h"

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterSceneClasses);

namespace Orvel
{
namespace
{
const char kLayerRangeMessage[] =
    "A game object can only be in one layer. The layer needs to be in the range [0...31]";
} // namespace

GameObject::GameObject(MemLabelId label, ObjectCreationMode mode)
    : EditorExtension(label, mode), m_Components(kMemBaseObject), m_Layer(0), m_Tag(0), m_IsActive(false),
      m_ActiveState(kActiveStateUnknown), m_IsBeingDestroyed(0), m_IsBeingActivated(0), m_MessageMask(0),
      m_ListNode{nullptr, nullptr, this}
{
}

GameObject::~GameObject() { UnlinkFromObjectLists(); }

void GameObject::FinishLoad(int32_t)
{
    UpdateMessageMask();
    RelinkIntoObjectLists();
}

void GameObject::Reset()
{
    m_Layer = 0;
    m_Tag = 0;
}

void GameObject::SetName(const char* name) { m_Name.Create(name != nullptr ? name : "", GetMemoryLabel()); }

void GameObject::SetHideFlags(uint32_t flags)
{
    Object::SetHideFlags(flags);
    for (size_t i = 0; i < m_Components.Size(); i++)
        if (Component* component = ResolveEntry(m_Components[i]))
            component->SetHideFlags(flags);
}

namespace
{
std::atomic<uint64_t> s_ComponentListChanges{0};
} // namespace

uint64_t GameObject::ComponentListChanges() { return s_ComponentListChanges.load(std::memory_order_relaxed); }
void GameObject::NoteComponentListChange() { s_ComponentListChanges.fetch_add(1, std::memory_order_relaxed); }

Component* GameObject::ResolveEntry(ComponentEntry& entry)
{
    if (entry.component.IsResolved())
        return entry.component.Get();
    // The object the entry names decides the entry's class, whatever class the file stored: an
    // entry is never read as a class its object does not have.
    const int32_t instanceID = entry.component.GetInstanceID();
    Object* object = PPtrBase::Resolve(instanceID);
    if (object == nullptr)
        return nullptr;
    if (entry.classID != object->GetCachedClassID())
        NoteComponentListChange();
    entry.classID = object->GetCachedClassID();
    return entry.component.Get();
}

Component* GameObject::GetComponentAtIndex(int32_t index)
{
    return IsComponentIndex(index) ? ResolveEntry(m_Components[index]) : nullptr;
}

int32_t GameObject::IndexOfComponent(const Component* component)
{
    if (component == nullptr)
        return -1;
    for (size_t i = 0; i < m_Components.Size(); i++)
        if (ResolveEntry(m_Components[i]) == component)
            return static_cast<int32_t>(i);
    return -1;
}

namespace
{
bool IsTransformClass(int32_t classID)
{
    return classID == GameObject::kTransformClassID || classID == GameObject::kRectTransformClassID;
}
} // namespace

// The first entry whose class matches decides: its component, or none when its reference does not
// resolve. An entry that turns out to name an object of another class is passed over.
template <class Matches>
Component* GameObject::FindFirstComponent(Matches matches)
{
    for (size_t i = 0; i < m_Components.Size(); i++)
    {
        ComponentEntry& entry = m_Components[i];
        if (!matches(entry.classID))
            continue;
        Component* component = ResolveEntry(entry);
        if (!matches(entry.classID))
            continue;
        return component;
    }
    return nullptr;
}

Component* GameObject::QueryTransform()
{
    return FindFirstComponent([](int32_t classID) { return IsTransformClass(classID); });
}

Component* GameObject::FindComponentExact(int32_t classID)
{
    return FindFirstComponent([classID](int32_t entryClassID) { return entryClassID == classID; });
}

Component* GameObject::FindComponentByClass(int32_t classID)
{
    return FindFirstComponent(
        [classID](int32_t entryClassID) { return Object::IsDerivedFrom(entryClassID, classID); });
}

int32_t GameObject::CountComponentsOfClass(int32_t classID)
{
    int32_t count = 0;
    for (size_t i = 0; i < m_Components.Size(); i++)
    {
        ComponentEntry& entry = m_Components[i];
        if (!Object::IsDerivedFrom(entry.classID, classID))
            continue;
        ResolveEntry(entry);
        if (Object::IsDerivedFrom(entry.classID, classID))
            count++;
    }
    return count;
}

bool GameObject::PushComponentEntry(Component& component)
{
    ComponentEntry entry;
    entry.classID = component.GetCachedClassID();
    entry.component.Set(&component);
    NoteComponentListChange();
    if (m_Components.PushBack(entry))
        return true;
    ErrorStringObject("The component could not be added: out of memory", GetInstanceID());
    return false;
}

void GameObject::AppendComponentEntry(Component& component)
{
    if (PushComponentEntry(component))
        component.SetGameObjectInternal(this);
}

void GameObject::AttachComponent(Component& component)
{
    // A component belongs to one game object at a time: one listed elsewhere (a loaded component that
    // was re-homed, or one attached twice) leaves that list first, so no list keeps an entry that
    // outlives the component.
    if (GameObject* previous = component.GetGameObjectPtr())
    {
        const int32_t index = previous->IndexOfComponent(&component);
        if (index >= 0)
            previous->RemoveComponentAtIndex(index);
    }
    if (!PushComponentEntry(component))
        return;
    component.SetHideFlags(GetHideFlags());
    component.SetGameObjectInternal(this);
    const uint32_t combinesBefore = m_MaskCombines;
    component.FinishLoad(IsActive() ? 8 : 0);
    MessageData data = MessageData::FromObject(&component, Component::kClassID);
    const int32_t selfID = GetInstanceID();
    SendMessage(kOnDidAddComponent, data);
    if (selfID != 0 && Object::FindLoadedObjectUnlocked(selfID) != this)
        return; // a handler destroyed this game object
    // A combine since the entry was pushed saw the component listed, and whatever changed a component's wants
    // after it combined the mask again itself.
    if (m_MaskCombines == combinesBefore || m_IsBeingDestroyed != 0)
        UpdateMessageMask();
}

void GameObject::RemoveComponentAtIndex(int32_t index)
{
    if (!IsComponentIndex(index))
        return;
    Component* component = ResolveEntry(m_Components[index]);
    NoteComponentListChange();
    m_Components.Erase(static_cast<size_t>(index));
    if (component != nullptr)
        component->SetGameObjectInternal(nullptr);
    UpdateMessageMask();
}

void GameObject::SetLayer(uint32_t layer)
{
    if (layer >= kLayerCount)
    {
        LogMessage(kLayerRangeMessage, 0, "", __LINE__, LogModeError, 0);
        return;
    }
    m_Layer = layer;
    MessageData data;
    SendMessage(kOnLayersChanged, data);
}

void GameObject::SetTag(uint32_t tag)
{
    if (tag > 0xFFFFu)
    {
        char text[96];
        snprintf(text, sizeof(text), "Tag %u does not fit a game object's tag", tag);
        ErrorStringObject(text, GetInstanceID());
        return;
    }
    m_Tag = static_cast<uint16_t>(tag);
    if (IsInObjectLists())
        RelinkIntoObjectLists();
}

uint32_t GameObject::CombineComponentMasks()
{
    uint32_t mask = 0;
    for (size_t i = 0; i < m_Components.Size(); i++)
        if (Component* component = ResolveEntry(m_Components[i]))
            mask |= component->GetWantedMessages();
    return mask;
}

void GameObject::UpdateMessageMask()
{
    const uint32_t oldMask = m_MessageMask;
    m_MessageMask = 0;
    if (m_IsBeingDestroyed != 0)
        return;
    m_MaskCombines++;
    m_MessageMask = CombineComponentMasks();
    if (m_MessageMask == oldMask)
        return;
    for (size_t i = 0; i < m_Components.Size(); i++)
        if (Component* component = ResolveEntry(m_Components[i]))
            component->MessageMaskChanged(m_MessageMask);
}

void GameObject::MarkBeingDestroyed()
{
    m_IsBeingDestroyed = 1;
    for (size_t i = 0; i < m_Components.Size(); i++)
        if (Component* component = ResolveEntry(m_Components[i]))
            component->PrepareForDestruction();
}

void GameObject::SendMessage(const MessageIdentifier& message, MessageData& data)
{
    const MessageHandler* table = GetMessageHandlerTable();
    if (table == nullptr)
        return;
    const int32_t messageIndex = message.messageIndex;
    const int32_t selfID = GetInstanceID();
    const ObjectRemovalWatch removals;
    // The list is read again after every delivery: handlers may add or remove components.
    for (size_t i = 0; i < m_Components.Size(); i++)
    {
        ComponentEntry& entry = m_Components[i];
        if (!table->HasMessageCallback(entry.classID, messageIndex))
            continue;
        const int32_t checkedClassID = entry.classID;
        Component* component = ResolveEntry(entry);
        if (component == nullptr)
            continue;
        if (entry.classID != checkedClassID && !table->HasMessageCallback(entry.classID, messageIndex))
            continue;
        table->HandleMessage(component, entry.classID, messageIndex, data);
        // A handler may have destroyed this game object, and with it the list: look it up again.
        if (!removals.StillRegistered(this, selfID))
            return;
    }
}

bool GameObject::WillHandleMessage(const MessageIdentifier& message)
{
    const MessageHandler* table = GetMessageHandlerTable();
    if (table == nullptr)
        return false;
    for (size_t i = 0; i < m_Components.Size(); i++)
        if (Component* component = ResolveEntry(m_Components[i]))
            if (table->WillHandle(component, m_Components[i].classID, message.messageIndex))
                return true;
    return false;
}

template <class TransferFunction>
void GameObject::TransferComponents(TransferFunction& transfer)
{
    typedef std::pair<int32_t, PPtr<Component>> Pair;
    std::vector<Pair, StlAllocator<Pair, kMemSerialization>> pairs;
    if constexpr (!TransferFunction::IsReading())
    {
        pairs.reserve(m_Components.Size());
        for (const ComponentEntry& entry : m_Components)
            pairs.emplace_back(entry.classID, PPtr<Component>(entry.component.GetInstanceID()));
    }
    transfer.Transfer(pairs, "m_Component", kGameObjectLinkMetaFlags);
    if constexpr (TransferFunction::IsReading())
    {
        // The references stay unresolved until first use.
        NoteComponentListChange();
        m_Components.Clear();
        if (!m_Components.Reserve(pairs.size()))
        {
            ErrorStringObject("The component list could not be read: out of memory", GetInstanceID());
            return;
        }
        for (const Pair& pair : pairs)
        {
            ComponentEntry entry;
            entry.classID = pair.first;
            entry.component.SetInstanceID(pair.second.GetInstanceID());
            m_Components.PushBack(entry);
        }
    }
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        if (!transfer.IsWritingBack())
            return;
        for (size_t i = 0; i < pairs.size() && i < m_Components.Size(); i++)
            if (pairs[i].second.GetInstanceID() != m_Components[i].component.GetInstanceID())
            {
                NoteComponentListChange();
                m_Components[i].component.SetInstanceID(pairs[i].second.GetInstanceID());
            }
    }
}

template <class TransferFunction>
void GameObject::Transfer(TransferFunction& transfer)
{
    // A read leaves the active state unknown (below), with the components as they are now.
    if constexpr (TransferFunction::IsReading())
        if (m_ActiveState == 1)
            ForgetBehavioursKeptCalls();
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    if ((transfer.GetFlags() & kSerializeForCopy) == 0)
        TransferComponents(transfer);

    transfer.Transfer(m_Layer, "m_Layer");
    if constexpr (TransferFunction::IsReading())
    {
        if (m_Layer >= kLayerCount)
        {
            char text[160];
            snprintf(text, sizeof(text), "%s; layer %u read from the data is stored as 0", kLayerRangeMessage,
                     m_Layer);
            ErrorStringObject(text, GetInstanceID());
            m_Layer = 0;
        }
    }

    std::string name(m_Name.c_str());
    transfer.Transfer(name, "m_Name");
    if constexpr (TransferFunction::IsReading())
        m_Name.Create(name.c_str(), GetMemoryLabel());

    transfer.Transfer(m_Tag, "m_Tag");
    transfer.Transfer(m_IsActive, "m_IsActive");
    if constexpr (TransferFunction::IsReading())
        m_ActiveState = kActiveStateUnknown;
}

IMPLEMENT_OBJECT_CLASS(GameObject)
IMPLEMENT_OBJECT_SERIALIZE(GameObject)
} // namespace Orvel
