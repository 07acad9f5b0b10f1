// The script side of animation field binding: which behaviour runs a script asset, its instance and class,
// a class's engine-object fields by name, and reading and storing such a field through the runtime's
// counted references (never a raw store of a wrapper).
#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/Behaviour/MonoBehaviourPropertyBinding.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/GameObject.h"

namespace Orvel
{
namespace
{
constexpr int32_t kClassTypeCode = 0x12;

Object* FindScriptBehaviour(GameObject& gameObject, Object& script)
{
    for (int32_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component != nullptr && component->IsDerivedFromClassID(MonoBehaviour::kClassID) &&
            static_cast<MonoBehaviour*>(component)->GetScriptInstanceID() == script.GetInstanceID())
            return component;
    }
    return nullptr;
}

void* GetScriptInstance(Object& behaviour)
{
    return static_cast<MonoBehaviour&>(behaviour).GetInstance();
}

const void* FieldBindingScriptClass(Object& behaviour)
{
    return static_cast<MonoBehaviour&>(behaviour).GetClass();
}

size_t GetInstanceSize(const void* scriptClass)
{
    return ScriptingClassGetInstanceSize(static_cast<ScriptingClassPtr>(scriptClass));
}

bool FindObjectField(const void* scriptClass, const char* name, int32_t& offset, int32_t& classID)
{
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(static_cast<ScriptingClassPtr>(scriptClass), name);
    if (field == nullptr)
        return false;
    ScriptingTypePtr type = ScriptingFieldGetType(field);
    if (type == nullptr || ScriptingTypeGetType(type) != kClassTypeCode)
        return false;
    ScriptingClassPtr fieldClass = ScriptingClassFromType(type);
    if (fieldClass == nullptr)
        return false;
    offset = ScriptingFieldGetOffset(field);
    classID = ScriptingClassToClassID(fieldClass);
    return true;
}

int32_t GetFieldObject(void* field)
{
    return GetInstanceIDFromScriptingWrapper(static_cast<ScriptingObjectRef*>(field)->Get());
}

bool SetFieldObject(void* field, int32_t instanceID, int32_t classID)
{
    Object* object = PPtrBase::Resolve(instanceID);
    ScriptingObjectPtr wrapper = nullptr;
    if (object != nullptr && object->IsDerivedFromClassID(classID))
        wrapper = object->IsDerivedFromClassID(MonoBehaviour::kClassID)
                      ? static_cast<MonoBehaviour*>(object)->GetInstance()
                      : GetOrCreateScriptWrapper(object);
    ScriptingObjectRef& slot = *static_cast<ScriptingObjectRef*>(field);
    const bool changed = slot.Get() != wrapper;
    slot = ScriptingObjectRef(wrapper);
    return changed;
}
} // namespace

void FillAnimationScriptBindingSlots()
{
    AnimationScriptBindingSlots& slots = GetAnimationScriptBindingSlots();
    slots.findScriptBehaviour = &FindScriptBehaviour;
    slots.getScriptInstance = &GetScriptInstance;
    slots.getScriptClass = &FieldBindingScriptClass;
    slots.getInstanceSize = &GetInstanceSize;
    slots.findObjectField = &FindObjectField;
    slots.getFieldObject = &GetFieldObject;
    slots.setFieldObject = &SetFieldObject;
}
} // namespace Orvel
