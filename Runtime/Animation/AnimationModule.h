#pragma once
// The animation module: its classes register as one module entry, in one order, although the legacy Animation
// component and the Animator live in libraries above this one. Those two hand their class registration to the
// module through these slots (an empty slot is skipped: a program without that library lacks the class).
#include "Runtime/Objects/ModuleRegistry.h"

struct AnimationModuleSlots
{
    ModuleRegisterFunction registerAnimation = nullptr;  // class 111
    ModuleRegisterFunction registerAnimator = nullptr;   // class 95
};
AnimationModuleSlots& GetAnimationModuleSlots();

// Sets the module's entry: its class registration, then a binding registration that does nothing.
void RegisterModule_Animation();
// Registers the module's classes: Animation, AnimationClip, RuntimeAnimatorController, AnimatorController,
// Animator, Avatar, Motion, AnimatorOverrideController.
void RegisterAnimationModuleClasses();
