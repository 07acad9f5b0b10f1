// The Animator class at module start and end: its native message handlers and the animator manager with
// its player-loop hooks, and the skinning entry of the animation module.
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Animator/AnimatorManager.h"
#include "Runtime/Animation/Animator/TorsadeAnimation.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Scene/MessageHandlerTable.h"

namespace
{
constexpr int32_t kIntParameter = 100000;
constexpr int32_t kObjectParameter = 2;
} // namespace

void Animator::InitializeClass()
{
    RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int32_t, MessageData& data) {
            static_cast<Animator*>(receiver)->TransformChanged(data.data.intValue);
        },
        kIntParameter);
    for (const MessageIdentifier* modified :
         {&kOnDidModifyAnimatorController, &kOnDidModifyMotion, &kOnDidModifyAvatar})
        RegisterMessageHandler(
            kClassID, *modified,
            [](Object* receiver, int32_t, MessageData&) { static_cast<Animator*>(receiver)->ClearEvaluationData(); },
            0);
    RegisterMessageHandler(
        kClassID, kOnDidAddComponent,
        [](Object* receiver, int32_t, MessageData& data)
        { static_cast<Animator*>(receiver)->OnRendererAdded(data.data.object); },
        kObjectParameter);
    AnimatorManager::Create();
    SetIAnimation(new TorsadeAnimation());
}

void Animator::CleanupClass()
{
    AnimatorManager::Destroy();
    delete static_cast<TorsadeAnimation*>(GetIAnimation());
    SetIAnimation(nullptr);
}

namespace
{
void RegisterAnimatorClasses()
{
    REGISTER_CLASS_CALLBACKS(Animator, &Animator::InitializeClass, nullptr, &Animator::CleanupClass);
}

// The animation module registers the class in its place among the module's classes.
const bool s_AnimatorClassHandedToModule = (GetAnimationModuleSlots().registerAnimator = &RegisterAnimatorClasses, true);
} // namespace
