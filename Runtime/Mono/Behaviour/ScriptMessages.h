#pragma once
// Calls of script methods by name on game objects and behaviours, and the handler through which
// engine messages reach scripts.
#include <cstdint>

#include "Runtime/Mono/Behaviour/MonoBehaviour.h"

struct MessageData;

namespace Orvel
{
class GameObject;

// Calls the method of that name on every script of the active game object, in component order
// (disabled ones too); true when any had it. Stops when a call destroys the game object.
bool ScriptSendMessage(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);
// The same on the game object, then each child's subtree in child order.
bool ScriptBroadcastMessage(GameObject& root, const char* methodName, ScriptingObjectPtr argument);
// Invoke and InvokeRepeating: raises OrvelException for a repeat rate that is neither 0 nor above
// 0.00001. False when there is no delayed-call manager.
bool InvokeDelayed(MonoBehaviour& behaviour, const char* methodName, float time, float repeatRate);
// Cancels the behaviour's delayed calls by name, or all of them for null.
void CancelInvoke(MonoBehaviour& behaviour, const char* methodName);

// Class 114's handler of every engine message and its check.
void HandleScriptNotifyMessage(Object* receiver, int32_t messageIndex, MessageData& data);
bool CanHandleScriptNotifyMessage(Object* receiver, int32_t messageIndex, MessageData& data);
} // namespace Orvel
