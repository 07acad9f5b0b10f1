#pragma once
// Object.Destroy as scripts call it, and the behaviour look-up by instance ID the bindings use.
#include <cstdint>

namespace Orvel
{
class Behaviour;
class GameObject;

// Destroys the object after the delay (seconds) through the delayed calls, never inside the script's
// call. With no delay the behaviours go disabled at once (their OnDisable runs now): the behaviour
// itself, or those of a game object and of its direct children's game objects. Nothing happens for
// an instance ID that no longer resolves; outside play mode it is an error.
void DestroyObjectFromScripting(int32_t instanceID, float delay);
// Disables every behaviour on the game object and on the game objects of its direct children.
void DisableBehavioursOfGameObject(GameObject& gameObject);
// The behaviour with that instance ID (loaded when needed), or null when there is none or the
// object is not a behaviour.
Behaviour* ResolveBehaviour(int32_t instanceID);
} // namespace Orvel
