#pragma once
// One flying coin of the reward panels: a one-second move along the path from the coin's place through the bend to
// the end, by the argument-hash tweening library, whose completion sends the named message with the coin to the
// panel's object.
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Toolkits/HashTween/HashTweenEasing.h"

namespace coinflight
{
void FlyCoin(OrvelEngine::GameObject* coin, OrvelEngine::Vector3 end, OrvelEngine::Vector3 via, OrvelEngine::GameObject* panel,
             const char* arrivedMessage, HashTweenKit::EaseType easing);
} // namespace coinflight
