#include "Runtime/ScriptBindings/BindingConversions.h"

#include "Runtime/Mono/Behaviour/ComponentSearch.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

Object* ScriptingObjectToObject(ScriptingObjectPtr wrapper)
{
    return ScriptingObjectToNative<Object>(wrapper);
}

Object* GetNativeObjectOrThrow(ScriptingObjectPtr wrapper)
{
    return GetNativeOrThrow<Object>(wrapper);
}

Orvel::GameObject* ScriptingObjectToGameObject(ScriptingObjectPtr wrapper)
{
    return ScriptingObjectToNative<Orvel::GameObject>(wrapper);
}

Orvel::GameObject* GetNativeGameObjectOrThrow(ScriptingObjectPtr wrapper)
{
    return GetNativeOrThrow<Orvel::GameObject>(wrapper);
}

Orvel::Component* ScriptingObjectToComponent(ScriptingObjectPtr wrapper)
{
    return ScriptingObjectToNative<Orvel::Component>(wrapper);
}

Orvel::Component* GetNativeComponentOrThrow(ScriptingObjectPtr wrapper)
{
    return GetNativeOrThrow<Orvel::Component>(wrapper);
}

Orvel::Transform* ScriptingObjectToTransform(ScriptingObjectPtr wrapper)
{
    return ScriptingObjectToNative<Orvel::Transform>(wrapper);
}

Orvel::Transform* GetNativeTransformOrThrow(ScriptingObjectPtr wrapper)
{
    return GetNativeOrThrow<Orvel::Transform>(wrapper);
}

Orvel::GameObject* GetComponentGameObjectOrThrow(ScriptingObjectPtr component)
{
    Orvel::GameObject* gameObject = GetNativeComponentOrThrow(component)->GetGameObjectPtr();
    if (gameObject == nullptr)
        RaiseOrvelException("The component is not attached to any game object!");
    return gameObject;
}

ScriptingObjectPtr ScriptingWrapperFor(Object* object)
{
    if (object != nullptr && object->IsDerivedFromClassID(Object::kMonoBehaviourClassID))
        return Orvel::GetComponentWrapper(static_cast<Orvel::Component*>(object));
    return GetOrCreateScriptWrapper(object);
}

ScriptingArrayRef NativeObjectsToScriptingArray(ScriptingClassPtr elementClass, const std::vector<Object*>& objects)
{
    ScriptingArrayRef array = NewScriptingArray(elementClass, static_cast<int32_t>(objects.size()));
    for (size_t i = 0; array != nullptr && i < objects.size(); ++i)
        ScriptingArraySetElementRef(array.Get(), static_cast<int32_t>(i), ScriptingWrapperFor(objects[i]));
    return array;
}

void** ScriptingRecordSlot(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return nullptr;
    // Bindings reach this on every call, mostly for the same class over and over: the last class's offset is
    // kept per thread (class records live as long as the program). The field list is a plain local: a finalizer
    // that releases its record while the program exits runs after the thread's own objects are gone.
    thread_local ScriptingClassPtr lastClass = nullptr;
    thread_local int32_t lastOffset = -1;
    const ScriptingClassPtr objectClass = ScriptingObjectGetClass(object);
    if (objectClass != lastClass)
    {
        std::vector<ScriptingFieldPtr> fields;
        for (ScriptingClassPtr klass = objectClass; klass != nullptr && fields.empty(); klass = ScriptingClassGetParent(klass))
            ScriptingClassGetFields(klass, fields);
        lastClass = objectClass;
        lastOffset = fields.empty() ? -1 : ScriptingFieldGetOffset(fields[0]);
    }
    return lastOffset < 0 ? nullptr : reinterpret_cast<void**>(reinterpret_cast<char*>(object) + lastOffset);
}
