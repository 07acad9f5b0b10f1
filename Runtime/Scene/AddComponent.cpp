#include "Runtime/Scene/AddComponent.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/ComponentRequirements.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
typedef PendingComponentEntry PendingComponent;

// The components one add collects. An add rarely brings more than a few (the component and what it requires), so
// they are held in place and only a longer list goes to the heap: most adds allocate nothing for it.
class PendingList
{
public:
    PendingList() = default;
    PendingList(const PendingList&) = delete;
    PendingList& operator=(const PendingList&) = delete;

    void push_back(const PendingComponent& entry)
    {
        if (m_Size < kInPlace)
        {
            m_InPlace[m_Size++] = entry;
            return;
        }
        if (m_Heap.empty())
            m_Heap.assign(m_InPlace, m_InPlace + kInPlace);
        m_Heap.push_back(entry);
        ++m_Size;
    }
    const PendingComponent* data() const { return m_Size <= kInPlace ? m_InPlace : m_Heap.data(); }
    size_t size() const { return m_Size; }
    const PendingComponent* begin() const { return data(); }
    const PendingComponent* end() const { return data() + m_Size; }

private:
    static constexpr size_t kInPlace = 4;
    PendingComponent m_InPlace[kInPlace] = {};
    size_t m_Size = 0;
    std::vector<PendingComponent, StlAllocator<PendingComponent, kMemTempAlloc>> m_Heap;
};

const ScriptComponentHooks* s_ScriptHooks = nullptr;

const char* ClassName(int32_t classID)
{
    const char* name = Object::ClassNameOfID(classID);
    return name != nullptr ? name : "";
}

bool Refuse(std::string* error, const std::string& text)
{
    if (error != nullptr)
        *error = text;
    return false;
}

bool IsAbstractClass(int32_t classID)
{
    const ClassRecord* record = Object::GetClassRecord(classID);
    return record == nullptr || record->isAbstract;
}

// A class that allows one component per game object and already has it. The count walks every component, so it is
// taken only for such a class.
bool HasItsOnlyComponent(GameObject& gameObject, int32_t classID)
{
    return !AllowsMultipleComponents(classID) && gameObject.CountComponentsOfClass(classID) != 0;
}

bool CheckRequiredClassIsConcrete(GameObject& gameObject, int32_t classID, std::string* error)
{
    if (!IsAbstractClass(classID))
        return true;
    std::vector<int32_t> derived;
    Object::ListDerivedClasses(classID, derived, true);
    std::sort(derived.begin(), derived.end());
    std::string names;
    for (int32_t id : derived)
    {
        if (id == classID)
            continue;
        if (!names.empty())
            names += " or ";
        names += '\'';
        names += ClassName(id);
        names += '\'';
    }
    return Refuse(error, Format("Adding component failed. Add required component of type %s to the game object '%s' first.",
                                names.c_str(), gameObject.GetName()));
}

bool CollectScriptComponent(GameObject& gameObject, ScriptingClassHandle scriptClass, PendingList& toAdd,
                            PendingList& pending, std::string* error);

