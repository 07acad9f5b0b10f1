#pragma once
// OrvelEngine.GameObject: a scene object holding components. Constructing one creates the engine's
// game object (with its Transform) and binds this script object to it.
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Transform.h"

namespace OrvelEngine
{
class GameObject : public Object
{
    ORVEL_CLASS(GameObject)
public:
    void Ctor() { Internal_CreateGameObject(this, nullptr); }
    void Ctor(System::String* name) { Internal_CreateGameObject(this, name); }
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    // Creates the object, then adds one component per type in order; a null array raises afterwards.
    void Ctor(System::String* name, managed::Array<System::Type>* components);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*, managed::Array<System::Type>*);

    static void Internal_CreateGameObject(GameObject* self, System::String* name);
    ORVEL_EXPOSE(Internal_CreateGameObject);
    static managed::Ref<GameObject> Find(System::String* name);
    ORVEL_EXPOSE(Find);

    managed::Ref<Transform> get_transform();
    ORVEL_EXPOSE(get_transform);
    // No call and no check: a destroyed game object still returns itself.
    managed::Ref<GameObject> get_gameObject() { return managed::Ref<GameObject>(this); }
    ORVEL_EXPOSE(get_gameObject);
    managed::Ref<Component> get_rigidbody();
    ORVEL_EXPOSE(get_rigidbody);
    managed::Ref<Component> get_light();
    ORVEL_EXPOSE(get_light);
    managed::Ref<Component> get_renderer();
    ORVEL_EXPOSE(get_renderer);
    managed::Ref<Component> get_audio();
    ORVEL_EXPOSE(get_audio);
    managed::Ref<Component> get_guiText();
    ORVEL_EXPOSE(get_guiText);
    managed::Ref<Component> get_guiTexture();
    ORVEL_EXPOSE(get_guiTexture);

    int32_t get_layer();
    ORVEL_EXPOSE(get_layer);
    void set_layer(int32_t value);
    ORVEL_EXPOSE(set_layer);
    void SetActive(bool value);
    ORVEL_EXPOSE(SetActive);
    bool get_activeSelf();
    ORVEL_EXPOSE(get_activeSelf);
    bool get_activeInHierarchy();
    ORVEL_EXPOSE(get_activeInHierarchy);
    void set_isStatic(bool value);
    ORVEL_EXPOSE(set_isStatic);

    // Adding components: by engine or script class name (failures are logged, the result is null), and
    // by type (a script class without a script asset gets one made once).
    managed::Ref<Component> AddComponent(System::String* className);
    ORVEL_EXPOSE_AS(AddComponent, managed::Ref<Component> (GameObject::*)(System::String*));
    managed::Ref<Component> Internal_AddComponentWithType(System::Type* componentType);
    ORVEL_EXPOSE(Internal_AddComponentWithType);
    template <typename T>
    managed::Ref<T> AddComponent()
    {
        return managed::Cast<T>(Internal_AddComponentWithType(managed::TypeOfClass<T>()));
    }

    managed::Ref<Component> GetComponent(System::Type* type);
    ORVEL_EXPOSE_AS(GetComponent, managed::Ref<Component> (GameObject::*)(System::Type*));
    // Depth first, this object before its children; only objects active in the hierarchy count.
    managed::Ref<Component> GetComponentInChildren(System::Type* type);
    ORVEL_EXPOSE_AS(GetComponentInChildren, managed::Ref<Component> (GameObject::*)(System::Type*));
    managed::Ref<managed::Array<Component>> GetComponents(System::Type* type);
    ORVEL_EXPOSE_AS(GetComponents, managed::Ref<managed::Array<Component>> (GameObject::*)(System::Type*));
    managed::Ref<System::Array> GetComponentsInternal(System::Type* type, bool typedResult, bool recursive,
                                                      bool includeInactive, bool upward);
    ORVEL_EXPOSE(GetComponentsInternal);
    void GetComponentsForListInternal(System::Type* searchType, System::Type* elementType, bool recursive,
                                      bool includeInactive, bool upward, System::Object* resultList);
    ORVEL_EXPOSE(GetComponentsForListInternal);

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
    managed::Ref<managed::Array<T>> GetComponents()
    {
        return managed::Cast<managed::Array<T>>(GetComponentsInternal(managed::TypeOfClass<T>(), true, false, true, false));
    }
    template <typename T>
    managed::Ref<managed::Array<T>> GetComponentsInChildren(bool includeInactive = false)
    {
        return managed::Cast<managed::Array<T>>(
            GetComponentsInternal(managed::TypeOfClass<T>(), true, true, includeInactive, false));
    }
    template <typename T>
    void GetComponents(System::Collections::Generic::List<T>* results)
    {
        FillList<T>(false, true, false, results);
    }
    template <typename T>
    void GetComponentsInChildren(bool includeInactive, System::Collections::Generic::List<T>* results)
    {
        FillList<T>(true, includeInactive, false, results);
    }
    template <typename T>
    void GetComponentsInChildren(System::Collections::Generic::List<T>* results)
    {
        FillList<T>(true, false, false, results);
    }
    // This object's components first, then its ancestors'.
    template <typename T>
    void GetComponentsInParent(bool includeInactive, System::Collections::Generic::List<T>* results)
    {
        FillList<T>(true, includeInactive, true, results);
    }

    void SendMessage(System::String* methodName, System::Object* value, SendMessageOptions options);
    ORVEL_EXPOSE_AS(SendMessage, void (GameObject::*)(System::String*, System::Object*, SendMessageOptions));
    void SendMessage(System::String* methodName) { SendMessage(methodName, nullptr, SendMessageOptions::RequireReceiver); }
    void SendMessage(System::String* methodName, SendMessageOptions options) { SendMessage(methodName, nullptr, options); }
    void BroadcastMessage(System::String* methodName, System::Object* value, SendMessageOptions options);
    ORVEL_EXPOSE_AS(BroadcastMessage, void (GameObject::*)(System::String*, System::Object*, SendMessageOptions));

private:
    template <typename T>
    void FillList(bool recursive, bool includeInactive, bool upward, System::Collections::Generic::List<T>* results)
    {
        System::Type* type = managed::TypeOfClass<T>();
        GetComponentsForListInternal(type, type, recursive, includeInactive, upward,
                                     reinterpret_cast<System::Object*>(results));
    }
};
} // namespace OrvelEngine
