#include "Runtime/Scene/DestroyObjects.h"

#include <vector>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Objects/PersistentManagerHooks.h"
#include "Runtime/Objects/SubsystemSlots.h"
#include "Runtime/Scene/ComponentRequirements.h"
#include "Runtime/Scene/DeferredDestruction.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/HierarchyStack.h"
#include "Runtime/Scene/ScriptComponentHooks.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
const char kAlreadyDestroying[] = "Destroying object multiple times. Don't use DestroyImmediate on the same object "
                                  "in OnDisable or OnDestroy.";
const char kGameObjectBeingActivated[] = "Cannot destroy GameObject while it is being activated or deactivated.";
enum
{
    kAssetBundleClassID = 142,
};

// Grows as needed: handlers may add components while the hierarchy is being destroyed.
typedef std::vector<Object*, StlAllocator<Object*, kMemGarbageCollector>> DestroyList;

bool StillExists(const Object* object, int32_t instanceID)
{
    return Object::FindLoadedObjectUnlocked(instanceID) == object;
}

void LogError(const std::string& text, int32_t instanceID)
{
    LogMessage(text.c_str(), 0, "", __LINE__, LogModeError, instanceID);
}

bool IsScriptDestructionBegun(Component& component)
{
    const ScriptComponentHooks* hooks = GetScriptComponentHooks();
    return hooks != nullptr && hooks->isDestructionBegun != nullptr && hooks->isDestructionBegun(component);
}

// Script components are of one kind when they share their script class; without the bridge every
// script component counts alike.
bool IsSameKind(Component& component, Component* entry)
{
    if (entry == &component)
        return true;
    if (entry == nullptr)
        return false;
    const int32_t classID = component.GetCachedClassID();
    if (entry->GetCachedClassID() != classID)
        return false;
    const ScriptComponentHooks* hooks = GetScriptComponentHooks();
    if (classID != Object::kMonoBehaviourClassID || hooks == nullptr || hooks->getScriptClass == nullptr)
        return true;
    ScriptingClassHandle scriptClass = hooks->getScriptClass(component);
    return scriptClass != nullptr && hooks->getScriptClass(*entry) == scriptClass;
}

void DeleteObjectsInList(DestroyList& list)
{
    BeginObjectCreationLock();
    for (Object* object : list)
        if (object != nullptr)
        {
            Object::UnregisterInstance(object);
            DestroyObjectMemory(object);
        }
    EndObjectCreationLock();
    list.clear();
}

void AddToDestroyList(Object& object, DestroyList& list)
{
    if (object.IsPersistent() && GetPersistentManagerHooks().detachObjectFromFile != nullptr)
        GetPersistentManagerHooks().detachObjectFromFile(object.GetInstanceID(), true);
    list.push_back(&object);
}

std::vector<Transform*> ChildrenOf(GameObject& gameObject)
{
    std::vector<Transform*> children;
    if (Transform* transform = gameObject.GetTransform())
        for (int32_t i = 0; i < transform->GetChildrenCount(); i++)
            if (Transform* child = transform->GetChild(i))
                children.push_back(child);
    return children;
}

void PrepareHierarchyForDestruction(GameObject& root)
{
    HierarchyStack<GameObject*> stack;
    stack.Push(&root);
    while (!stack.Empty())
    {
        GameObject* gameObject = stack.Pop();
        if (gameObject->IsBeingActivated())
        {
            LogError(kGameObjectBeingActivated, gameObject->GetInstanceID());
            continue;
        }
        gameObject->MarkBeingDestroyed();
        std::vector<Transform*> children = ChildrenOf(*gameObject);
        for (size_t i = children.size(); i-- > 0;)
            if (GameObject* child = children[i]->GetGameObjectPtr())
                stack.Push(child);
    }
}

void CollectHierarchyForDestruction(GameObject& root, DestroyList& list)
{
    struct Item
    {
        GameObject* gameObject;
        bool leaving;
    };
    HierarchyStack<Item> stack;
    stack.Push(Item{&root, false});
    while (!stack.Empty())
    {
        const Item item = stack.Pop();
        GameObject* gameObject = item.gameObject;
        if (!item.leaving)
        {
            if (gameObject->IsBeingActivated())
            {
                if (Transform* transform = gameObject->GetTransform())
                    transform->RemoveFromParent(true);
                LogError(kGameObjectBeingActivated, gameObject->GetInstanceID());
                continue;
            }
            stack.Push(Item{gameObject, true});
            std::vector<Transform*> children = ChildrenOf(*gameObject);
            for (size_t i = children.size(); i-- > 0;)
                if (GameObject* child = children[i]->GetGameObjectPtr())
                    stack.Push(Item{child, false});
            continue;
        }
        for (int32_t i = 0; i < gameObject->GetComponentCount(); i++)
            if (Component* component = gameObject->GetComponentAtIndex(i))
                AddToDestroyList(*component, list);
        AddToDestroyList(*gameObject, list);
    }
}

