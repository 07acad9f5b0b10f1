// Repairing game objects read from files: unloadable, foreign and unlinked components, and the rule
// of exactly one transform, first.
#include <string>

#include "Runtime/Objects/PersistentManagerHooks.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
enum
{
    kRepairHideFlags = 13,
};

const char* RepairClassName(int32_t classID)
{
    const char* name = Object::ClassNameOfID(classID);
    return name != nullptr ? name : "";
}

bool RepairIsTransformClass(int32_t classID)
{
    return classID == GameObject::kTransformClassID || classID == GameObject::kRectTransformClassID;
}

} // namespace

void MergeTransformInto(Transform& from, Transform& to, bool copyLocalValues)
{
    to.SetWantsChangeMessageInternal(from.WantsChangeMessage() ? Transform::kWantsChangeMessageBit : 0);
    // A kept transform below the one merged into it is first taken out of that subtree: it takes the
    // merged transform's place instead of becoming its own child or ancestor.
    if (&to != &from && to.GetParent() != nullptr && to.IsChildOf(&from))
    {
        to.GetParent()->RemoveChild(&to);
        to.GetFatherInternal().Set(nullptr);
    }
    if (Transform* parent = from.GetParent())
    {
        from.GetFatherInternal().Set(nullptr);
        Transform::ChildList& siblings = parent->GetChildrenInternal();
        const int32_t slot = parent->FindChildSlot(&from);
        if (static_cast<size_t>(slot) < siblings.Size())
        {
            if (to.GetParent() != nullptr || parent->IsChildOf(&to))
                siblings.Erase(static_cast<size_t>(slot));
            else
            {
                siblings[static_cast<size_t>(slot)].Set(&to);
                to.GetFatherInternal().Set(parent);
            }
        }
    }
    Transform::ChildList& children = from.GetChildrenInternal();
    for (size_t i = 0; i < children.Size(); i++)
    {
        Transform* child = children[i].Get();
        if (child == nullptr || child == &to || to.IsChildOf(child))
            continue;
        if (static_cast<size_t>(to.FindChildSlot(child)) < to.GetChildrenInternal().Size())
            continue;
        Transform::TransformRef entry(child);
        if (to.GetChildrenInternal().PushBack(entry))
            child->GetFatherInternal().Set(&to);
    }
    children.Clear();
    if (copyLocalValues)
    {
        if (to.GetCachedClassID() == GameObject::kRectTransformClassID && GetRectTransformHooks() != nullptr)
            GetRectTransformHooks()->setAnchoredPosition(to, from.GetLocalPosition().x, from.GetLocalPosition().y);
        to.SetLocalValuesInternal(from.GetLocalPosition(), from.GetLocalRotation(), from.GetLocalScale());
        to.AddPendingChangesInternal(kTRSChanged);
    }
}

void GameObject::EraseComponentEntryInternal(int32_t index)
{
    if (!IsComponentIndex(index))
        return;
    NoteComponentListChange();
    m_Components.Erase(static_cast<size_t>(index));
}

void GameObject::SwapComponentEntriesInternal(int32_t a, int32_t b)
{
    if (!IsComponentIndex(a) || !IsComponentIndex(b))
        return;
    NoteComponentListChange();
    ComponentEntry entry = m_Components[a];
    m_Components[a] = m_Components[b];
    m_Components[b] = entry;
}

void GameObject::CheckConsistency()
{
    const int32_t selfID = GetInstanceID();
    for (int32_t i = 0; i < GetComponentCount();)
    {
        if (IsObjectAvailable(m_Components[i].component.GetInstanceID()))
        {
            i++;
            continue;
        }
        LogMessage(("Component " + std::string(RepairClassName(m_Components[i].classID)) +
                    " could not be loaded when loading game object. Cleaning up!")
                       .c_str(),
                   0, "", __LINE__, LogModeError, selfID);
        EraseComponentEntryInternal(i);
    }
    for (int32_t i = 0; i < GetComponentCount(); i++)
        ResolveEntry(m_Components[i]);
    for (int32_t i = 0; i < GetComponentCount();)
    {
        ComponentEntry& entry = m_Components[i];
        Component* component = ResolveEntry(entry);
        if (component == nullptr)
        {
            LogMessage(("Failed to load component (" + std::string(RepairClassName(entry.classID)) + ")! Removing it!").c_str(),
                       0, "", __LINE__, LogModeError, selfID);
            EraseComponentEntryInternal(i);
            continue;
        }
        GameObject* owner = component->GetGameObjectPtr();
        if (owner == this)
        {
            i++;
            continue;
        }
        if (owner == nullptr)
        {
            component->SetGameObjectInternal(this);
            LogMessage(("Component (" + std::string(component->GetClassName()) +
                        ") has a broken GameObject reference. Fixing!")
                           .c_str(),
                       0, "", __LINE__, LogModeError, selfID);
            i++;
            continue;
        }
        LogMessage(("Failed to load component (" + std::string(component->GetClassName()) + ")! Removing it!").c_str(),
                   0, "", __LINE__, LogModeError, selfID);
        component->SetHideFlags(kRepairHideFlags);
        EraseComponentEntryInternal(i);
    }
    EnsureSingleTransformFirst(false, false);
}

void GameObject::EnsureSingleTransformFirst(bool preferPlainTransform, bool force)
{
    int32_t keptIndex = -1;
    Transform* kept = nullptr;
    bool mixHandled = false;
    for (int32_t i = 0; i < GetComponentCount();)
    {
        if (!RepairIsTransformClass(m_Components[i].classID))
        {
            i++;
            continue;
        }
        Component* component = ResolveEntry(m_Components[i]);
        if (component == nullptr || !RepairIsTransformClass(m_Components[i].classID))
        {
            i++;
            continue;
        }
        Transform* transform = static_cast<Transform*>(component);
        if (kept == nullptr)
        {
            kept = transform;
            keptIndex = i++;
            continue;
        }
        if (!force && IsPersistent())
            return;
        const bool sameClass = transform->GetCachedClassID() == kept->GetCachedClassID();
        if (sameClass || mixHandled)
        {
            MergeTransformInto(*transform, *kept, false);
            RemoveComponentAtIndex(i);
            DeleteObjectImmediately(transform);
            continue;
        }
        mixHandled = true;
        if (kept->GetCachedClassID() == kRectTransformClassID && !preferPlainTransform)
        {
            MergeTransformInto(*transform, *kept, true);
            RemoveComponentAtIndex(i);
            DeleteObjectImmediately(transform);
            continue;
        }
        MergeTransformInto(*kept, *transform, true);
        Transform* old = kept;
        RemoveComponentAtIndex(keptIndex);
        DeleteObjectImmediately(old);
        kept = transform;
        keptIndex = i - 1;
    }
    if (kept == nullptr)
    {
        LogMessage("Transform component could not be found on game object. Adding one!", 0, "", __LINE__,
                   LogModeError, GetInstanceID());
        AddComponentOfClass(*this, kTransformClassID, nullptr, nullptr);
        return;
    }
    if (keptIndex != 0)
        SwapComponentEntriesInternal(0, keptIndex);
}
} // namespace Orvel
