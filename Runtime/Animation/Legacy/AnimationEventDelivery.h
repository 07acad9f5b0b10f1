#pragma once
// Delivery of an animation event to the script behaviours of a component's game object: each behaviour whose
// script has a method of the event's function name is called with the argument its parameter asks for.
#include "Runtime/Animation/AnimationClipCurves.h"

class AnimationState;

// The record behind a script AnimationEvent: the event and, for one the engine fires, the state firing it.
struct ScriptAnimationEventRecord
{
    AnimationEvent event;
    AnimationState* sender = nullptr;
};

// False when the game object is not active (nothing is called); true otherwise.
bool FireAnimationEvent(const AnimationEvent& event, AnimationState* state, Orvel::Component& component);
// Fills the clips' event slot (the Animator's events come through it).
void InstallAnimationEventDelivery();
