#include "Runtime/Mono/Behaviour/ScriptableObjectCreation.h"

#include <string>

#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
MonoBehaviour* NewScriptableObject()
{
    // The factory path gives the object its run-time instance ID.
    Object* object = Object::CreateObjectByClassID(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    return static_cast<MonoBehaviour*>(object);
}

// Reset, the script's Reset outside play, then the after-load step (Awake and OnEnable of scriptable objects).
void ResetAfterCreate(MonoBehaviour& behaviour)
{
    behaviour.Reset();
    if (!IsScenePlaying() && behaviour.GetInstance() != nullptr)
        behaviour.InvokeByName("Reset");
    behaviour.FinishLoad(4);
}

void LogCreationError(const char* format, const char* className)
{
    const std::string text = Format(format, className);
    LogMessage(text.c_str(), 0, "", 0, LogModeError);
}
} // namespace

ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingObjectPtr systemType)
{
    ScriptingClassPtr klass = ScriptingClassFromTypeObject(systemType);
    if (klass == nullptr)
        return nullptr;
    MonoBehaviour* behaviour = NewScriptableObject();
    if (behaviour == nullptr)
        return nullptr;
    behaviour->SetScriptClass(klass);
    ResetAfterCreate(*behaviour);
    return behaviour->GetInstance();
}

ScriptingObjectPtr CreateScriptableObjectFromName(const char* className)
{
    const char* name = className != nullptr ? className : "";
    MonoScript* script = FindMonoScriptByClassName(name);
    if (script == nullptr)
    {
        LogCreationError("Instance of %s couldn't be created because there is no script with that name.", name);
        return nullptr;
    }
    if (script->GetScriptType() != kScriptTypeScriptableObject)
    {
        LogCreationError("Instance of %s couldn't be created. The the script class needs to derive from "
                         "ScriptableObject.",
                         name);
        return nullptr;
    }
    if (script->GetClass() == nullptr)
    {
        LogCreationError("Instance of %s couldn't be created. All script needs to successfully compile first!", name);
        return nullptr;
    }
    MonoBehaviour* behaviour = NewScriptableObject();
    if (behaviour == nullptr)
        return nullptr;
    behaviour->SetScript(script->GetInstanceID());
    ResetAfterCreate(*behaviour);
    return behaviour->GetInstance();
}

void CreateScriptableObjectForNew(ScriptingObjectPtr instance)
{
    if (instance == nullptr || GetInstanceIDFromScriptingWrapper(instance) != 0)
        return;
    ScriptingClassPtr klass = ScriptingObjectGetClass(instance);
    const char* nameSpace = ScriptingClassGetNamespace(klass);
    const char* name = ScriptingClassGetName(klass);
    const std::string text =
        Format("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new %s.",
               nameSpace, nameSpace[0] != '\0' ? "." : "", name, name);
    LogMessage(text.c_str(), 0, "", 0, LogModeWarning);
    MonoBehaviour* behaviour = NewScriptableObject();
    if (behaviour == nullptr)
        return;
    behaviour->SetScriptClass(klass, instance);
    ResetAfterCreate(*behaviour);
}
} // namespace Orvel