void DestroyComponent(Component& component, bool skipDependencyCheck)
{
    if (component.IsDerivedFromClassID(Object::kMonoBehaviourClassID) && IsScriptDestructionBegun(component))
    {
        LogError(kAlreadyDestroying, 0);
        return;
    }
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr)
    {
        component.PrepareForDestruction();
        DeleteObjectImmediately(&component);
        return;
    }
    const int32_t componentID = component.GetInstanceID();
    if (GetImmediateDestroyBlocked())
    {
        LogError("Destroying components immediately is not permitted during physics trigger/contact, animation "
                 "event callbacks or OnValidate. You must use Destroy instead.",
                 componentID);
        return;
    }
    if (gameObject->IsBeingDestroyed())
    {
        LogError(kAlreadyDestroying, 0);
        return;
    }
    if (gameObject->IsBeingActivated())
    {
        LogError("Cannot destroy Component while GameObject is being activated or deactivated.",
                 gameObject->GetInstanceID());
        return;
    }
    if (!skipDependencyCheck)
    {
        std::string error;
        if (!CanRemoveComponent(component, &error))
        {
            LogError(error, componentID);
            return;
        }
    }
    if (component.GetCachedClassID() == GameObject::kRectTransformClassID)
    {
        LogError(Format("Can't destroy RectTransform component of '%s'. If you want to destroy the game object, "
                        "please call 'Destroy' on the game object instead. Destroying the RectTransform component "
                        "is not allowed.",
                        gameObject->GetName()),
                 componentID);
        return;
    }
    if (gameObject->IsActive())
    {
        component.Deactivate(2);
        if (!StillExists(&component, componentID))
            return;
    }
    component.PrepareForDestruction();
    if (!StillExists(&component, componentID))
        return;
    GameObject* owner = component.GetGameObjectPtr();
    const int32_t index = owner != nullptr ? owner->IndexOfComponent(&component) : -1;
    if (index < 0)
        LogError("Component Removing internal failure", 0);
    else
        owner->RemoveComponentAtIndex(index);
    DeleteObjectImmediately(&component);
}

void DestroyFullyFromSlot(Object* object, bool skipDependencyCheck) { DestroyObjectFully(object, skipDependencyCheck); }
} // namespace

void InstallSceneDestroyFunction() { SetDestroyObjectFullyFunction(&DestroyFullyFromSlot); }

bool CanRemoveComponent(Component& component, std::string* error)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->IndexOfComponent(&component) < 0)
        return false;
    const int32_t classID = component.GetCachedClassID();
    if (classID == GameObject::kTransformClassID)
    {
        if (error != nullptr)
            *error = Format("Can't destroy Transform component of '%s'. If you want to destroy the game object, "
                            "please call 'Destroy' on the game object instead. Destroying the transform component "
                            "is not allowed.",
                            gameObject->GetName());
        return false;
    }
    std::string names;
    int32_t sameKind = 0;
    for (int32_t i = 0; i < gameObject->GetComponentCount(); i++)
    {
        const int32_t entryClassID = gameObject->GetComponentClassIDAtIndex(i);
        if (GetRequiredComponentClasses(entryClassID).count(classID) != 0)
        {
            if (!names.empty())
                names += ", ";
            const char* name = Object::ClassNameOfID(entryClassID);
            names += name != nullptr ? name : "";
        }
        if (IsSameKind(component, gameObject->GetComponentAtIndex(i)))
            sameKind++;
    }
    if (!names.empty() && sameKind < 2)
    {
        if (error != nullptr)
            *error = Format("Can't remove %s because %s depends on it", component.GetClassName(), names.c_str());
        return false;
    }
    if (error != nullptr)
        error->clear();
    return true;
}

void DestroyGameObjectHierarchy(GameObject& gameObject)
{
    const int32_t rootID = gameObject.GetInstanceID();
    gameObject.Deactivate(3);
    if (!StillExists(&gameObject, rootID))
        return;
    PrepareHierarchyForDestruction(gameObject);
    if (!StillExists(&gameObject, rootID))
        return;
    if (Transform* transform = gameObject.GetTransform())
        transform->RemoveFromParent(true);
    if (!StillExists(&gameObject, rootID))
        return;
    DestroyList list;
    CollectHierarchyForDestruction(gameObject, list);
    DeleteObjectsInList(list);
}

void DestroyObjectFully(Object* object, bool skipDependencyCheck)
{
    if (object == nullptr)
        return;
    if (DeferDestructionIfInScope(*object, skipDependencyCheck))
        return;
    if (object->IsDerivedFromClassID(Component::kClassID))
    {
        DestroyComponent(*static_cast<Component*>(object), skipDependencyCheck);
        return;
    }
    if (!object->IsDerivedFromClassID(GameObject::kClassID))
    {
        if (object->IsDerivedFromClassID(kAssetBundleClassID))
        {
            LogError("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an "
                     "asset bundle.",
                     object->GetInstanceID());
            return;
        }
        DeleteObjectImmediately(object);
        return;
    }
    GameObject& gameObject = *static_cast<GameObject*>(object);
    const int32_t id = gameObject.GetInstanceID();
    if (GetImmediateDestroyBlocked())
    {
        LogError("Destroying GameObjects immediately is not permitted during physics trigger/contact, animation "
                 "event callbacks or OnValidate. You must use Destroy instead.",
                 id);
        return;
    }
    if (gameObject.IsBeingDestroyed())
    {
        LogError(kAlreadyDestroying, 0);
        return;
    }
    if (gameObject.IsBeingActivated())
    {
        LogError(kGameObjectBeingActivated, id);
        return;
    }
    if (Transform* transform = gameObject.GetTransform())
        if (Transform* parent = transform->GetParent())
            if (GameObject* parentObject = parent->GetGameObjectPtr())
                if (parentObject->IsBeingActivated())
                {
                    LogError(kGameObjectBeingActivated, id);
                    return;
                }
    DestroyGameObjectHierarchy(gameObject);
}

void DestroyObjectsByInstanceID(const int32_t* instanceIDs, int32_t count)
{
    if (instanceIDs == nullptr || count <= 0)
        return;
    DestroyList list;
    for (int32_t i = 0; i < count; i++)
        if (Object* object = Object::FindLoadedObjectUnlocked(instanceIDs[i]))
            list.push_back(object);
    DeleteObjectsInList(list);
}
} // namespace Orvel
