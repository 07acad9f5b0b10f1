#include "ScriptAPI/Object.h"

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(Object, System::Object, "OrvelEngine.dll", "OrvelEngine", "Object") {}

bool Object::CompareBaseObjects(Object* lhs, Object* rhs)
{
    // The same reference (two nulls among them) is equal without asking the engine: `if (obj)` on a null
    // reference needs no engine at all.
    if (lhs == rhs)
        return true;
    // Wrappers that hold their native pointers are alive, and two live ones are equal by instance ID: the
    // engine's answer read in place. Only a missing pointer needs the engine (its instance ID may still resolve).
    if (lhs != nullptr && lhs->nativePtr != nullptr)
    {
        if (rhs == nullptr)
            return false;
        if (rhs->nativePtr != nullptr)
            return lhs->instanceID == rhs->instanceID;
    }
    else if (lhs == nullptr && rhs->nativePtr != nullptr)
        return false;
    return ORVEL_ICALL(bool (*)(Object*, Object*),
                       "OrvelEngine.Object::CompareBaseObjectsInternal(OrvelEngine.Object,OrvelEngine.Object)")(lhs, rhs);
}

bool Object::Equals_Impl(System::Object* other)
{
    return CompareBaseObjects(this, managed::As<Object>(other));
}

Ref<System::String> Object::ToString_Impl()
{
    return ORVEL_ICALL(Ref<System::String> (*)(Object*), "OrvelEngine.Object::ToString()")(this);
}

Ref<System::String> Object::get_name()
{
    return ORVEL_ICALL(Ref<System::String> (*)(Object*), "OrvelEngine.Object::get_name()")(this);
}

void Object::set_name(System::String* value)
{
    ORVEL_ICALL(void (*)(Object*, System::String*), "OrvelEngine.Object::set_name(System.String)")(this, value);
}

void Object::set_hideFlags(int32_t value)
{
    ORVEL_ICALL(void (*)(Object*, int32_t), "OrvelEngine.Object::set_hideFlags(OrvelEngine.HideFlags)")(this, value);
}

Ref<Object> Object::Instantiate(Object* original)
{
    if (original == nullptr)
        managed::Raise(managed::New<System::ArgumentException>(ORVEL_STR("The Object you want to instantiate is null.")));
    return ORVEL_ICALL(Object* (*)(Object*), "OrvelEngine.Object::Internal_CloneSingle(OrvelEngine.Object)")(original);
}

Ref<Object> Object::Instantiate(Object* original, Vector3 position, Quaternion rotation)
{
    if (original == nullptr)
        managed::Raise(managed::New<System::ArgumentException>(ORVEL_STR("The Object you want to instantiate at a position is null.")));
    return ORVEL_ICALL(Object* (*)(Object*, Vector3*, Quaternion*),
                       "OrvelEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle(OrvelEngine.Object,"
                       "OrvelEngine.Vector3&,OrvelEngine.Quaternion&)")(original, &position, &rotation);
}

void Object::Destroy(Object* obj, float t)
{
    ORVEL_ICALL(void (*)(Object*, float), "OrvelEngine.Object::Destroy(OrvelEngine.Object,System.Single)")(obj, t);
}

void Object::DestroyImmediate(Object* obj, bool allowDestroyingAssets)
{
    ORVEL_ICALL(void (*)(Object*, bool),
                "OrvelEngine.Object::DestroyImmediate(OrvelEngine.Object,System.Boolean)")(obj, allowDestroyingAssets);
}

void Object::DontDestroyOnLoad(Object* target)
{
    ORVEL_ICALL(void (*)(Object*), "OrvelEngine.Object::DontDestroyOnLoad(OrvelEngine.Object)")(target);
}

Ref<managed::Array<Object>> Object::FindObjectsOfType(System::Type* type)
{
    Ref<System::Array> found =
        ORVEL_ICALL(Ref<System::Array> (*)(System::Type*), "OrvelEngine.Object::FindObjectsOfType(System.Type)")(type);
    return managed::Cast<managed::Array<Object>>(found);
}

Ref<Object> Object::FindFirstObjectOfType(System::Type* type)
{
    Ref<managed::Array<Object>> objects = FindObjectsOfType(type);
    managed::Array<Object>& all = *objects;  // a null array raises NullReferenceException
    return all.m_Length > 0 ? all[0] : nullptr;
}
} // namespace OrvelEngine
