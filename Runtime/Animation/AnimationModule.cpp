#include "Runtime/Animation/AnimationModule.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Torsade/ControllerConstant.h"
#include "Runtime/Animation/Torsade/GenericBindingNames.h"
#include "Runtime/Animation/HumanNames.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"

namespace
{
const bool s_AnimationModuleRegistered = (RegisterModule_Animation(), true);

void CleanupNothing() {}

// What the module sets up before any avatar or controller is read: the old names of stored constant fields and
// the humanoid name tables.
void InitializeAvatarClass()
{
    RegisterFieldRename("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    RegisterFieldRename("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
    RegisterFieldRename("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    RegisterFieldRename("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
    Torsade::RegisterStateConstantRenames();
    InitializeHumanNameTables();
    Torsade::InitGenericBindingNames();
}

void RegisterAnimationModuleBindings() {}
} // namespace

AnimationModuleSlots& GetAnimationModuleSlots()
{
    static AnimationModuleSlots s_Slots;
    return s_Slots;
}

void RegisterAnimationModuleClasses()
{
    const AnimationModuleSlots& slots = GetAnimationModuleSlots();
    if (slots.registerAnimation != nullptr)
        slots.registerAnimation();
    REGISTER_CLASS_CALLBACKS(AnimationClip, &AnimationClip::InitializeClass, nullptr, &CleanupNothing);
    REGISTER_CLASS_CALLBACKS(RuntimeAnimatorController, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AnimatorController, &AnimatorController::InitializeClass, nullptr, &CleanupNothing);
    if (slots.registerAnimator != nullptr)
        slots.registerAnimator();
    REGISTER_CLASS_CALLBACKS(Avatar, &InitializeAvatarClass, nullptr, &CleanupHumanNameTables);
    REGISTER_CLASS_CALLBACKS(Motion, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AnimatorOverrideController, &AnimatorOverrideController::InitializeClass, nullptr,
                             &CleanupNothing);
}

void RegisterModule_Animation()
{
    (void)s_AnimationModuleRegistered;
    SetBuiltinModuleCallbacks(kAnimationModule, &RegisterAnimationModuleClasses, &RegisterAnimationModuleBindings);
}
