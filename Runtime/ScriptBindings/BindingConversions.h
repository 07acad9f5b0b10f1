#pragma once
// How values cross between script code and the native bodies of internal calls. Every binding unit
// converts the same way:
//  - A script-side engine object becomes its native object through ScriptingObjectToNative<T> (null
//    when the wrapper is null, names no object, or its object is gone or not a T) or
//    GetNativeOrThrow<T>, which raises an empty NullReferenceException instead of answering null.
//    The cached native pointer answers without a look-up; only an unbound wrapper pays for the
//    instance-ID map and the derivation test.
//  - Native objects go back as their wrappers (ScriptingWrapperFor), strings as new script strings,
//    System.Type objects come in as class records, arrays through the helpers at the end.
// Bodies return wrappers as borrowed pointers (the native object's handle holds them) and new
// strings and arrays as references.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/ScriptingWrapper.h"

namespace Orvel
{
class GameObject;
class Component;
class Transform;
} // namespace Orvel

// The returning conversion: the same steps for every engine class, only T::kClassID differs.
template <class T>
T* ScriptingObjectToNative(ScriptingObjectPtr wrapper)
{
    ScriptingEngineObject* engineObject = reinterpret_cast<ScriptingEngineObject*>(wrapper);
    if (engineObject == nullptr || engineObject->m_InstanceID == 0)
        return nullptr;
    // A wrapper is only ever bound to an object of its own class: the cached pointer is trusted.
    if (engineObject->m_CachedPtr != nullptr)
        return static_cast<T*>(engineObject->m_CachedPtr);
    Object* object = PPtrBase::Resolve(engineObject->m_InstanceID);
    if (object == nullptr || !Object::IsDerivedFrom(object->GetCachedClassID(), T::kClassID))
        return nullptr;
    return static_cast<T*>(object);
}

// The raising conversion: never null; an empty NullReferenceException reaches the script instead.
template <class T>
T* GetNativeOrThrow(ScriptingObjectPtr wrapper)
{
    T* object = ScriptingObjectToNative<T>(wrapper);
    if (object == nullptr)
        RaiseNullExceptionObject(wrapper);
    return object;
}

// The named pairs of the object-model classes.
Object* ScriptingObjectToObject(ScriptingObjectPtr wrapper);
Object* GetNativeObjectOrThrow(ScriptingObjectPtr wrapper);
Orvel::GameObject* ScriptingObjectToGameObject(ScriptingObjectPtr wrapper);
Orvel::GameObject* GetNativeGameObjectOrThrow(ScriptingObjectPtr wrapper);
Orvel::Component* ScriptingObjectToComponent(ScriptingObjectPtr wrapper);
Orvel::Component* GetNativeComponentOrThrow(ScriptingObjectPtr wrapper);
Orvel::Transform* ScriptingObjectToTransform(ScriptingObjectPtr wrapper);
Orvel::Transform* GetNativeTransformOrThrow(ScriptingObjectPtr wrapper);

// The game object of a component script object: raising conversion of the component, then its game
// object link resolved (and stored back); a detached component raises OrvelException "The component is
// not attached to any game object!".
Orvel::GameObject* GetComponentGameObjectOrThrow(ScriptingObjectPtr component);

// Native object to script: its wrapper, made on demand (null for null); for a script component its
// script instance.
ScriptingObjectPtr ScriptingWrapperFor(Object* object);

// Strings. Script strings come in with ScriptingStringToCpp (null gives ""); engine text goes out
// with its bytes as they are (embedded NULs kept).
inline ScriptingStringRef ScriptingStringFromCpp(const std::string& text)
{
    return ScriptingStringNewLength(text.data(), text.size());
}

// A System.Type argument as its class record; null stays null.
inline ScriptingClassPtr ScriptingTypeToClass(ScriptingSystemTypePtr type)
{
    return ScriptingClassFromTypeObject(reinterpret_cast<ScriptingObjectPtr>(type));
}

// Arrays of engine objects: out as wrappers in order (null where there is no object), in through the
// returning conversion of each element (null where an element is null or gone).
ScriptingArrayRef NativeObjectsToScriptingArray(ScriptingClassPtr elementClass, const std::vector<Object*>& objects);
template <class T>
std::vector<T*> ScriptingArrayToNatives(ScriptingArrayPtr array)
{
    std::vector<T*> objects;
    const uint32_t length = ScriptingArrayLength(array);
    objects.reserve(length);
    for (uint32_t i = 0; i < length; ++i)
        objects.push_back(ScriptingObjectToNative<T>(ScriptingArrayGetElementRef(array, static_cast<int32_t>(i))));
    return objects;
}

// Arrays of plain values (numbers, vectors laid out as the script's value types): copied out into a
// new array of the element class, and read in place.
template <class T>
ScriptingArrayRef ValuesToScriptingArray(ScriptingClassPtr elementClass, const T* values, int32_t count)
{
    ScriptingArrayRef array = NewScriptingArray(elementClass, count);
    for (int32_t i = 0; array != nullptr && i < count; ++i)
        *static_cast<T*>(ScriptingArrayElementPtr(array.Get(), i, sizeof(T))) = values[i];
    return array;
}
template <class T>
T* ScriptingArrayValues(ScriptingArrayPtr array)
{
    return ScriptingArrayLength(array) == 0 ? nullptr : static_cast<T*>(ScriptingArrayElementPtr(array, 0, sizeof(T)));
}

// Record-owning script objects (a text generator, later GUI styles and events): their first field, m_Ptr,
// holds the address of a native record they made through their own Init call. The slot of that field (null
// for a null object); the record, or NullReferenceException "GetRef" when the object is null or has none.
void** ScriptingRecordSlot(ScriptingObjectPtr object);
template <class T>
T* GetScriptingRecordOrThrow(ScriptingObjectPtr object)
{
    void** slot = ScriptingRecordSlot(object);
    if (slot == nullptr || *slot == nullptr)
        RaiseNullReferenceException("GetRef");
    return static_cast<T*>(*slot);
}
