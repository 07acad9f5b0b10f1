// The legacy Animation class at module start and end: the clips' did-modify callback, the animation manager
// on the player loop's hook, the state provider of the network view and the clips' event delivery.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/Legacy/AnimationEventDelivery.h"
#include "Runtime/Animation/Legacy/AnimationManager.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/Animation/Legacy/AnimationStateNetworkProvider.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"

namespace
{
void InitializeAnimationClass()
{
    AnimationClip::SetDidModifyClipCallback(&AnimationState::OnAnimationClipModified);
    AnimationManager::Create();
    CreateAnimationStateNetworkProvider();
    InstallAnimationEventDelivery();
    // Files written before the fields were renamed still read.
    RegisterFieldRename("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterFieldRename("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
}

void CleanupAnimationClass()
{
    AnimationClip::SetDidModifyClipCallback(nullptr);
    GetAnimationEventSlots().fire = nullptr;
    DestroyAnimationStateNetworkProvider();
    AnimationManager::Destroy();
}

void RegisterAnimationClasses()
{
    REGISTER_CLASS_CALLBACKS(Animation, &InitializeAnimationClass, nullptr, &CleanupAnimationClass);
}

// The animation module registers the class in its place among the module's classes.
const bool s_AnimationClassHandedToModule = (GetAnimationModuleSlots().registerAnimation = &RegisterAnimationClasses, true);
} // namespace
