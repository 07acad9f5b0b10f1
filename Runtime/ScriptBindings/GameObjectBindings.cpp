// The native bodies behind the script-side GameObject: creation for a script object, finding by path,
// components (shortcuts, searches, adding by name and by type), layer, activity and messages.
#include <string>

#include "Runtime/Mono/Behaviour/ComponentSearch.h"
#include "Runtime/Mono/Behaviour/ComponentSearchIntoList.h"
#include "Runtime/Mono/Behaviour/ScriptMessages.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/ScriptBindings/ShortcutComponentClassIDs.h"
#include "Runtime/Utilities/Log.h"

using Orvel::Component;
using Orvel::GameObject;

namespace
{
using namespace shortcutclasses;

// A null name gives the default name; an empty one stays empty.
void GameObject_Internal_CreateGameObject(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    const char* const components[] = {"Transform", nullptr};
    GameObject* created = nullptr;
    if (name == nullptr)
        created = Orvel::CreateGameObjectWithComponents("New Game Object", components);
    else
        created = Orvel::CreateGameObjectWithComponents(ScriptingStringToCpp(name).c_str(), components);
    if (created != nullptr)
        ConnectScriptingWrapperToObject(self, created);
}

ScriptingObjectPtr GameObject_Find(ScriptingStringPtr name)
{
    Orvel::Transform* found = GameObject::Find(ScriptingStringToCpp(name).c_str());
    return found != nullptr ? ScriptingWrapperFor(found->GetGameObjectPtr()) : nullptr;
}

ScriptingObjectPtr GameObject_Get_Transform(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(GetNativeGameObjectOrThrow(self)->QueryTransform());
}

template <int32_t ClassID>
ScriptingObjectPtr GameObject_DerivedComponent(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(GetNativeGameObjectOrThrow(self)->FindComponentByClass(ClassID));
}

template <int32_t ClassID>
ScriptingObjectPtr GameObject_ExactComponent(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(GetNativeGameObjectOrThrow(self)->FindComponentExact(ClassID));
}

ScriptingObjectPtr GameObject_GetComponent(ScriptingObjectPtr self, ScriptingSystemTypePtr type)
{
    GameObject* gameObject = GetNativeGameObjectOrThrow(self);
    if (type == nullptr)
        RaiseArgumentException("Type cannot be null.");
    Component* found = Orvel::FindFirstComponent(*gameObject, ScriptingTypeToClass(type));
    return found != nullptr ? Orvel::GetComponentWrapper(found) : nullptr;
}

ScriptingArrayRef GameObject_GetComponentsInternal(ScriptingObjectPtr self, ScriptingSystemTypePtr type,
                                                   bool typedResult, bool recursive, bool withInactive, bool upward)
{
    GameObject* gameObject = GetNativeGameObjectOrThrow(self);
    Orvel::ComponentSearchOptions options;
    options.recursive = recursive;
    options.includeInactive = withInactive;
    options.upward = upward;
    return Orvel::GetComponentsByScriptingType(*gameObject, ScriptingTypeToClass(type), typedResult, options);
}

void GameObject_GetComponentsForListInternal(ScriptingObjectPtr self, ScriptingSystemTypePtr type,
                                             ScriptingSystemTypePtr elementType, bool recursive, bool withInactive,
                                             bool upward, ScriptingObjectPtr list)
{
    GameObject* gameObject = GetNativeGameObjectOrThrow(self);
    Orvel::ComponentSearchOptions options;
    options.recursive = recursive;
    options.includeInactive = withInactive;
    options.upward = upward;
    Orvel::GetComponentsIntoList(*gameObject, reinterpret_cast<ScriptingObjectPtr>(type),
                                 reinterpret_cast<ScriptingObjectPtr>(elementType), options, list);
}

bool IsScriptBehaviourClass(ScriptingClassPtr klass)
{
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr behaviourBase = manager != nullptr ? manager->GetCommonClasses().monoBehaviour : nullptr;
    return behaviourBase != nullptr && ScriptingClassIsSubclassOf(klass, behaviourBase);
}

// A script component runs a script asset: a class that has none gets one, made once and kept in the
// scripting manager's set, so later requests find it.
Component* AddScriptComponent(GameObject& gameObject, ScriptingClassPtr klass, std::string* error)
{
    if (FindMonoScriptOfClass(klass) == nullptr)
        CreateMonoScriptForClass(klass);
    return Orvel::AddComponent(gameObject, Object::kMonoBehaviourClassID, const_cast<void*>(static_cast<const void*>(klass)),
                               error);
}

// A script class by its name: a script asset's class first, then the loaded assemblies ("Namespace.Name"
// or a name in the global namespace).
ScriptingClassPtr ScriptClassOfName(const std::string& name)
{
    if (MonoScript* script = FindMonoScriptByClassName(name.c_str()))
        if (ScriptingClassPtr klass = script->GetClass())
            return klass;
    MonoManager* manager = FindMonoManager();
    if (manager == nullptr)
        return nullptr;
    const size_t dot = name.rfind('.');
    const std::string nameSpace = dot == std::string::npos ? std::string() : name.substr(0, dot);
    const std::string className = dot == std::string::npos ? name : name.substr(dot + 1);
    return manager->GetScriptingClassFromAnyImage(nameSpace.c_str(), className.c_str());
}

// The failure text goes to the log as an argument, never as a format.
void LogAddComponentFailure(const std::string& error, int32_t line, int32_t instanceID)
{
    LogMessage(error.c_str(), 0, "", line, LogModeLog, instanceID);
}

ScriptingObjectPtr GameObject_AddComponent(ScriptingObjectPtr self, ScriptingStringPtr className)
{
    GameObject* gameObject = GetNativeGameObjectOrThrow(self);
    const std::string name = ScriptingStringToCpp(className);
    std::string error;
    Component* added = nullptr;
    ScriptingClassPtr scriptClass = ScriptClassOfName(name);
    if (scriptClass != nullptr && IsScriptBehaviourClass(scriptClass))
        added = AddScriptComponent(*gameObject, scriptClass, &error);
    else
        added = Orvel::AddComponentByName(*gameObject, name.c_str(), &error);
    if (added == nullptr)
    {
        LogAddComponentFailure(error, 38, gameObject->GetInstanceID());
        return nullptr;
    }
    return ScriptingWrapperFor(added);
}

ScriptingObjectPtr GameObject_Internal_AddComponentWithType(ScriptingObjectPtr self, ScriptingSystemTypePtr type)
{
    GameObject* gameObject = GetNativeGameObjectOrThrow(self);
    const int32_t instanceID = gameObject->GetInstanceID();
    ScriptingClassPtr klass = ScriptingTypeToClass(type);
    if (klass == nullptr)
        return nullptr;
    std::string error;
    Component* added = nullptr;
    if (IsScriptBehaviourClass(klass))
    {
        added = AddScriptComponent(*gameObject, klass, &error);
    }
    else
    {
        const int32_t classID = Object::ClassIDOfName(ScriptingClassGetName(klass));
        if (classID >= 0 && Object::IsDerivedFrom(classID, Component::kClassID))
            added = Orvel::AddComponent(*gameObject, classID, nullptr, &error);
        else
            added = Orvel::AddComponentByName(*gameObject, ScriptingClassGetName(klass), &error);
    }
    if (added == nullptr)
    {
        // Adding may have destroyed the game object (a refusal that tears it down): no dangling context.
        LogAddComponentFailure(error, 82, PPtrBase::Resolve(instanceID) != nullptr ? instanceID : 0);
        return nullptr;
    }
    return ScriptingWrapperFor(added);
}

int32_t GameObject_Get_Layer(ScriptingObjectPtr self)
{
    return static_cast<int32_t>(GetNativeGameObjectOrThrow(self)->GetLayer());
}

// Compared as unsigned: a negative layer is out of range as well.
void GameObject_Set_Layer(ScriptingObjectPtr self, int32_t layer)
{
    GetNativeGameObjectOrThrow(self)->SetLayer(static_cast<uint32_t>(layer));
}

void GameObject_SetActive(ScriptingObjectPtr self, bool value)
{
    GetNativeGameObjectOrThrow(self)->SetActive(value);
}

bool GameObject_Get_ActiveSelf(ScriptingObjectPtr self)
{
    return GetNativeGameObjectOrThrow(self)->IsSelfActive();
}

bool GameObject_Get_ActiveInHierarchy(ScriptingObjectPtr self)
{
    return GetNativeGameObjectOrThrow(self)->IsActive();
}

// The player keeps no static flag; the call still checks its object.
void GameObject_Set_IsStatic(ScriptingObjectPtr self, bool /*value*/)
{
    GetNativeGameObjectOrThrow(self);
}

// Option 0 requires a receiver: a message no script of the object takes is reported, and nothing else happens.
void GameObject_SendMessage(ScriptingObjectPtr self, ScriptingStringPtr methodName, ScriptingObjectPtr value,
                            int32_t options)
{
    constexpr int32_t kRequireReceiver = 0;
    GameObject* gameObject = GetNativeGameObjectOrThrow(self);
    const std::string name = ScriptingStringToCpp(methodName);
    if (!Orvel::ScriptSendMessage(*gameObject, name.c_str(), value) && options == kRequireReceiver)
        ErrorStringObject(("SendMessage " + name + " has no receiver!").c_str(), gameObject->GetInstanceID());
}

void GameObject_BroadcastMessage(ScriptingObjectPtr self, ScriptingStringPtr methodName, ScriptingObjectPtr value,
                                 int32_t /*options*/)
{
    GameObject* gameObject = GetNativeGameObjectOrThrow(self);
    Orvel::ScriptBroadcastMessage(*gameObject, ScriptingStringToCpp(methodName).c_str(), value);
}

void RegisterGameObjectBindings()
{
    RegisterInternalCall("OrvelEngine.GameObject::Internal_CreateGameObject", &GameObject_Internal_CreateGameObject);
    RegisterInternalCall("OrvelEngine.GameObject::Find", &GameObject_Find);
    RegisterInternalCall("OrvelEngine.GameObject::get_transform", &GameObject_Get_Transform);
    RegisterInternalCall("OrvelEngine.GameObject::get_rigidbody", &GameObject_DerivedComponent<kRigidbodyClassID>);
    RegisterInternalCall("OrvelEngine.GameObject::get_light", &GameObject_ExactComponent<kLightClassID>);
    RegisterInternalCall("OrvelEngine.GameObject::get_renderer", &GameObject_DerivedComponent<kRendererClassID>);
    RegisterInternalCall("OrvelEngine.GameObject::get_audio", &GameObject_DerivedComponent<kAudioSourceClassID>);
    RegisterInternalCall("OrvelEngine.GameObject::get_guiText", &GameObject_DerivedComponent<kGUITextClassID>);
    RegisterInternalCall("OrvelEngine.GameObject::get_guiTexture", &GameObject_DerivedComponent<kGUITextureClassID>);
    RegisterInternalCall("OrvelEngine.GameObject::GetComponent", &GameObject_GetComponent);
    RegisterInternalCall("OrvelEngine.GameObject::GetComponentsInternal", &GameObject_GetComponentsInternal);
    RegisterInternalCall("OrvelEngine.GameObject::GetComponentsForListInternal",
                         &GameObject_GetComponentsForListInternal);
    RegisterInternalCall("OrvelEngine.GameObject::AddComponent", &GameObject_AddComponent);
    RegisterInternalCall("OrvelEngine.GameObject::Internal_AddComponentWithType",
                         &GameObject_Internal_AddComponentWithType);
    RegisterInternalCall("OrvelEngine.GameObject::get_layer", &GameObject_Get_Layer);
    RegisterInternalCall("OrvelEngine.GameObject::set_layer", &GameObject_Set_Layer);
    RegisterInternalCall("OrvelEngine.GameObject::SetActive", &GameObject_SetActive);
    RegisterInternalCall("OrvelEngine.GameObject::get_activeSelf", &GameObject_Get_ActiveSelf);
    RegisterInternalCall("OrvelEngine.GameObject::get_activeInHierarchy", &GameObject_Get_ActiveInHierarchy);
    RegisterInternalCall("OrvelEngine.GameObject::set_isStatic", &GameObject_Set_IsStatic);
    RegisterInternalCall("OrvelEngine.GameObject::SendMessage", &GameObject_SendMessage);
    RegisterInternalCall("OrvelEngine.GameObject::BroadcastMessage", &GameObject_BroadcastMessage);
}

const bool s_GameObjectBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterGameObjectBindings);
    return true;
}();
} // namespace
