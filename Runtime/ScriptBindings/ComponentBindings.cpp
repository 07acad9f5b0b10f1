// The native bodies behind the script-side Component: its game object and transform, the shortcut
// properties for common components, the component searches and messages to the game object.
#include "Runtime/Mono/Behaviour/ComponentSearchIntoList.h"
#include "Runtime/Mono/Behaviour/ScriptMessages.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/WrapperChanges.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/ScriptBindings/ShortcutComponentClassIDs.h"

using Orvel::Component;
using Orvel::GameObject;

namespace
{
using namespace shortcutclasses;

ScriptingObjectPtr Component_InternalGetTransform(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(GetComponentGameObjectOrThrow(self)->QueryTransform());
}

ScriptingObjectPtr Component_InternalGetGameObject(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(GetNativeComponentOrThrow(self)->GetGameObjectPtr());
}

template <int32_t ClassID>
ScriptingObjectPtr Component_DerivedComponent(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(GetComponentGameObjectOrThrow(self)->FindComponentByClass(ClassID));
}

template <int32_t ClassID>
ScriptingObjectPtr Component_ExactComponent(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(GetComponentGameObjectOrThrow(self)->FindComponentExact(ClassID));
}

ScriptingObjectPtr Component_GetComponent(ScriptingObjectPtr self, ScriptingSystemTypePtr type)
{
    GameObject* gameObject = GetComponentGameObjectOrThrow(self);
    if (type == nullptr)
        RaiseArgumentException("Type cannot be null.");
    Component* found = Orvel::FindFirstComponent(*gameObject, ScriptingTypeToClass(type));
    return found != nullptr ? Orvel::GetComponentWrapper(found) : nullptr;
}

// Own components only, inactive ones included.
ScriptingArrayRef SearchOwnComponents(ScriptingObjectPtr self, ScriptingSystemTypePtr type, bool elementTypeIsSearched)
{
    GameObject* gameObject = GetComponentGameObjectOrThrow(self);
    Orvel::ComponentSearchOptions options;
    options.includeInactive = true;
    return Orvel::GetComponentsByScriptingType(*gameObject, ScriptingTypeToClass(type), elementTypeIsSearched, options);
}

ScriptingArrayRef Component_GetComponents(ScriptingObjectPtr self, ScriptingSystemTypePtr type)
{
    return SearchOwnComponents(self, type, false);
}

ScriptingArrayRef Component_GetComponentsWithCorrectReturnType(ScriptingObjectPtr self, ScriptingSystemTypePtr type)
{
    return SearchOwnComponents(self, type, true);
}

void Component_GetComponentsForListInternal(ScriptingObjectPtr self, ScriptingSystemTypePtr type,
                                            ScriptingSystemTypePtr elementType, bool recursive, bool withInactive,
                                            ScriptingObjectPtr list)
{
    GameObject* gameObject = GetComponentGameObjectOrThrow(self);
    Orvel::ComponentSearchOptions options;
    options.recursive = recursive;
    options.includeInactive = withInactive;
    Orvel::GetComponentsIntoList(*gameObject, reinterpret_cast<ScriptingObjectPtr>(type),
                                 reinterpret_cast<ScriptingObjectPtr>(elementType), options, list);
}

// Stands still while no component list changed, no object was removed and no live object's wrapper changed: a
// search's answer (the same wrappers) still holds.
uint64_t Component_GetComponentListsStamp()
{
    return GameObject::ComponentListChanges() + Object::RemovedObjectCount() + ObjectWrapperChangeCount();
}

void Component_SendMessage(ScriptingObjectPtr self, ScriptingStringPtr methodName, ScriptingObjectPtr value,
                           int32_t /*options*/)
{
    GameObject* gameObject = GetComponentGameObjectOrThrow(self);
    Orvel::ScriptSendMessage(*gameObject, ScriptingStringToCpp(methodName).c_str(), value);
}

void Component_BroadcastMessage(ScriptingObjectPtr self, ScriptingStringPtr methodName, ScriptingObjectPtr value,
                                int32_t /*options*/)
{
    GameObject* gameObject = GetComponentGameObjectOrThrow(self);
    Orvel::ScriptBroadcastMessage(*gameObject, ScriptingStringToCpp(methodName).c_str(), value);
}

void RegisterComponentBindings()
{
    RegisterInternalCall("OrvelEngine.Component::InternalGetTransform", &Component_InternalGetTransform);
    RegisterInternalCall("OrvelEngine.Component::InternalGetGameObject", &Component_InternalGetGameObject);
    RegisterInternalCall("OrvelEngine.Component::get_rigidbody", &Component_DerivedComponent<kRigidbodyClassID>);
    RegisterInternalCall("OrvelEngine.Component::get_rigidbody2D", &Component_ExactComponent<kRigidbody2DClassID>);
    RegisterInternalCall("OrvelEngine.Component::get_camera", &Component_ExactComponent<kCameraClassID>);
    RegisterInternalCall("OrvelEngine.Component::get_light", &Component_ExactComponent<kLightClassID>);
    RegisterInternalCall("OrvelEngine.Component::get_animation", &Component_ExactComponent<kAnimationClassID>);
    RegisterInternalCall("OrvelEngine.Component::get_renderer", &Component_DerivedComponent<kRendererClassID>);
    RegisterInternalCall("OrvelEngine.Component::get_audio", &Component_DerivedComponent<kAudioSourceClassID>);
    RegisterInternalCall("OrvelEngine.Component::get_guiText", &Component_DerivedComponent<kGUITextClassID>);
    RegisterInternalCall("OrvelEngine.Component::get_guiTexture", &Component_DerivedComponent<kGUITextureClassID>);
    RegisterInternalCall("OrvelEngine.Component::get_collider", &Component_DerivedComponent<kColliderClassID>);
    RegisterInternalCall("OrvelEngine.Component::GetComponent", &Component_GetComponent);
    RegisterInternalCall("OrvelEngine.Component::GetComponents", &Component_GetComponents);
    RegisterInternalCall("OrvelEngine.Component::GetComponentsWithCorrectReturnType",
                         &Component_GetComponentsWithCorrectReturnType);
    RegisterInternalCall("OrvelEngine.Component::GetComponentsForListInternal", &Component_GetComponentsForListInternal);
    RegisterInternalCall("OrvelEngine.Component::INTERNAL_GetComponentListsStamp", &Component_GetComponentListsStamp);
    RegisterInternalCall("OrvelEngine.Component::SendMessage", &Component_SendMessage);
    RegisterInternalCall("OrvelEngine.Component::BroadcastMessage", &Component_BroadcastMessage);
}

const bool s_ComponentBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterComponentBindings);
    return true;
}();
} // namespace
