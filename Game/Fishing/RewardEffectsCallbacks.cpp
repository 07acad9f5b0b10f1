// The stage ends of the reward motions, called back by the tween kit by method name.
#include "Game/Data/GameState.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/RewardEffects.h"
#include "Game/Fishing/RoomSceneController.h"
#include "Game/Fishing/RewardNames.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Net/MainRoadTrace.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Pools/PoolTable.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimator.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"

using managed::Ref;
using OrvelEngine::Transform;

namespace
{
constexpr int32_t kArrivalOnlineScene = 1;
constexpr int32_t kArrivalLastSkillCode = 3;
constexpr int32_t kArrivalRewardBoxCode = 14;
constexpr int32_t kArrivalSound = 14;

bool RewardIsLocalSeat(GameState* state, int32_t seat)
{
    Ref<SeatPlayer> mine = state->get_MySeat();
    return mine != nullptr && mine->get_SeatIndex() == seat;
}

void RewardSetChildrenShown(Transform* parent, bool shown)
{
    const int32_t count = parent->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        parent->GetChild(i)->get_gameObject()->SetActive(shown);
}
} // namespace

void RewardEffects::ReturnToPool()
{
    Ref<PoolKit::SpawnPool> pool = PoolKit::PoolRegistry::get_Table()->get_Item(ORVEL_STR(RewardNames::kRewardPool));
    pool->Despawn(get_transform().Get());
}

void RewardEffects::OnCoinLanded()
{
    managed::NullCheck(GetComponent<Skrimkit::skrimSpriteAnimator>().Get())->Stop();
    managed::NullCheck(GetComponent<Skrimkit::skrimBaseSprite>().Get())->SetSprite(ORVEL_STR(RewardNames::kCoinLandedSprite));
}

void RewardEffects::OnCoinArrived(int32_t seat)
{
    Ref<RewardEffects> keep(this);
    get_gameObject()->SetActive(false);
    Ref<GameState> state = GameState::get_Instance();
    // Online only the local player's coins roll the counter; on the practice table every coin is the player's.
    if (state->get_SceneState() == kArrivalOnlineScene)
    {
        if (RewardIsLocalSeat(state.Get(), seat))
        {
            managed::NullCheck(state->get_FishingScene().Get())->SetGoldRolling(true);
            MainRoadTrace::CoinsArrived(seat, state->get_MyPlayer()->get_Gold());  // what the counter rolls to
        }
    }
    else
        managed::NullCheck(RoomSceneController::Instance.Get())->SetGoldRolling(true);
    managed::NullCheck(GetComponent<Skrimkit::skrimBaseSprite>().Get())->SetSprite(ORVEL_STR(RewardNames::kCoinResetSprite));
    ReturnToPool();
}

void RewardEffects::SetNumberAlpha(float alpha)
{
    Ref<Skrimkit::skrimTextMesh> text = GetComponent<Skrimkit::skrimTextMesh>();
    OrvelEngine::Color color = managed::NullCheck(text.Get())->get_color();
    color.a = alpha;
    text->set_color(color);
}

void RewardEffects::OnNumberFaded()
{
    Ref<RewardEffects> keep(this);
    SetNumberAlpha(1.0f);
    ReturnToPool();
}

void RewardEffects::HideChildren()
{
    RewardSetChildrenShown(get_transform().Get(), false);
}

void RewardEffects::OnPlateArrived(managed::Array<int32_t>* codeAndSeat)
{
    Ref<RewardEffects> keep(this);
    const int32_t code = (*managed::NullCheck(codeAndSeat))[0];
    const int32_t seat = (*codeAndSeat)[1];
    ReturnToPool();
    RewardSetChildrenShown(get_transform().Get(), true);
    Ref<GameState> state = GameState::get_Instance();
    if (code >= 0 && code <= kArrivalLastSkillCode)
        managed::NullCheck(state->get_FishingScene().Get())->RefreshSkillSlot(code);
    else if (code == kArrivalRewardBoxCode && RewardIsLocalSeat(state.Get(), seat))
        managed::NullCheck(state->get_FishingScene().Get())->FlashRewardBox();
    Ref<SoundManager> sounds = SoundManager::Instance;
    if (OrvelEngine::Object::op_Implicit(sounds.Get()))
        sounds->PlayEffect(kArrivalSound, 1.0f);
}
