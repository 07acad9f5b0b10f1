#include "Game/Fishing/Fish.h"

#include "Game/Data/GameState.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Fishing/Bullet.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/TableNames.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/YieldInstruction.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(Fish, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "Fish") {}

void Fish::Ctor()
{
    Alive = true;
    HitReactionReady = true;
    LockingBullets = managed::New<BulletList>();
}

managed::Ref<OrvelEngine::Transform> Fish::get_Body()
{
    if (body == nullptr || !OrvelEngine::Object::op_Implicit(this))
        body = get_transform();
    return body;
}

int32_t Fish::get_Id() { return Id; }
int32_t Fish::get_Multiplier() { return Multiplier; }
int32_t Fish::get_Kind() { return Kind; }
int32_t Fish::get_SpecialKind() { return SpecialKind; }
int32_t Fish::get_GroupId() { return GroupId; }
int32_t Fish::get_DropCode() { return DropCode; }
Ref<WaypointKit::hoMove> Fish::get_Mover() { return Mover; }
Ref<Fish::BulletList> Fish::get_LockingBullets() { return LockingBullets; }
bool Fish::get_HitReactionReady() { return HitReactionReady; }
bool Fish::get_Alive() { return Alive; }
void Fish::set_Alive(bool value) { Alive = value; }

namespace
{
constexpr int32_t kFishAutoLockFlag = 4;
constexpr int32_t kFishScenePractice = 4;
}

void Fish::ReleaseLocks()
{
    Ref<Fish> keep(this);
    for (Ref<Bullet> bullet : *LockingBullets)
        bullet->set_Locked(false);
    LockingBullets->Clear();

    Ref<GameState> state = GameState::get_Instance();
    if ((state->get_StateFlags() & kFishAutoLockFlag) == 0)
        return;
    // The practice table's controller picks its next target itself; its marking comes with that table.
    if (state->get_SceneState() == kFishScenePractice)
        return;
    Ref<CannonControllerAlt> cannon = CannonControllerAlt::Instance;
    Ref<FishingSceneController> scene = state->get_FishingScene();
    Ref<SeatPlayer> mine = state->get_MySeat();
    if (cannon == nullptr || scene == nullptr || mine == nullptr || cannon->LockedFishIds == nullptr)
        return;
    const int32_t localSeat = mine->get_SeatIndex();
    if (localSeat >= cannon->LockedFishIds->get_Length())
        return;
    const int32_t lockedId = (*cannon->LockedFishIds)[localSeat];
    if (lockedId == Id || lockedId == -1)
    {
        // As the scene's MarkTarget does: on its next frames the cannon locks the best other fish.
        scene->lockPending = true;
        scene->lockExcludeFishId = Id;
    }
}

void Fish::StartHitReaction()
{
    StartCoroutine(FishHitRoutine());
}

managed::Enumerator Fish::FishHitRoutine()
{
    Ref<OrvelEngine::Animator> animator = GetComponent<OrvelEngine::Animator>();
    if (animator == nullptr)
        co_return;
    while (animator->GetCurrentAnimatorStateInfo(0).IsName(ORVEL_STR(TableNames::kFishSwimState)))
        co_yield nullptr;
    if (!animator->GetCurrentAnimatorStateInfo(0).IsName(ORVEL_STR(TableNames::kFishHitState)))
        co_return;
    if (!animator->GetBool(ORVEL_STR(TableNames::kFishDeathFlag)))
        while (animator->GetCurrentAnimatorStateInfo(0).get_normalizedTime() < 1.0f)
            co_yield nullptr;
    animator->SetBool(ORVEL_STR(TableNames::kFishHitFlag), false);
    animator->SetBool(ORVEL_STR(TableNames::kFishSwimFlag), true);
    StartCoroutine(FishHitCooldownRoutine());
}

managed::Enumerator Fish::FishHitCooldownRoutine()
{
    HitReactionReady = false;
    co_yield managed::New<OrvelEngine::WaitForSeconds>(kHitCooldownSeconds);
    HitReactionReady = true;
}
