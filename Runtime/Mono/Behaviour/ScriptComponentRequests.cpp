#include "Runtime/Mono/Behaviour/ScriptComponentRequests.h"

#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Mono/Behaviour/ComponentSearch.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Word.h"

namespace Orvel
{
namespace
{
ScriptingClassPtr ClassOf(ScriptingClassHandle handle)
{
    return static_cast<ScriptingClassPtr>(handle);
}

bool Refuse(std::string* error, const std::string& text)
{
    if (error != nullptr)
        *error = text;
    return false;
}

// Status texts; the asset's name is an argument, never the format.
bool RefuseForStatus(const MonoScript& script, std::string* error)
{
    const int32_t status = script.GetScriptType();
    const char* name = script.GetName();
    if (status == -3)
        return Refuse(error, Format("Can't add script behaviour %s. The scripts file name does not match the name of "
                                    "the class defined in the script!",
                                    name));
    if (script.IsEditorScript())
        return Refuse(error, Format("Can't add script behaviour %s because it is an editor script. To attach a script "
                                    "it needs to be outside the 'Editor' folder.",
                                    name));
    switch (status)
    {
    case -5:
        return Refuse(error, Format("Can't add script behaviour %s. The script can't be an interface!", name));
    case -4:
        return Refuse(error, Format("Can't add script behaviour %s. The script class can't be abstract!", name));
    case -1:
        return Refuse(error, Format("Script %s has not finished compilation yet. Please wait until compilation of "
                                    "the script has finished and try again.",
                                    name));
    case -6:
        return Refuse(error, Format("Can't add script behaviour %s. Generic MonoBehaviours are not supported!", name));
    default:
        return Refuse(error,
                      Format("Can't add script behaviour %s. The script needs to derive from MonoBehaviour!", name));
    }
}

// The class the script helper names for the script's type, none without a manager, a helper or a result.
ScriptingClassPtr CallTypeHelper(ScriptingMethodRef method, ScriptingClassPtr klass)
{
    if (!method || klass == nullptr)
        return nullptr;
    ScriptingInvocation invocation(method);
    invocation.Arguments().AddObject(reinterpret_cast<ScriptingObjectPtr>(ScriptingClassGetTypeObject(klass)));
    ScriptingObjectRef result = invocation.Invoke();
    return ScriptingClassFromTypeObject(result.Get());
}

ScriptingClassPtr GetScriptParentDisallowingMultiple(ScriptingClassPtr klass)
{
    ScriptingManager* manager = FindScriptingManager();
    if (manager == nullptr)
        return nullptr;
    return CallTypeHelper(manager->GetCommonClasses().getParentTypeDisallowingMultipleInclusion, klass);
}

ScriptingClassPtr PendingClass(const PendingComponentEntry& entry)
{
    if (entry.scriptClass != nullptr)
        return ClassOf(entry.scriptClass);
    ScriptingManager* manager = FindScriptingManager();
    return manager != nullptr ? manager->ClassIDToScriptingClass(entry.classID) : nullptr;
}
} // namespace

bool CheckScriptComponentRequest(GameObject& gameObject, ScriptingClassHandle scriptClass, std::string* error)
{
    ScriptingClassPtr klass = ClassOf(scriptClass);
    if (const MonoScript* script = klass != nullptr ? FindMonoScriptOfClass(klass) : nullptr)
        if (script->GetScriptType() != 0)
            return RefuseForStatus(*script, error);

    ScriptingClassPtr single = GetScriptParentDisallowingMultiple(klass);
    if (single == nullptr)
        return true;
    for (int32_t i = 0; i < gameObject.GetComponentCount(); i++)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentAtIndex(i));
        ScriptingClassPtr existing = behaviour != nullptr ? behaviour->GetClass() : nullptr;
        if (!ScriptingClassIsSubclassOf(existing, single))
            continue;
        if (existing == single)
            return Refuse(error, Format("Can't add '%s' to %s because a '%s' is already added to the game object!",
                                        klass->name.c_str(), gameObject.GetName(), existing->name.c_str()));
        return Refuse(error, Format("Can't add '%s' to %s because a '%s' is already added to the game object!\nA "
                                    "GameObject can only contain one '%s' component",
                                    klass->name.c_str(), gameObject.GetName(), existing->name.c_str(),
                                    single->name.c_str()));
    }
    return true;
}

int32_t GetScriptRequiredComponentCount(ScriptingClassHandle scriptClass)
{
    ScriptingArrayRef types = GetRequiredComponentTypes(ClassOf(scriptClass));
    return static_cast<int32_t>(ScriptingArrayLength(types.Get()));
}

bool ResolveScriptRequiredComponent(GameObject& gameObject, ScriptingClassHandle scriptClass, int32_t index,
                                    const PendingComponentEntry* pending, size_t pendingCount, int32_t& requiredClassID,
                                    ScriptingClassHandle& requiredScriptClass)
{
    // Asked again per entry: the helper's answer for a class does not change within one request.
    ScriptingArrayRef types = GetRequiredComponentTypes(ClassOf(scriptClass));
    if (index < 0 || static_cast<uint32_t>(index) >= ScriptingArrayLength(types.Get()))
        return false;
    ScriptingClassPtr required = ScriptingClassFromTypeObject(ScriptingArrayGetElementRef(types.Get(), index));
    if (required == nullptr)
        return false;
    for (size_t i = 0; i < pendingCount; i++)
        if (ScriptingClassIsSubclassOf(PendingClass(pending[i]), required))
            return false;
    if (FindFirstComponent(gameObject, required) != nullptr)
        return false;

    const int32_t engineClassID = Object::ClassIDOfName(required->name.c_str());
    if (StrICmp(required->namespaze, "OrvelEngine") == 0 && engineClassID >= 0 &&
        Object::IsDerivedFrom(engineClassID, Component::kClassID))
    {
        requiredClassID = engineClassID;
        requiredScriptClass = nullptr;
        return true;
    }
    const MonoScript* script = FindMonoScriptOfClass(required);
    if (script == nullptr || script->GetClass() == nullptr)
        return false;
    requiredClassID = MonoBehaviour::kClassID;
    requiredScriptClass = const_cast<void*>(static_cast<const void*>(script->GetClass()));
    return true;
}
} // namespace Orvel
