#pragma once
// Script AsyncOperation objects (and those of classes derived from it) hold their native operation in
// their first instance field, and with it one reference to the operation.
#include "Runtime/Mono/ScriptingTypes.h"

class AsyncOperation;

// The address of that field; null when the class has no instance field.
AsyncOperation** ScriptAsyncOperationField(ScriptingObjectPtr object);
// A new object of the script class (no constructor runs) holding the operation; the caller's reference
// passes to it. Without such a class or field the reference is given back and the answer is null.
ScriptingObjectRef NewScriptAsyncOperation(ScriptingClassPtr klass, AsyncOperation* operation);
