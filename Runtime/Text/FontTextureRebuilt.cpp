// The script side's texture-rebuilt notification of a dynamic font.
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Text/Font.h"

namespace
{
FontTextureRebuiltObserver g_Observer = nullptr;
}

void SetFontTextureRebuiltObserver(FontTextureRebuiltObserver observer) { g_Observer = observer; }

void Font::SendTextureRebuilt()
{
    if (g_Observer != nullptr)
        g_Observer(*this);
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
