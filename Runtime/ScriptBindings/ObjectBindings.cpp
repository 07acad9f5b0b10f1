// The native bodies behind the script-side Object: equality, cloning, destruction, the object search,
// names, hide flags and the description.
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/Behaviour/ScriptObjectDestruction.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Scene/Instantiate.h"
#include "Runtime/Scene/ObjectDescriptions.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
bool Object_CompareBaseObjectsInternal(ScriptingObjectPtr lhs, ScriptingObjectPtr rhs)
{
    return CompareBaseObjects(reinterpret_cast<ScriptingEngineObject*>(lhs), reinterpret_cast<ScriptingEngineObject*>(rhs));
}

ScriptingObjectPtr Object_Internal_CloneSingle(ScriptingObjectPtr source)
{
    return ScriptingWrapperFor(Orvel::Instantiate(*GetNativeObjectOrThrow(source)));
}

ScriptingObjectPtr Object_Internal_InstantiateSingle(ScriptingObjectPtr source, const Vector3f* position,
                                                     const Quaternionf* rotation)
{
    Object& original = *GetNativeObjectOrThrow(source);
    return ScriptingWrapperFor(Orvel::InstantiateAtAndFinish(original, *position, *rotation));
}

void Object_Destroy(ScriptingObjectPtr object, float delay)
{
    Orvel::DestroyObjectFromScripting(GetInstanceIDFromScriptingWrapper(object), delay);
}

void Object_DestroyImmediate(ScriptingObjectPtr object, bool /*allowDestroyingAssets*/)
{
    if (Object* native = ScriptingObjectToObject(object))
        DestroyObjectImmediateFromScripting(native);
}

ScriptingArrayRef Object_FindObjectsOfType(ScriptingSystemTypePtr type)
{
    return FindAllObjectsOfType(reinterpret_cast<ScriptingObjectPtr>(type), 1);
}

ScriptingStringRef Object_Get_Name(ScriptingObjectPtr self)
{
    return ScriptingStringNew(GetNativeObjectOrThrow(self)->GetName());
}

void Object_Set_Name(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    Object* object = GetNativeObjectOrThrow(self);
    object->SetName(ScriptingStringToCpp(value).c_str());
}

void Object_DontDestroyOnLoad(ScriptingObjectPtr target)
{
    if (Object* object = ScriptingObjectToObject(target))
        DontDestroyOnLoad(object);
}

void Object_Set_HideFlags(ScriptingObjectPtr self, int32_t flags)
{
    GetNativeObjectOrThrow(self)->SetHideFlags(static_cast<uint32_t>(flags));
}

ScriptingStringRef Object_ToString(ScriptingObjectPtr self)
{
    Object* object = ScriptingObjectToObject(self);
    if (object == nullptr)
        return nullptr;
    return ScriptingStringFromCpp(Orvel::GetObjectDescription(object));
}

void RegisterObjectBindings()
{
    RegisterInternalCall("OrvelEngine.Object::CompareBaseObjectsInternal", &Object_CompareBaseObjectsInternal);
    RegisterInternalCall("OrvelEngine.Object::Internal_CloneSingle", &Object_Internal_CloneSingle);
    RegisterInternalCall("OrvelEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle", &Object_Internal_InstantiateSingle);
    RegisterInternalCall("OrvelEngine.Object::Destroy", &Object_Destroy);
    RegisterInternalCall("OrvelEngine.Object::DestroyImmediate", &Object_DestroyImmediate);
    RegisterInternalCall("OrvelEngine.Object::FindObjectsOfType", &Object_FindObjectsOfType);
    RegisterInternalCall("OrvelEngine.Object::get_name", &Object_Get_Name);
    RegisterInternalCall("OrvelEngine.Object::set_name", &Object_Set_Name);
    RegisterInternalCall("OrvelEngine.Object::DontDestroyOnLoad", &Object_DontDestroyOnLoad);
    RegisterInternalCall("OrvelEngine.Object::set_hideFlags", &Object_Set_HideFlags);
    RegisterInternalCall("OrvelEngine.Object::ToString", &Object_ToString);
}

const bool s_ObjectBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterObjectBindings);
    return true;
}();
} // namespace
