#pragma once
// Delivery of the native-to-script messages to the scripts of named game objects, through the
// scripting bridge's send-message operation (registered by the bridge; until then every message
// reports that it found no receiver).
#include "Runtime/Mono/ScriptingTypes.h"

namespace Orvel
{
class GameObject;
}
class ScriptMessageQueue;

// Calls the method of that name with the string on every script of the game object that has one;
// true when at least one received it.
typedef bool (*ScriptSendMessageFunction)(Orvel::GameObject& gameObject, const char* methodName, ScriptingStringRef argument);
void SetScriptSendMessageFunction(ScriptSendMessageFunction function);
ScriptSendMessageFunction GetScriptSendMessageFunction();

void DispatchNativeMessages(ScriptMessageQueue& queue);
