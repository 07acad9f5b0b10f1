#pragma once
// OrvelEngine.Component: the base of every script-side component. Every member acts on the
// component's game object; a component without one raises OrvelException.
#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
enum class SendMessageOptions : int32_t
{
    RequireReceiver = 0,
    DontRequireReceiver = 1,
};
ORVEL_DECLARE_ENUM(SendMessageOptions);

class Transform;
class GameObject;

class Component : public Object
{
    ORVEL_CLASS(Component)
public:
    // Include ScriptAPI/GameObject.h to use the results.
    managed::Ref<Transform> get_transform();
    ORVEL_EXPOSE(get_transform);
    managed::Ref<GameObject> get_gameObject();
    ORVEL_EXPOSE(get_gameObject);

    managed::Ref<Component> get_rigidbody();
    ORVEL_EXPOSE(get_rigidbody);
    managed::Ref<Component> get_rigidbody2D();
    ORVEL_EXPOSE(get_rigidbody2D);
    managed::Ref<Component> get_camera();
    ORVEL_EXPOSE(get_camera);
    managed::Ref<Component> get_light();
    ORVEL_EXPOSE(get_light);
    managed::Ref<Component> get_animation();
    ORVEL_EXPOSE(get_animation);
    managed::Ref<Component> get_renderer();
    ORVEL_EXPOSE(get_renderer);
    managed::Ref<Component> get_audio();
    ORVEL_EXPOSE(get_audio);
    managed::Ref<Component> get_guiText();
    ORVEL_EXPOSE(get_guiText);
    managed::Ref<Component> get_guiTexture();
    ORVEL_EXPOSE(get_guiTexture);
    managed::Ref<Component> get_collider();
    ORVEL_EXPOSE(get_collider);

    managed::Ref<Component> GetComponent(System::Type* type);
    ORVEL_EXPOSE_AS(GetComponent, managed::Ref<Component> (Component::*)(System::Type*));
    managed::Ref<managed::Array<Component>> GetComponents(System::Type* type);
    ORVEL_EXPOSE_AS(GetComponents, managed::Ref<managed::Array<Component>> (Component::*)(System::Type*));
    // The same search in an array of the searched class.
    managed::Ref<System::Array> GetComponentsWithCorrectReturnType(System::Type* type);
    ORVEL_EXPOSE(GetComponentsWithCorrectReturnType);
    void GetComponentsForListInternal(System::Type* searchType, System::Type* elementType, bool recursive,
                                      bool includeInactive, System::Object* resultList);
    ORVEL_EXPOSE(GetComponentsForListInternal);
    void GetComponents(System::Type* type, System::Collections::Generic::List<Component>* results);

    // The game object's search of itself and its children (a component without a game object raises
    // NullReferenceException).
    managed::Ref<Component> GetComponentInChildren(System::Type* type);
    ORVEL_EXPOSE_AS(GetComponentInChildren, managed::Ref<Component> (Component::*)(System::Type*));
    // The game object's typed search of itself and its children, into an array or a list.
    managed::Ref<System::Array> GetComponentsInChildrenOfType(System::Type* type, bool includeInactive);
    void GetComponentsInChildrenIntoList(System::Type* type, bool includeInactive, System::Object* results);

    template <typename T>
    managed::Ref<T> GetComponent()
    {
        return managed::Cast<T>(GetComponent(managed::TypeOfClass<T>()));
    }
    template <typename T>
    managed::Ref<T> GetComponentInChildren()
    {
        return managed::Cast<T>(GetComponentInChildren(managed::TypeOfClass<T>()));
    }
    template <typename T>
    managed::Ref<managed::Array<T>> GetComponentsInChildren(bool includeInactive = false)
    {
        return managed::Cast<managed::Array<T>>(GetComponentsInChildrenOfType(managed::TypeOfClass<T>(), includeInactive));
    }
    template <typename T>
    void GetComponentsInChildren(bool includeInactive, System::Collections::Generic::List<T>* results)
    {
        GetComponentsInChildrenIntoList(managed::TypeOfClass<T>(), includeInactive,
                                        reinterpret_cast<System::Object*>(results));
    }
    template <typename T>
    void GetComponentsInChildren(System::Collections::Generic::List<T>* results)
    {
        GetComponentsInChildren<T>(false, results);
    }
    template <typename T>
    managed::Ref<managed::Array<T>> GetComponents()
    {
        return managed::Cast<managed::Array<T>>(GetComponentsWithCorrectReturnType(managed::TypeOfClass<T>()));
    }
    template <typename T>
    void GetComponents(System::Collections::Generic::List<T>* results)
    {
        System::Type* type = managed::TypeOfClass<T>();
        GetComponentsForListInternal(type, type, false, true, reinterpret_cast<System::Object*>(results));
    }

    void SendMessage(System::String* methodName, System::Object* value, SendMessageOptions options);
    ORVEL_EXPOSE_AS(SendMessage, void (Component::*)(System::String*, System::Object*, SendMessageOptions));
    void SendMessage(System::String* methodName, SendMessageOptions options) { SendMessage(methodName, nullptr, options); }
    void BroadcastMessage(System::String* methodName, System::Object* value, SendMessageOptions options);
    ORVEL_EXPOSE_AS(BroadcastMessage, void (Component::*)(System::String*, System::Object*, SendMessageOptions));
    void BroadcastMessage(System::String* methodName, SendMessageOptions options)
    {
        BroadcastMessage(methodName, nullptr, options);
    }
};
} // namespace OrvelEngine