bool CollectComponentsToAdd(GameObject& gameObject, int32_t classID, ScriptingClassHandle scriptClass,
                            PendingList& toAdd, PendingList& pending, std::string* error)
{
    const char* name = ClassName(classID);
    const char* objectName = gameObject.GetName();
    if (Object::GetClassRecord(classID) == nullptr || !Object::IsDerivedFrom(classID, Component::kClassID))
        return Refuse(error, Format("Can't add component because '%s' is not derived from Component.", name));
    if (Component* existing = FindConflictingComponent(gameObject, classID))
        return Refuse(error, Format("Can't add component '%s' to %s because it conflicts with the existing '%s' "
                                    "derived component!",
                                    name, objectName, existing->GetClassName()));
    for (const PendingComponent& entry : pending)
        for (int32_t conflict : GetConflictingComponentClasses(classID))
            if (Object::IsDerivedFrom(entry.classID, conflict))
                return Refuse(error, Format("Can't add component '%s' to %s because it conflicts with the '%s' "
                                            "derived component!",
                                            name, objectName, ClassName(conflict)));
    // What CanAddAnotherComponent asks besides the conflict just looked for (nothing changed since).
    if (HasItsOnlyComponent(gameObject, classID))
        return Refuse(error, Format("Can't add component '%s' to %s because such a component is already added to "
                                    "the game object!",
                                    name, objectName));
    const uint32_t generatedPrefab = (8u << Object::kHideFlagsShift) | Object::kPersistentFlag;
    if ((gameObject.GetFlagWord() & generatedPrefab) == generatedPrefab)
        return Refuse(error, Format("Can't add component '%s' to %s because the game object is a generated prefab "
                                    "and can only be modified through an AssetPostprocessor.",
                                    name, objectName));
    if (IsAbstractClass(classID))
        return Refuse(error, Format("Cannot add component of type '%s' because it is abstract. Add component of "
                                    "type that is derived from '%s' instead.",
                                    name, name));
    pending.push_back(PendingComponent{classID, scriptClass});

    for (int32_t required : GetRequiredComponentClasses(classID))
    {
        if (gameObject.CountComponentsOfClass(required) != 0)
            continue;
        bool satisfied = false;
        for (const PendingComponent& entry : pending)
            satisfied = satisfied || Object::IsDerivedFrom(entry.classID, required);
        if (satisfied)
            continue;
        if (!CheckRequiredClassIsConcrete(gameObject, required, error))
            return false;
        if (!CollectComponentsToAdd(gameObject, required, nullptr, toAdd, pending, error))
            return false;
    }
    if (classID == Object::kMonoBehaviourClassID && s_ScriptHooks != nullptr)
        return CollectScriptComponent(gameObject, scriptClass, toAdd, pending, error);
    toAdd.push_back(PendingComponent{classID, scriptClass});
    return true;
}

// The script's own checks and requirements, through the scripting bridge's hooks; the script
// component itself is added after what it requires.
bool CollectScriptComponent(GameObject& gameObject, ScriptingClassHandle scriptClass, PendingList& toAdd,
                            PendingList& pending, std::string* error)
{
    const ScriptComponentHooks& hooks = *s_ScriptHooks;
    if (hooks.checkScriptRequest != nullptr && !hooks.checkScriptRequest(gameObject, scriptClass, error))
        return false;
    const int32_t requiredCount = hooks.getRequiredCount != nullptr ? hooks.getRequiredCount(scriptClass) : 0;
    for (int32_t i = 0; i < requiredCount && hooks.resolveRequired != nullptr; i++)
    {
        int32_t requiredClassID = 0;
        ScriptingClassHandle requiredScript = nullptr;
        if (!hooks.resolveRequired(gameObject, scriptClass, i, pending.data(), pending.size(), requiredClassID,
                                   requiredScript))
            continue;
        if (!CollectComponentsToAdd(gameObject, requiredClassID, requiredScript, toAdd, pending, error))
            return false;
    }
    toAdd.push_back(PendingComponent{Object::kMonoBehaviourClassID, scriptClass});
    return true;
}
} // namespace

void SetScriptComponentHooks(const ScriptComponentHooks* hooks) { s_ScriptHooks = hooks; }
const ScriptComponentHooks* GetScriptComponentHooks() { return s_ScriptHooks; }

bool CanAddAnotherComponent(GameObject& gameObject, int32_t classID)
{
    return !HasItsOnlyComponent(gameObject, classID) && FindConflictingComponent(gameObject, classID) == nullptr;
}

Component* AddComponent(GameObject& gameObject, int32_t classID, ScriptingClassHandle scriptClass,
                        std::string* error)
{
    PendingList pending;
    PendingList toAdd;
    if (!CollectComponentsToAdd(gameObject, classID, scriptClass, toAdd, pending, error))
        return nullptr;
    Component* result = nullptr;
    const int32_t gameObjectID = gameObject.GetInstanceID();
    for (const PendingComponent& entry : toAdd)
    {
        if (gameObjectID != 0 && Object::FindLoadedObjectUnlocked(gameObjectID) != &gameObject)
            return nullptr; // a component's set-up destroyed the game object
        std::string local;
        result = AddComponentOfClass(gameObject, entry.classID, entry.scriptClass, &local);
        if (!local.empty() && error != nullptr)
            *error += local;
    }
    return result;
}

