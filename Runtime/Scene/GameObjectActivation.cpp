// Activation and deactivation of game objects across their hierarchy.
#include <vector>

#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/HierarchyStack.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
const char kAlreadyBeingActivated[] = "GameObject is already being activated or deactivated.";
uint64_t s_ActivationPassVisits = 0;

bool ActivatedStillExists(const Object* object, int32_t instanceID)
{
    return instanceID == 0 || Object::FindLoadedObjectUnlocked(instanceID) == object;
}

GameObject* ParentGameObject(GameObject& gameObject)
{
    Transform* transform = gameObject.GetTransform();
    Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    return parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
}
} // namespace

Transform* GameObject::GetTransform() { return static_cast<Transform*>(QueryTransform()); }

Transform* GameObject::Find(const char* path) { return FindTransformFromRoots(path); }

bool GameObject::ComputeActive()
{
    // The chain of unknown states is collected upwards and filled from the top, so deep hierarchies
    // need no recursion.
    HierarchyStack<GameObject*> unknown;
    GameObject* gameObject = this;
    bool parentActive = true;
    while (true)
    {
        if (!(gameObject->m_IsActive && !gameObject->IsPersistent()))
        {
            gameObject->m_ActiveState = 0;
            parentActive = false;
            break;
        }
        // Marked while computing: a parent loop not yet repaired ends the walk.
        gameObject->m_ActiveState = kActiveStateComputing;
        unknown.Push(gameObject);
        GameObject* parent = ParentGameObject(*gameObject);
        if (parent == nullptr)
            break;
        if (parent->m_ActiveState != kActiveStateUnknown)
        {
            parentActive = parent->m_ActiveState != 0;
            break;
        }
        gameObject = parent;
    }
    while (!unknown.Empty())
        unknown.Pop()->m_ActiveState = parentActive ? 1 : 0;
    return m_ActiveState != 0;
}

void GameObject::ForgetBehavioursKeptCalls()
{
    // Loaded components only: one not loaded has joined no list, and nothing is loaded from here.
    for (size_t i = 0; i < m_Components.Size(); i++)
    {
        const ComponentEntry& entry = m_Components[i];
        Object* object = entry.component.IsResolved()
                             ? entry.component.GetIfResolved()
                             : Object::FindLoadedObjectUnlocked(entry.component.GetInstanceID());
        if (object != nullptr && object->IsDerivedFromClassID(Behaviour::kClassID))
            static_cast<Behaviour*>(object)->ForgetKeptCalls();
    }
}

void GameObject::SetActive(bool active)
{
    if (active)
        Activate();
    else
        Deactivate(0);
}

void GameObject::Activate()
{
    if (IsActive())
        return;
    if (m_IsBeingActivated != 0)
    {
        ErrorStringObject(kAlreadyBeingActivated, GetInstanceID());
        return;
    }
    m_IsActive = true;
    RunActivationPass(0);
}

void GameObject::Deactivate(int32_t operation)
{
    if (!IsActive())
    {
        m_IsActive = false;
        return;
    }
    if (m_IsBeingActivated != 0)
    {
        ErrorStringObject(kAlreadyBeingActivated, GetInstanceID());
        return;
    }
    m_IsActive = false;
    RunActivationPass(operation);
}

bool GameObject::RecheckActiveState()
{
    if (m_ActiveState == kActiveStateUnknown)
        return false;
    RunActivationPass(0);
    return true;
}

uint64_t GameObject::GetActivationPassVisits() { return s_ActivationPassVisits; }

void GameObject::RunActivationPass(int32_t operation)
{
    LoadedObjectQueue queue(kMemTempAlloc);
    struct Item
    {
        GameObject* gameObject;
        int32_t instanceID;
        bool leaving;
        bool changed;
    };
    HierarchyStack<Item> stack;
    stack.Push(Item{this, GetInstanceID(), false, false});
    while (!stack.Empty())
    {
        const Item item = stack.Pop();
        GameObject* gameObject = item.gameObject;
        if (!ActivatedStillExists(gameObject, item.instanceID))
            continue;
        if (!item.leaving)
        {
            if (gameObject->m_IsBeingActivated != 0)
            {
                ErrorStringObject(kAlreadyBeingActivated, item.instanceID);
                continue;
            }
            gameObject->m_IsBeingActivated = 1;
            ++s_ActivationPassVisits;
            bool changed = true;
            if (gameObject->m_ActiveState == kActiveStateUnknown)
                gameObject->IsActive();
            else
            {
                const uint8_t old = gameObject->m_ActiveState;
                gameObject->m_ActiveState = kActiveStateUnknown;
                gameObject->IsActive();
                changed = old != gameObject->m_ActiveState;
                if (old == 1 && changed)  // before any component hears of it (children are told first)
                    gameObject->ForgetBehavioursKeptCalls();
            }
            // Children first: their subtrees are told before this object.
            stack.Push(Item{gameObject, item.instanceID, true, changed});
            if (Transform* transform = gameObject->GetTransform())
            {
                Transform::ChildList& children = transform->GetChildrenInternal();
                for (size_t i = children.Size(); i-- > 0;)
                    if (Transform* child = children[i].Get())
                        if (GameObject* childObject = child->GetGameObjectPtr())
                            stack.Push(Item{childObject, childObject->GetInstanceID(), false, false});
            }
            continue;
        }

        if (item.changed)
        {
            const bool nowActive = gameObject->m_ActiveState == 1;
            std::vector<int32_t> componentIDs;
            componentIDs.reserve(gameObject->m_Components.Size());
            for (size_t i = 0; i < gameObject->m_Components.Size(); i++)
                if (Component* component = gameObject->ResolveEntry(gameObject->m_Components[i]))
                    componentIDs.push_back(component->GetInstanceID());
            bool destroyed = false;
            for (int32_t componentID : componentIDs)
            {
                Object* object = Object::FindLoadedObjectUnlocked(componentID);
                if (object == nullptr || !object->IsDerivedFromClassID(Component::kClassID))
                    continue;
                Component* component = static_cast<Component*>(object);
                if (nowActive)
                {
                    component->SetGameObjectInternal(gameObject);
                    queue.Add(component);
                }
                else
                {
                    component->Deactivate(operation);
                    if (!ActivatedStillExists(gameObject, item.instanceID))
                    {
                        destroyed = true;
                        break;
                    }
                }
            }
            if (destroyed)
                continue;
            if (nowActive)
                gameObject->RelinkIntoObjectLists();
            else
                gameObject->UnlinkFromObjectLists();
        }
        gameObject->m_IsBeingActivated = 0;
    }
    queue.FinishLoad(8);
}
} // namespace Orvel
