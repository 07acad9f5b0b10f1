#pragma once
// Methods of the managed runtime as engine code finds and invokes them, and the attaching of
// native threads. Invocation catches every exception the script throws: it comes back through
// the exception out slot and the result is then null.
#include <cstdint>
#include <vector>

#include "Runtime/Mono/ScriptingTypes.h"

// Search flags of lookups by name; bits may be combined.
enum ScriptingMethodSearchFlags : uint32_t
{
    kScriptingInstanceMethodsOnly = 1,
    kScriptingStaticMethodsOnly = 2,
    kScriptingMethodsWithoutParameters = 4,
    kScriptingDontSearchBaseClasses = 8,
};

// Appends (method, 0) for each of the class's own methods, in declaration order.
void ScriptingClassGetMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodRef>& out);
// The first method of the name (byte comparison) with that parameter count (-1: any) that passes
// the search flags, in the class and then its bases unless flag 8 is set. Open generic methods
// never match. Null when none does.
ScriptingMethodPtr ScriptingClassFindMethod(ScriptingClassPtr klass, const char* name, int32_t paramCount,
                                            uint32_t searchFlags);
ScriptingMethodPtr ScriptingClassGetMethodFromName(ScriptingClassPtr klass, const char* name, int32_t paramCount);

inline ScriptingMethodPtr ScriptingMethodGetHandle(ScriptingMethodPtr method)
{
    return method;
}
const char* ScriptingMethodGetName(ScriptingMethodPtr method);
ScriptingClassPtr ScriptingMethodGetClass(ScriptingMethodPtr method);
int32_t ScriptingMethodGetParamCount(ScriptingMethodPtr method);
ScriptingTypePtr ScriptingMethodGetParamType(ScriptingMethodPtr method, int32_t index);  // null past the count
ScriptingTypePtr ScriptingMethodGetReturnType(ScriptingMethodPtr method);
bool ScriptingMethodIsInstance(ScriptingMethodPtr method);

// The method the object's class runs for a virtual or interface method (null when it has none).
ScriptingMethodPtr ScriptingObjectGetVirtualMethod(ScriptingObjectPtr object, ScriptingMethodPtr method);

enum ScriptingInvokeFlags : uint32_t
{
    kScriptingInvokeBoxedArguments = 1,  // the argument block holds objects (boxed values)
};
// With flag bit 0 the block holds objects; otherwise raw argument pointers (a value by the address
// of its storage, a reference by the object itself, an out or ref argument by the address of the
// caller's slot). The block holds the method's parameter count of entries.
ScriptingObjectRef ScriptingInvokeMethod(ScriptingMethodPtr method, ScriptingObjectPtr target, void** arguments,
                                         ScriptingObjectRef* exception, uint32_t flags);
ScriptingObjectRef ScriptingInvokeMethodRaw(ScriptingMethodPtr method, ScriptingObjectPtr target, void** arguments,
                                            ScriptingObjectRef* exception);

// The root domain (null before the runtime starts) and attaching native threads to it.
ScriptingDomainPtr ScriptingGetDomain();
ScriptingThreadPtr ScriptingThreadAttach(ScriptingDomainPtr domain);
void ScriptingThreadDetach(ScriptingThreadPtr thread);