Component* AddComponentOfClass(GameObject& gameObject, int32_t classID, ScriptingClassHandle scriptClass,
                               std::string* error)
{
    return AddComponentUnchecked(gameObject, classID, scriptClass, error);
}

Component* AddComponentUnchecked(GameObject& gameObject, int32_t classID, ScriptingClassHandle scriptClass,
                                 std::string* error)
{
    if (classID == GameObject::kTransformClassID && gameObject.FindComponentExact(GameObject::kTransformClassID))
    {
        Refuse(error, Format("Can't add a %s component because one is already added.", ClassName(classID)));
        return nullptr;
    }
    Object* object = Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr || !object->IsDerivedFromClassID(Component::kClassID))
    {
        if (object != nullptr)
            DeleteObjectImmediately(object);
        Refuse(error, Format("Can't add component because the component '%s' can't be produced.", ClassName(classID)));
        return nullptr;
    }
    Component* component = static_cast<Component*>(object);
    const int32_t componentID = component->GetInstanceID();
    component->Reset();
    gameObject.AttachComponent(*component);
    if (Object::FindLoadedObjectUnlocked(componentID) != component)
        return nullptr;
    if (s_ScriptHooks != nullptr && s_ScriptHooks->bindScriptComponent != nullptr &&
        component->IsDerivedFromClassID(Object::kMonoBehaviourClassID))
    {
        s_ScriptHooks->bindScriptComponent(*component, scriptClass);
        if (Object::FindLoadedObjectUnlocked(componentID) != component)
            return nullptr; // the script destroyed its component while it was set up
    }
    component->Reset();
    component->ApplyContextDefaults();
    if (classID == GameObject::kTransformClassID || classID == GameObject::kRectTransformClassID)
        gameObject.EnsureSingleTransformFirst(classID == GameObject::kTransformClassID, true);
    if (Object::FindLoadedObjectUnlocked(componentID) != component)
        return nullptr;
    component->FinishLoad(4);
    return component;
}

Component* AddComponentByName(GameObject& gameObject, const char* name, std::string* error)
{
    if (name == nullptr)
        return nullptr;
    if (strncmp(name, "OrvelEngine.", 12) == 0)
        name += 12;
    const int32_t classID = Object::ClassIDOfName(name);
    if (classID >= 0 && Object::IsDerivedFrom(classID, Component::kClassID))
        return AddComponent(gameObject, classID, nullptr, error);
    if (classID < 0)
        Refuse(error, Format("Can't add component because class '%s' doesn't exist!", name));
    else
        Refuse(error, Format("Can't add component because '%s' is not derived from Component.", name));
    return nullptr;
}

void AddComponentsByName(GameObject& gameObject, const char* const* names)
{
    if (names == nullptr)
        return;
    for (; *names != nullptr; names++)
    {
        std::string error;
        if (AddComponentByName(gameObject, *names, &error) == nullptr)
            LogMessage(error.c_str(), 0, "", __LINE__, LogModeError, 0);
    }
}

GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags,
                                          const char* const* componentNames)
{
    Object* object = Object::CreateObjectByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    GameObject* gameObject = static_cast<GameObject*>(object);
    gameObject->SetHideFlags(hideFlags);
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->FinishLoad(4);
    if (activate)
        gameObject->Activate();
    AddComponentsByName(*gameObject, componentNames);
    return gameObject;
}

GameObject* CreateGameObjectWithComponents(const char* name, const char* const* componentNames)
{
    Object* object = Object::CreateObjectByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    GameObject* gameObject = static_cast<GameObject*>(object);
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->FinishLoad(4);
    gameObject->Activate();
    AddComponentsByName(*gameObject, componentNames);
    return gameObject;
}

GameObject* CreateDefaultGameObject(const char* name)
{
    const char* const names[] = {"Transform", nullptr};
    return CreateGameObjectWithComponents(name != nullptr ? name : "New Game Object", names);
}
} // namespace Orvel
