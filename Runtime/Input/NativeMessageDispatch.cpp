#include "Runtime/Input/NativeMessageDispatch.h"

#include "Runtime/Input/ScriptMessageQueue.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

using namespace Orvel;

namespace
{
ScriptSendMessageFunction s_SendMessage = nullptr;

void Deliver(ScriptMessageQueue& queue, size_t index, void*)
{
    Transform* transform = GameObject::Find(queue.GetMessage(index).objectName.GetText());
    GameObject* gameObject = transform != nullptr ? transform->GetGameObjectPtr() : nullptr;
    if (gameObject == nullptr)
    {
        LogToConsole("SendMessage: object %s not found!\n", queue.GetMessage(index).objectName.GetText());
        return;
    }
    bool received = false;
    {
        const ScriptMessage& message = queue.GetMessage(index);
        // An empty argument is an empty managed string, never null.
        ScriptingStringRef argument = ScriptingStringNewLength(message.argument.GetText(), message.argument.GetLength());
        if (s_SendMessage != nullptr)
            received = s_SendMessage(*gameObject, message.methodName.GetText(), argument);
    }
    if (!received)
        LogToConsole("SendMessage: object %s does not have receiver for function %s!\n",
                     queue.GetMessage(index).objectName.GetText(), queue.GetMessage(index).methodName.GetText());
}
} // namespace

void SetScriptSendMessageFunction(ScriptSendMessageFunction function) { s_SendMessage = function; }
ScriptSendMessageFunction GetScriptSendMessageFunction() { return s_SendMessage; }

void DispatchNativeMessages(ScriptMessageQueue& queue) { queue.Drain(&Deliver, nullptr); }
