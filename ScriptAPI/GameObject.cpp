#include "ScriptAPI/GameObject.h"

#include <vector>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(GameObject, Object, "OrvelEngine.dll", "OrvelEngine", "GameObject")
{
    c.Sealed();
}

void GameObject::Ctor(System::String* name, managed::Array<System::Type>* components)
{
    Internal_CreateGameObject(this, name);
    managed::Array<System::Type>& types = *managed::NullCheck(components);
    for (int32_t i = 0; i < types.get_Length(); ++i)
    {
        Ref<System::Type> type = types[i];
        Internal_AddComponentWithType(type);
    }
}

void GameObject::Internal_CreateGameObject(GameObject* self, System::String* name)
{
    ORVEL_ICALL(void (*)(GameObject*, System::String*),
                "OrvelEngine.GameObject::Internal_CreateGameObject(OrvelEngine.GameObject,System.String)")(self, name);
}

Ref<GameObject> GameObject::Find(System::String* name)
{
    return ORVEL_ICALL(GameObject* (*)(System::String*), "OrvelEngine.GameObject::Find(System.String)")(name);
}

Ref<Transform> GameObject::get_transform()
{
    return ORVEL_ICALL(Transform* (*)(GameObject*), "OrvelEngine.GameObject::get_transform()")(this);
}

Ref<Component> GameObject::get_rigidbody()
{
    return ORVEL_ICALL(Component* (*)(GameObject*), "OrvelEngine.GameObject::get_rigidbody()")(this);
}

Ref<Component> GameObject::get_light()
{
    return ORVEL_ICALL(Component* (*)(GameObject*), "OrvelEngine.GameObject::get_light()")(this);
}

Ref<Component> GameObject::get_renderer()
{
    return ORVEL_ICALL(Component* (*)(GameObject*), "OrvelEngine.GameObject::get_renderer()")(this);
}

Ref<Component> GameObject::get_audio()
{
    return ORVEL_ICALL(Component* (*)(GameObject*), "OrvelEngine.GameObject::get_audio()")(this);
}

Ref<Component> GameObject::get_guiText()
{
    return ORVEL_ICALL(Component* (*)(GameObject*), "OrvelEngine.GameObject::get_guiText()")(this);
}

Ref<Component> GameObject::get_guiTexture()
{
    return ORVEL_ICALL(Component* (*)(GameObject*), "OrvelEngine.GameObject::get_guiTexture()")(this);
}

int32_t GameObject::get_layer()
{
    return ORVEL_ICALL(int32_t (*)(GameObject*), "OrvelEngine.GameObject::get_layer()")(this);
}

void GameObject::set_layer(int32_t value)
{
    ORVEL_ICALL(void (*)(GameObject*, int32_t), "OrvelEngine.GameObject::set_layer(System.Int32)")(this, value);
}

void GameObject::SetActive(bool value)
{
    ORVEL_ICALL(void (*)(GameObject*, bool), "OrvelEngine.GameObject::SetActive(System.Boolean)")(this, value);
}

bool GameObject::get_activeSelf()
{
    return ORVEL_ICALL(bool (*)(GameObject*), "OrvelEngine.GameObject::get_activeSelf()")(this);
}

bool GameObject::get_activeInHierarchy()
{
    return ORVEL_ICALL(bool (*)(GameObject*), "OrvelEngine.GameObject::get_activeInHierarchy()")(this);
}

void GameObject::set_isStatic(bool value)
{
    ORVEL_ICALL(void (*)(GameObject*, bool), "OrvelEngine.GameObject::set_isStatic(System.Boolean)")(this, value);
}

Ref<Component> GameObject::AddComponent(System::String* className)
{
    return ORVEL_ICALL(Component* (*)(GameObject*, System::String*), "OrvelEngine.GameObject::AddComponent(System.String)")(
        this, className);
}

Ref<Component> GameObject::Internal_AddComponentWithType(System::Type* componentType)
{
    return ORVEL_ICALL(Component* (*)(GameObject*, System::Type*),
                       "OrvelEngine.GameObject::Internal_AddComponentWithType(System.Type)")(this, componentType);
}

