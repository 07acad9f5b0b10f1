#include "Runtime/ScriptBindings/ScriptAsyncOperations.h"

#include <vector>

#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Player/AsyncOperation.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

AsyncOperation** ScriptAsyncOperationField(ScriptingObjectPtr object)
{
    return reinterpret_cast<AsyncOperation**>(ScriptingRecordSlot(object));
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
