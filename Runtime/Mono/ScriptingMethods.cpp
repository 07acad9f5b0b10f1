// Method queries and invocation over the runtime's method records.
#include "Runtime/Mono/ScriptingMethods.h"

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Invoke.h"
#include "Platform/Managed/Threads.h"

void ScriptingClassGetMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodRef>& out)
{
    if (klass == nullptr)
        return;
    for (const managed::MethodRecord* method : klass->methods)
        out.emplace_back(method, 0);
}

ScriptingMethodPtr ScriptingClassFindMethod(ScriptingClassPtr klass, const char* name, int32_t paramCount,
                                            uint32_t searchFlags)
{
    if (klass == nullptr || name == nullptr)
        return nullptr;
    return klass->FindMethod(name, paramCount, searchFlags);
}

ScriptingMethodPtr ScriptingClassGetMethodFromName(ScriptingClassPtr klass, const char* name, int32_t paramCount)
{
    return ScriptingClassFindMethod(klass, name, paramCount, 0);
}

const char* ScriptingMethodGetName(ScriptingMethodPtr method)
{
    return method != nullptr ? method->name.c_str() : "";
}

ScriptingClassPtr ScriptingMethodGetClass(ScriptingMethodPtr method)
{
    return method != nullptr ? method->klass : nullptr;
}

int32_t ScriptingMethodGetParamCount(ScriptingMethodPtr method)
{
    return method != nullptr ? method->GetParamCount() : 0;
}

ScriptingTypePtr ScriptingMethodGetParamType(ScriptingMethodPtr method, int32_t index)
{
    if (method == nullptr || index < 0 || index >= method->GetParamCount())
        return nullptr;
    return method->parameters[static_cast<size_t>(index)];
}

ScriptingTypePtr ScriptingMethodGetReturnType(ScriptingMethodPtr method)
{
    return method != nullptr ? method->returnType : nullptr;
}

bool ScriptingMethodIsInstance(ScriptingMethodPtr method)
{
    return method != nullptr && method->IsInstance();
}

ScriptingMethodPtr ScriptingObjectGetVirtualMethod(ScriptingObjectPtr object, ScriptingMethodPtr method)
{
    return managed::GetVirtualMethod(object, method);
}

ScriptingObjectRef ScriptingInvokeMethod(ScriptingMethodPtr method, ScriptingObjectPtr target, void** arguments,
                                         ScriptingObjectRef* exception, uint32_t flags)
{
    const uint32_t runtimeFlags = (flags & kScriptingInvokeBoxedArguments) ? uint32_t(managed::kInvokeBoxedArguments) : 0u;
    return managed::InvokeMethod(method, target, arguments, exception, runtimeFlags);
}

ScriptingObjectRef ScriptingInvokeMethodRaw(ScriptingMethodPtr method, ScriptingObjectPtr target, void** arguments,
                                            ScriptingObjectRef* exception)
{
    return managed::InvokeMethod(method, target, arguments, exception, 0);
}

ScriptingDomainPtr ScriptingGetDomain()
{
    return managed::GetDomain();
}

ScriptingThreadPtr ScriptingThreadAttach(ScriptingDomainPtr domain)
{
    return managed::ThreadAttach(domain);
}

void ScriptingThreadDetach(ScriptingThreadPtr thread)
{
    managed::ThreadDetach(thread);
}
