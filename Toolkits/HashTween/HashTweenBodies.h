#pragma once
// Rigid bodies as the kit reaches them: by class name, because programs without physics have no body
// class (the kit does not link the physics scripts).
#include "Platform/Managed/Ref.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"

namespace HashTweenKit::bodies
{
// The object's rigid body, or null.
managed::Ref<OrvelEngine::Component> BodyOf(OrvelEngine::GameObject* go);
// Moves or turns the body through the simulation; the call's exception reaches the caller.
void MoveBody(OrvelEngine::Component* body, OrvelEngine::Vector3 position);
void TurnBody(OrvelEngine::Component* body, OrvelEngine::Quaternion rotation);
} // namespace HashTweenKit::bodies
