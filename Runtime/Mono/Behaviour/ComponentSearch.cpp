#include "Runtime/Mono/Behaviour/ComponentSearch.h"

#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace Orvel
{
namespace
{
// Engine classes by class ID; any other class among script components by script class.
// Whether an engine component's script class implements the interface, kept for a few pairs: class records live
// as long as the process and their interfaces do not change, and the layout asks the same pairs over and over.
bool EngineClassImplements(ScriptingClassPtr engineClass, ScriptingClassPtr interfaceClass)
{
    struct Entry
    {
        ScriptingClassPtr engineClass = nullptr, interfaceClass = nullptr;
        bool implements = false;
    };
    thread_local Entry kept[8];
    const uintptr_t slot = (reinterpret_cast<uintptr_t>(engineClass) ^ reinterpret_cast<uintptr_t>(interfaceClass)) >> 4;
    Entry& entry = kept[slot & 7];
    if (entry.engineClass != engineClass || entry.interfaceClass != interfaceClass)
        entry = Entry{engineClass, interfaceClass, ScriptingClassIsSubclassOf(engineClass, interfaceClass)};
    return entry.implements;
}

// An interface matches an engine component through the script class of its class ID.
struct SearchKey
{
    int32_t classID;
    ScriptingClassPtr klass;
    const ScriptingManager* interfaceOwners;

    bool Matches(GameObject& gameObject, int32_t index) const
    {
        const int32_t componentClassID = gameObject.GetComponentClassIDAtIndex(index);
        if (classID >= 0)
            return Object::IsDerivedFrom(componentClassID, classID);
        if (componentClassID != Object::kMonoBehaviourClassID)
        {
            if (interfaceOwners == nullptr)
                return false;
            ScriptingClassPtr engineClass = interfaceOwners->ClassIDToScriptingClass(componentClassID);
            return engineClass != nullptr && EngineClassImplements(engineClass, klass);
        }
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentAtIndex(index));
        return behaviour != nullptr && behaviour->GetClass() != nullptr &&
               ScriptingClassIsSubclassOf(behaviour->GetClass(), klass);
    }
};

SearchKey ClassifySearchType(ScriptingClassPtr klass)
{
    ScriptingManager* manager = GetScriptingManager();
    const int32_t classID = manager != nullptr ? manager->ScriptingClassToClassID(klass) : -1;
    return SearchKey{classID, klass, classID < 0 && klass->isInterface ? manager : nullptr};
}

void CollectFrom(GameObject& gameObject, const SearchKey& key, bool includeInactive, std::vector<Component*>& results)
{
    if (!includeInactive && !gameObject.IsActive())
        return;
    for (int32_t i = 0; i < gameObject.GetComponentCount(); i++)
        if (key.Matches(gameObject, i))
            if (Component* component = gameObject.GetComponentAtIndex(i))
                results.push_back(component);
}
} // namespace

void SearchComponents(GameObject& gameObject, ScriptingClassPtr klass, const ComponentSearchOptions& options,
                      std::vector<Component*>& results)
{
    if (klass == nullptr)
        return;
    results.reserve(results.size() + 10);
    const SearchKey key = ClassifySearchType(klass);
    if (!options.recursive)
    {
        CollectFrom(gameObject, key, options.includeInactive, results);
        return;
    }
    if (options.upward)
    {
        for (Transform* transform = gameObject.GetTransform(); transform != nullptr; transform = transform->GetParent())
            if (GameObject* owner = transform->GetGameObjectPtr())
                CollectFrom(*owner, key, options.includeInactive, results);
        if (gameObject.GetTransform() == nullptr)
            CollectFrom(gameObject, key, options.includeInactive, results);
        return;
    }
    // Pre-order over the children, without recursion.
    std::vector<GameObject*> stack{&gameObject};
    while (!stack.empty())
    {
        GameObject* current = stack.back();
        stack.pop_back();
        CollectFrom(*current, key, options.includeInactive, results);
        if (Transform* transform = current->GetTransform())
            for (int32_t i = transform->GetChildrenCount() - 1; i >= 0; i--)
                if (Transform* child = transform->GetChild(i))
                    if (GameObject* owner = child->GetGameObjectPtr())
                        stack.push_back(owner);
    }
}

ScriptingObjectPtr GetComponentWrapper(Component* component)
{
    if (component->IsDerivedFromClassID(Object::kMonoBehaviourClassID))
        return static_cast<MonoBehaviour*>(component)->GetInstance();
    return GetOrCreateScriptWrapper(component);
}

Component* FindFirstComponent(GameObject& gameObject, ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    const SearchKey key = ClassifySearchType(klass);
    for (int32_t i = 0; i < gameObject.GetComponentCount(); i++)
        if (key.Matches(gameObject, i))
            if (Component* component = gameObject.GetComponentAtIndex(i))
                return component;
    return nullptr;
}

ScriptingObjectPtr GetComponentByScriptingType(GameObject& gameObject, ScriptingObjectPtr systemType)
{
    if (systemType == nullptr)
        RaiseArgumentException("Type cannot be null.");
    Component* component = FindFirstComponent(gameObject, ScriptingClassFromTypeObject(systemType));
    return component != nullptr ? GetComponentWrapper(component) : nullptr;
}

ScriptingArrayRef GetComponentsByScriptingType(GameObject& gameObject, ScriptingClassPtr klass,
                                               bool elementTypeIsSearched, const ComponentSearchOptions& options)
{
    std::vector<Component*> results;
    SearchComponents(gameObject, klass, options, results);
    std::vector<ScriptingObjectPtr> wrappers;
    wrappers.reserve(results.size());
    for (Component* component : results)
        wrappers.push_back(GetComponentWrapper(component));
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr element = elementTypeIsSearched && klass != nullptr ? klass
                                : manager != nullptr                      ? manager->ClassIDToScriptingClass(2)
                                                                          : nullptr;
    return BuildObjectArray(wrappers.data(), wrappers.size(), element);
}
} // namespace Orvel
