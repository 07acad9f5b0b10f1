// Invocations of managed methods from native code, and the log of script exceptions.
#include "Runtime/Mono/ScriptingInvocation.h"

#include <cstring>
#include <string>

#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/TypedCall.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingStackTrace.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Utilities/Log.h"

// ---- Arguments ----

ScriptingArguments::ScriptingArguments() : m_Count(0)
{
    memset(m_Primitives, 0, sizeof(m_Primitives));
    memset(m_Arguments, 0, sizeof(m_Arguments));
    memset(m_Kinds, 0, sizeof(m_Kinds));
}

bool ScriptingArguments::Reserve()
{
    if (m_Count < kMaxArgs)
        return true;
    // The block has room for ten arguments; an eleventh would overwrite the caller's stack.
    ErrorString("ScriptingArguments: more than 10 arguments; the argument is not passed");
    return false;
}

void ScriptingArguments::Append(ArgumentKind kind, void* pointer)
{
    m_Arguments[m_Count] = pointer;
    m_Kinds[m_Count++] = kind;
}

void ScriptingArguments::AddPrimitive(ArgumentKind kind, Primitive value)
{
    if (!Reserve())
        return;
    m_Primitives[m_Count] = value;
    Append(kind, &m_Primitives[m_Count]);
}

void ScriptingArguments::AddBoolean(bool value)
{
    Primitive slot{};
    slot.intValue = value ? 1 : 0;  // the slot holds 0 or 1
    AddPrimitive(kArgBoolean, slot);
}

void ScriptingArguments::AddInt(int32_t value)
{
    Primitive slot{};
    slot.intValue = value;
    AddPrimitive(kArgInt, slot);
}

void ScriptingArguments::AddFloat(float value)
{
    Primitive slot{};
    slot.floatValue = value;
    AddPrimitive(kArgFloat, slot);
}

void ScriptingArguments::AddString(const char* utf8)
{
    if (!Reserve())
        return;
    m_Strings[m_Count] = ScriptingStringNew(utf8);
    Append(kArgString, m_Strings[m_Count].Get());
}

void ScriptingArguments::AddObject(ScriptingObjectPtr object)
{
    if (Reserve())
        Append(kArgObject, object);
}

void ScriptingArguments::AddStruct(void* data)
{
    if (Reserve())
        Append(kArgStruct, data);
}

void ScriptingArguments::AddArray(ScriptingArrayPtr array)
{
    if (Reserve())
        Append(kArgArray, array);
}

bool ScriptingArguments::ArgumentCountMatches(ScriptingMethodPtr method) const
{
    return method != nullptr && m_Count == method->GetParamCount();
}

// ---- Invocations ----

ScriptingInvocationNoArgs::ScriptingInvocationNoArgs()
    : object(nullptr), objectInstanceIDContextForException(0), logException(true)
{
}

ScriptingInvocationNoArgs::ScriptingInvocationNoArgs(ScriptingMethodRef methodRef) : ScriptingInvocationNoArgs()
{
    method = methodRef;
}

ScriptingObjectRef ScriptingInvocationNoArgs::InvokeWith(void** arguments, ScriptingObjectRef* exceptionOut)
{
    ScriptingObjectRef local;
    ScriptingObjectRef* out = exceptionOut != nullptr ? exceptionOut : &local;
    *out = nullptr;
    ScriptingObjectRef keep(object);  // the target lives through the call even if it destroys itself
    ScriptingObjectRef result;
    // A method that takes and returns nothing goes through its typed entry (no argument block, no result).
    if (const managed::TypedMethod<void> typed(method.method); typed)
        typed.InvokeHeld(object, out);  // kept above
    else
        result = ScriptingInvokeMethod(method.method, object, arguments, out, 0);
    if (*out)
    {
        exception = *out;
        if (logException)
            LogScriptingException(exception, objectInstanceIDContextForException, "");
        return nullptr;
    }
    exception = nullptr;
    return result;
}

ScriptingObjectRef ScriptingInvocationNoArgs::Invoke(ScriptingObjectRef* exceptionOut)
{
    return InvokeWith(nullptr, exceptionOut);
}

ScriptingObjectRef ScriptingInvocationNoArgs::Invoke()
{
    ScriptingObjectRef ignored;
    return Invoke(&ignored);
}

ScriptingInvocation::ScriptingInvocation() = default;

ScriptingInvocation::ScriptingInvocation(ScriptingMethodRef methodRef) : ScriptingInvocationNoArgs(methodRef) {}

ScriptingInvocation::ScriptingInvocation(const char* assemblyName, const char* namespaze, const char* className,
                                         const char* methodName)
    : ScriptingInvocationNoArgs(FindMethodInClass(assemblyName, namespaze, className, methodName))
{
}

ScriptingInvocation::ScriptingInvocation(ScriptingClassPtr klass, const char* methodName)
    : ScriptingInvocationNoArgs(ScriptingClassGetMethodFromName(klass, methodName, -1))
{
}

ScriptingObjectRef ScriptingInvocation::Invoke(ScriptingObjectRef* exceptionOut)
{
    return InvokeWith(m_Arguments.GetArgumentPointers(), exceptionOut);
}

bool ScriptingInvocation::Check() const
{
    return ScriptingInvocationNoArgs::Check() && m_Arguments.ArgumentCountMatches(method.method);
}

ScriptingObjectRef ScriptingInvocation::InvokeChecked()
{
    if (!Check())
        return nullptr;
    return Invoke();
}

bool ScriptingInvocation::InvokeBool(ScriptingObjectRef* exceptionOut)
{
    ScriptingObjectRef result = Invoke(exceptionOut);
    if (exception || !result || result->GetClass() != managed::core::Boolean())
        return false;
    return *static_cast<const bool*>(managed::BoxPayload(result.Get()));
}

bool ScriptingInvocation::InvokeBool()
{
    ScriptingObjectRef ignored;
    return InvokeBool(&ignored);
}

void ScriptingInvocation::AdjustArgumentCount()
{
    if (method.method != nullptr)
        m_Arguments.LowerCount(method.method->GetParamCount());
}

// ---- The exception log ----

void LogScriptingException(ScriptingObjectPtr exception, int32_t instanceID, const char* prefix)
{
    ScriptingExceptionInfo info;
    ExtractStringFromException(exception, info);
    if (prefix != nullptr && prefix[0] != '\0')
        info.message.insert(0, prefix);
    const uint32_t mode = LogModeException | LogModeScriptError | LogModeLog;
    LogOutput(info.message.c_str(), info.strippedStackTrace.c_str(), info.stackTrace.c_str(), info.errorNumber,
              info.file.c_str(), info.line, mode, instanceID, 0);
}
