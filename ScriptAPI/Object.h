#pragma once
// OrvelEngine.Object: the script side of every engine object. Right after the managed object header
// it holds the native object's instance ID and a pointer to it; the engine reads both in place.
// Equality is the engine's: a wrapper whose native object was destroyed equals null.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
class Object : public System::Object
{
    ORVEL_CLASS(Object)
public:
    ORVEL_DECLARE_FIELD_WITH(instanceID, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(nativePtr, (.Private()), void*);

    int32_t GetInstanceID() { return instanceID; }
    ORVEL_EXPOSE(GetInstanceID);
    bool Equals_Impl(System::Object* other);
    ORVEL_EXPOSE_EQUALS();
    int32_t GetHashCode_Impl() { return instanceID; }
    ORVEL_EXPOSE_GETHASHCODE();
    // The name and type of the object; null once the native object is gone.
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();

    managed::Ref<System::String> get_name();
    ORVEL_EXPOSE(get_name);
    void set_name(System::String* value);
    ORVEL_EXPOSE(set_name);
    void set_hideFlags(int32_t value);
    ORVEL_EXPOSE(set_hideFlags);

    static bool CompareBaseObjects(Object* lhs, Object* rhs);
    ORVEL_EXPOSE(CompareBaseObjects);
    // Script `obj == other`, `obj != other` and `if (obj)`.
    static bool op_Equality(Object* x, Object* y) { return CompareBaseObjects(x, y); }
    ORVEL_EXPOSE(op_Equality);
    static bool op_Inequality(Object* x, Object* y) { return !CompareBaseObjects(x, y); }
    ORVEL_EXPOSE(op_Inequality);
    static bool op_Implicit(Object* exists) { return !CompareBaseObjects(exists, nullptr); }
    ORVEL_EXPOSE(op_Implicit);

    static managed::Ref<Object> Instantiate(Object* original);
    ORVEL_EXPOSE_AS(Instantiate, managed::Ref<Object> (*)(Object*));
    // The clone's transform (its game object's, for a component) placed, then turned.
    static managed::Ref<Object> Instantiate(Object* original, Vector3 position, Quaternion rotation);
    ORVEL_EXPOSE_AS(Instantiate, managed::Ref<Object> (*)(Object*, Vector3, Quaternion));
    static void Destroy(Object* obj, float t);
    ORVEL_EXPOSE_AS(Destroy, void (*)(Object*, float));
    static void Destroy(Object* obj) { Destroy(obj, 0.0f); }
    static void DestroyImmediate(Object* obj, bool allowDestroyingAssets);
    ORVEL_EXPOSE_AS(DestroyImmediate, void (*)(Object*, bool));
    static void DestroyImmediate(Object* obj) { DestroyImmediate(obj, false); }
    static void DontDestroyOnLoad(Object* target);
    ORVEL_EXPOSE(DontDestroyOnLoad);

    static managed::Ref<managed::Array<Object>> FindObjectsOfType(System::Type* type);
    ORVEL_EXPOSE(FindObjectsOfType);
    // The first live object of the type, or null.
    static managed::Ref<Object> FindFirstObjectOfType(System::Type* type);
    ORVEL_EXPOSE(FindFirstObjectOfType);
    template <typename T>
    static managed::Ref<T> FindObjectOfType()
    {
        return managed::Cast<T>(FindFirstObjectOfType(managed::TypeOfClass<T>()));
    }
};
} // namespace OrvelEngine
