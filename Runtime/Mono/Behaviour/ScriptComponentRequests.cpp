#include "Runtime/Mono/Behaviour/ScriptComponentRequests.h"

#include <unordered_map>
#include <vector>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Runtime.h"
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

// The helper's answer for the script's type, with a false return for an exception (logged as always).
bool CallAttributeHelper(ScriptingMethodRef method, ScriptingClassPtr klass, ScriptingObjectRef& result)
{
    ScriptingInvocation invocation(method);
    invocation.Arguments().AddObject(reinterpret_cast<ScriptingObjectPtr>(ScriptingClassGetTypeObject(klass)));
    ScriptingObjectRef exception;
    result = invocation.Invoke(&exception);
    return !exception;
}

// The attribute helpers' answers for a class: its bases and attributes are fixed once it is registered, so
// each helper is asked once per class on the main thread, and again when the manager's helper is another
// one. An answer that came with an exception is not kept: the next request asks (and logs) again.
struct AttributeAnswers
{
    ScriptingMethodRef singleHelper;
    ScriptingClassPtr single = nullptr;
    ScriptingMethodRef requiredHelper;
    std::vector<ScriptingClassPtr> required;  // a null entry for a type that names no class
};

AttributeAnswers* CachedAnswers(ScriptingClassPtr klass)
{
    if (!managed::IsMainThread())
        return nullptr;
    // Never destroyed: class records live for the whole run, and it holds no script object.
    static auto* const answers = new std::unordered_map<ScriptingClassPtr, AttributeAnswers>();
    return &(*answers)[klass];
}

// The manager's helper of that kind, none without a manager or a class.
ScriptingMethodRef AttributeHelper(ScriptingClassPtr klass, ScriptingMethodRef CommonScriptingClasses::*kind)
{
    ScriptingManager* manager = FindScriptingManager();
    if (manager == nullptr || klass == nullptr)
        return ScriptingMethodRef();
    return manager->GetCommonClasses().*kind;
}

// The class the helper names for the script's type, none without a manager, a helper or a result.
ScriptingClassPtr GetScriptParentDisallowingMultiple(ScriptingClassPtr klass)
{
    const ScriptingMethodRef helper =
        AttributeHelper(klass, &CommonScriptingClasses::getParentTypeDisallowingMultipleInclusion);
    if (!helper)
        return nullptr;
    AttributeAnswers* cached = CachedAnswers(klass);
    if (cached != nullptr && cached->singleHelper == helper)
        return cached->single;
    ScriptingObjectRef result;
    const bool answered = CallAttributeHelper(helper, klass, result);
    ScriptingClassPtr single = ScriptingClassFromTypeObject(result.Get());
    if (cached != nullptr && answered)
    {
        cached->singleHelper = helper;
        cached->single = single;
    }
    return single;
}

// The classes the script's type requires, in the helper's order, none without a manager, a helper or an array.
std::vector<ScriptingClassPtr> AskRequiredClasses(ScriptingMethodRef helper, ScriptingClassPtr klass, bool& answered)
{
    std::vector<ScriptingClassPtr> required;
    ScriptingObjectRef result;
    answered = CallAttributeHelper(helper, klass, result);
    if (!result || !result->GetClass()->isArray)
        return required;
    ScriptingArrayPtr types = reinterpret_cast<ScriptingArrayPtr>(result.Get());
    const uint32_t count = ScriptingArrayLength(types);
    for (uint32_t i = 0; i < count; i++)
        required.push_back(ScriptingClassFromTypeObject(ScriptingArrayGetElementRef(types, static_cast<int32_t>(i))));
    return required;
}

const std::vector<ScriptingClassPtr>& GetScriptRequiredClasses(ScriptingClassPtr klass,
                                                               std::vector<ScriptingClassPtr>& uncached)
{
    uncached.clear();
    const ScriptingMethodRef helper = AttributeHelper(klass, &CommonScriptingClasses::getRequiredComponents);
    if (!helper)
        return uncached;
    AttributeAnswers* cached = CachedAnswers(klass);
    if (cached != nullptr && cached->requiredHelper == helper)
        return cached->required;
    bool answered = false;
    uncached = AskRequiredClasses(helper, klass, answered);
    if (cached == nullptr || !answered)
        return uncached;
    cached->requiredHelper = helper;
    cached->required = uncached;
    return cached->required;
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
    std::vector<ScriptingClassPtr> uncached;
    return static_cast<int32_t>(GetScriptRequiredClasses(ClassOf(scriptClass), uncached).size());
}

bool ResolveScriptRequiredComponent(GameObject& gameObject, ScriptingClassHandle scriptClass, int32_t index,
                                    const PendingComponentEntry* pending, size_t pendingCount, int32_t& requiredClassID,
                                    ScriptingClassHandle& requiredScriptClass)
{
    std::vector<ScriptingClassPtr> uncached;
    const std::vector<ScriptingClassPtr>& types = GetScriptRequiredClasses(ClassOf(scriptClass), uncached);
    if (index < 0 || static_cast<size_t>(index) >= types.size())
        return false;
    ScriptingClassPtr required = types[static_cast<size_t>(index)];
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
