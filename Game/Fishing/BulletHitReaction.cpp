// The flinch of a fish hit by any seat's bullet: the animator leaves its swim state for the hit state, and fish
// from kind 6 up flash.
#include "Game/Fishing/Bullet.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishHeading.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Shell/HitFlash.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/GameObject.h"

using managed::Ref;

namespace
{
constexpr int32_t kFirstFlashingKind = 6;
}

void Bullet::PlayFishHitReaction(OrvelEngine::Transform* fishTransform)
{
    managed::NullCheck(fishTransform);
    Ref<OrvelEngine::Animator> animator = fishTransform->GetComponent<OrvelEngine::Animator>();
    if (animator == nullptr)
        return;
    const OrvelEngine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (!state.IsName(ORVEL_STR(TableNames::kFishSwimState)))
        return;
    Ref<Fish> fish = fishTransform->GetComponent<Fish>();
    if (fish == nullptr || !fish->HitReactionReady)
        return;
    animator->SetBool(ORVEL_STR(TableNames::kFishHitFlag), true);
    animator->SetBool(ORVEL_STR(TableNames::kFishSwimFlag), false);
    fish->StartCoroutine(fish->FishHitRoutine());
    const OrvelEngine::Vector3 at = fishTransform->get_position();
    const OrvelEngine::Vector3 angles = fishTransform->get_eulerAngles();
    MainRoadTrace::FishFlinches(fish->Id, fish->Kind, at.x, at.z, FishHeadingOnTable(fishTransform), angles.z);
    if (fish->Kind >= kFirstFlashingKind)
    {
        Ref<HitFlash> flash = fishTransform->GetComponent<HitFlash>();
        if (flash == nullptr)
            flash = fishTransform->get_gameObject()->AddComponent<HitFlash>();
        flash->Flash();
    }
}
