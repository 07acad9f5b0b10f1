// The script side's texture-rebuilt notification of a dynamic font.
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Text/Font.h"

void Font::SendTextureRebuilt()
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr)
        return;
    const ScriptingMethodRef method = manager->GetCommonClasses().fontInvokeTextureRebuilt;
    if (!method)
        return;
    ScriptingObjectPtr object = GetOrCreateScriptWrapper(this);
    if (object == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.Arguments().AddObject(object);
    invocation.objectInstanceIDContextForException = GetInstanceID();
    invocation.Invoke();
}
