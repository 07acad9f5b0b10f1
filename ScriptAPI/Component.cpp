#include "ScriptAPI/Component.h"

#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/GameObject.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_ENUM(SendMessageOptions, "OrvelEngine.dll", "OrvelEngine", "SendMessageOptions");
ORVEL_DEFINE_CLASS(Component, Object, "OrvelEngine.dll", "OrvelEngine", "Component") {}

Ref<Transform> Component::get_transform()
{
    return ORVEL_ICALL(Transform* (*)(Component*), "OrvelEngine.Component::InternalGetTransform()")(this);
}

Ref<GameObject> Component::get_gameObject()
{
    return ORVEL_ICALL(GameObject* (*)(Component*), "OrvelEngine.Component::InternalGetGameObject()")(this);
}

Ref<Component> Component::GetComponentInChildren(System::Type* type)
{
    Ref<GameObject> gameObject = get_gameObject();
    return managed::NullCheck(gameObject.Get())->GetComponentInChildren(type);
}

Ref<System::Array> Component::GetComponentsInChildrenOfType(System::Type* type, bool includeInactive)
{
    Ref<GameObject> gameObject = get_gameObject();
    return managed::NullCheck(gameObject.Get())->GetComponentsInternal(type, true, true, includeInactive, false);
}

void Component::GetComponentsInChildrenIntoList(System::Type* type, bool includeInactive, System::Object* results)
{
    Ref<GameObject> gameObject = get_gameObject();
    managed::NullCheck(gameObject.Get())->GetComponentsForListInternal(type, type, true, includeInactive, false, results);
}

Ref<Component> Component::get_rigidbody()
{
    return ORVEL_ICALL(Component* (*)(Component*), "OrvelEngine.Component::get_rigidbody()")(this);
}

Ref<Component> Component::get_rigidbody2D()
{
    return ORVEL_ICALL(Component* (*)(Component*), "OrvelEngine.Component::get_rigidbody2D()")(this);
}

Ref<Component> Component::get_camera()
{
    return ORVEL_ICALL(Component* (*)(Component*), "OrvelEngine.Component::get_camera()")(this);
}

Ref<Component> Component::get_light()
{
    return ORVEL_ICALL(Component* (*)(Component*), "OrvelEngine.Component::get_light()")(this);
}

Ref<Component> Component::get_animation()
{
    return ORVEL_ICALL(Component* (*)(Component*), "OrvelEngine.Component::get_animation()")(this);
}

Ref<Component> Component::get_renderer()
{
    return ORVEL_ICALL(Component* (*)(Component*), "OrvelEngine.Component::get_renderer()")(this);
}

Ref<Component> Component::get_audio()
{
    return ORVEL_ICALL(Component* (*)(Component*), "OrvelEngine.Component::get_audio()")(this);
}

Ref<Component> Component::get_guiText()
{
    return ORVEL_ICALL(Component* (*)(Component*), "OrvelEngine.Component::get_guiText()")(this);
}

Ref<Component> Component::get_guiTexture()
{
    return ORVEL_ICALL(Component* (*)(Component*), "OrvelEngine.Component::get_guiTexture()")(this);
}

Ref<Component> Component::get_collider()
{
    return ORVEL_ICALL(Component* (*)(Component*), "OrvelEngine.Component::get_collider()")(this);
}

Ref<Component> Component::GetComponent(System::Type* type)
{
    return ORVEL_ICALL(Component* (*)(Component*, System::Type*), "OrvelEngine.Component::GetComponent(System.Type)")(
        this, type);
}

Ref<managed::Array<Component>> Component::GetComponents(System::Type* type)
{
    Ref<System::Array> found = ORVEL_ICALL(Ref<System::Array> (*)(Component*, System::Type*),
                                           "OrvelEngine.Component::GetComponents(System.Type)")(this, type);
    return managed::Cast<managed::Array<Component>>(found);
}

Ref<System::Array> Component::GetComponentsWithCorrectReturnType(System::Type* type)
{
    return ORVEL_ICALL(Ref<System::Array> (*)(Component*, System::Type*),
                       "OrvelEngine.Component::GetComponentsWithCorrectReturnType(System.Type)")(this, type);
}

void Component::GetComponentsForListInternal(System::Type* searchType, System::Type* elementType, bool recursive,
                                             bool includeInactive, System::Object* resultList)
{
    ORVEL_ICALL(void (*)(Component*, System::Type*, System::Type*, bool, bool, System::Object*),
                "OrvelEngine.Component::GetComponentsForListInternal(System.Type,System.Type,System.Boolean,"
                "System.Boolean,System.Object)")(this, searchType, elementType, recursive, includeInactive, resultList);
}

void Component::GetComponents(System::Type* type, System::Collections::Generic::List<Component>* results)
{
    GetComponentsForListInternal(type, managed::TypeOfClass<Component>(), false, true,
                                 reinterpret_cast<System::Object*>(results));
}

void Component::SendMessage(System::String* methodName, System::Object* value, SendMessageOptions options)
{
    ORVEL_ICALL(void (*)(Component*, System::String*, System::Object*, int32_t),
                "OrvelEngine.Component::SendMessage(System.String,System.Object,OrvelEngine.SendMessageOptions)")(
        this, methodName, value, static_cast<int32_t>(options));
}

void Component::BroadcastMessage(System::String* methodName, System::Object* value, SendMessageOptions options)
{
    ORVEL_ICALL(void (*)(Component*, System::String*, System::Object*, int32_t),
                "OrvelEngine.Component::BroadcastMessage(System.String,System.Object,OrvelEngine.SendMessageOptions)")(
        this, methodName, value, static_cast<int32_t>(options));
}
} // namespace OrvelEngine
