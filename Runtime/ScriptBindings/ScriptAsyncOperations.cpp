#include "Runtime/ScriptBindings/ScriptAsyncOperations.h"

#include <vector>

#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Player/AsyncOperation.h"

AsyncOperation** ScriptAsyncOperationField(ScriptingObjectPtr object)
{
    std::vector<ScriptingFieldPtr> fields;
    for (ScriptingClassPtr klass = ScriptingObjectGetClass(object); klass != nullptr && fields.empty();
         klass = ScriptingClassGetParent(klass))
        ScriptingClassGetFields(klass, fields);
    if (fields.empty())
        return nullptr;
    return reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(object) + ScriptingFieldGetOffset(fields[0]));
}

ScriptingObjectRef NewScriptAsyncOperation(ScriptingClassPtr klass, AsyncOperation* operation)
{
    ScriptingObjectRef result = klass != nullptr ? NewScriptingObject(klass) : nullptr;
    AsyncOperation** field = result != nullptr ? ScriptAsyncOperationField(result.Get()) : nullptr;
    if (field == nullptr)
    {
        if (operation != nullptr)
            operation->Release();  // the work goes on; nobody can wait for it
        return nullptr;
    }
    *field = operation;
    return result;
}