Ref<Component> GameObject::GetComponent(System::Type* type)
{
    return ORVEL_ICALL(Component* (*)(GameObject*, System::Type*), "OrvelEngine.GameObject::GetComponent(System.Type)")(
        this, type);
}

namespace
{
// This object's own match: only when it is active in the hierarchy.
Ref<Component> OwnMatch(GameObject* gameObject, System::Type* type)
{
    if (!gameObject->get_activeInHierarchy())
        return nullptr;
    Ref<Component> found = gameObject->GetComponent(type);
    return Object::CompareBaseObjects(found, nullptr) ? nullptr : found;
}
} // namespace

// Pre-order over an explicit stack of child enumerators, so a hierarchy of any depth walks without
// recursion. The child enumerator holds nothing that needs disposing: the stack's references are let
// go on every exit, an exception's included.
Ref<Component> GameObject::GetComponentInChildren(System::Type* type)
{
    if (Ref<Component> own = OwnMatch(this, type))
        return own;
    std::vector<Ref<Transform::Enumerator>> stack;
    {
        Ref<Transform> transform = get_transform();
        if (Object::CompareBaseObjects(transform, nullptr))
            return nullptr;
        stack.push_back(transform->GetEnumerator());
    }
    while (!stack.empty())
    {
        Ref<Transform::Enumerator> level = stack.back();
        if (!level->MoveNext())
        {
            stack.pop_back();
            continue;
        }
        Ref<System::Object> current = level->get_Current();
        Ref<Transform> child = managed::Cast<Transform>(current);
        Ref<GameObject> childObject = managed::NullCheck(child.Get())->get_gameObject();
        GameObject& node = *managed::NullCheck(childObject.Get());
        if (Ref<Component> own = OwnMatch(&node, type))
            return own;
        Ref<Transform> childTransform = node.get_transform();
        if (!Object::CompareBaseObjects(childTransform, nullptr))
            stack.push_back(childTransform->GetEnumerator());
    }
    return nullptr;
}

Ref<managed::Array<Component>> GameObject::GetComponents(System::Type* type)
{
    return managed::Cast<managed::Array<Component>>(GetComponentsInternal(type, false, false, true, false));
}

Ref<System::Array> GameObject::GetComponentsInternal(System::Type* type, bool typedResult, bool recursive,
                                                     bool includeInactive, bool upward)
{
    return ORVEL_ICALL(
        Ref<System::Array> (*)(GameObject*, System::Type*, bool, bool, bool, bool),
        "OrvelEngine.GameObject::GetComponentsInternal(System.Type,System.Boolean,System.Boolean,System.Boolean,"
        "System.Boolean)")(this, type, typedResult, recursive, includeInactive, upward);
}

void GameObject::GetComponentsForListInternal(System::Type* searchType, System::Type* elementType, bool recursive,
                                              bool includeInactive, bool upward, System::Object* resultList)
{
    ORVEL_ICALL(void (*)(GameObject*, System::Type*, System::Type*, bool, bool, bool, System::Object*),
                "OrvelEngine.GameObject::GetComponentsForListInternal(System.Type,System.Type,System.Boolean,"
                "System.Boolean,System.Boolean,System.Object)")(this, searchType, elementType, recursive,
                                                                includeInactive, upward, resultList);
}

void GameObject::SendMessage(System::String* methodName, System::Object* value, SendMessageOptions options)
{
    ORVEL_ICALL(void (*)(GameObject*, System::String*, System::Object*, int32_t),
                "OrvelEngine.GameObject::SendMessage(System.String,System.Object,OrvelEngine.SendMessageOptions)")(
        this, methodName, value, static_cast<int32_t>(options));
}

void GameObject::BroadcastMessage(System::String* methodName, System::Object* value, SendMessageOptions options)
{
    ORVEL_ICALL(void (*)(GameObject*, System::String*, System::Object*, int32_t),
                "OrvelEngine.GameObject::BroadcastMessage(System.String,System.Object,OrvelEngine.SendMessageOptions)")(
        this, methodName, value, static_cast<int32_t>(options));
}
} // namespace OrvelEngine
