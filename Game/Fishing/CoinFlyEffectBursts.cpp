// The bursts of a catch: coins, the floating number and the plate, each taken from the reward pool, placed and
// handed its motion.
#include <algorithm>

#include "Game/Data/ConstantTables.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/CoinFlyEffect.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/RewardEffects.h"
#include "Game/Fishing/RoomSceneController.h"
#include "Game/Fishing/RewardNames.h"
#include "Game/Net/MainRoadTrace.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "Toolkits/Pools/PoolTable.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimator.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"

using managed::Ref;
using OrvelEngine::Quaternion;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;

namespace
{
constexpr int32_t kBurstOnlineScene = 1;
constexpr int32_t kBurstNoDrop = -1;
constexpr int32_t kBurstLastSkillDrop = 3;
constexpr int32_t kBurstGoldDrop = 4;
constexpr int32_t kBurstRewardBoxDrop = 14;
// HUD targets by kind: the reward box, a seat's gold, a skill button, the item panel's toggle.
constexpr int32_t kBurstHudRewardBox = 0;
constexpr int32_t kBurstHudSeat = 1;
constexpr int32_t kBurstHudSkill = 2;
constexpr int32_t kBurstHudItems = 3;

constexpr int32_t kBurstRandomBound = 9999;
constexpr float kBurstNumberShiftX = -1.5f;
constexpr float kBurstPlateScale = 3.0f;
constexpr float kBurstPointCoinScale = 0.9f;
constexpr int32_t kBurstPointCoinCount = 7;
constexpr float kBurstPointNumberScale = 3.0f;
// A point's burst is moved along the table camera's view ray to this distance in front of it.
constexpr float kBurstPointDepth = 30.0f;
constexpr float kBurstFlatX = 90.0f;
constexpr float kBurstTurnedY = 180.0f;
constexpr uint8_t kBurstFarSideSeat = 2;

const char kBurstBadKind[] = "CoinFlyEffect: no reward for a fish of kind ";

Ref<PoolKit::SpawnPool> CoinFlyRewardPool()
{
    return PoolKit::PoolRegistry::get_Table()->get_Item(ORVEL_STR(RewardNames::kRewardPool));
}

Ref<Transform> CoinFlyTake(Transform* prefab, float scale, Vector3 position, float turnY)
{
    Ref<Transform> shown = CoinFlyRewardPool()->Spawn(prefab);
    shown->set_localScale(Vector3(scale, scale, scale));
    shown->set_position(position);
    shown->set_rotation(Quaternion::Euler(kBurstFlatX, turnY, 0.0f));
    return shown;
}

float CoinFlyPick(managed::Array<float>* choices)
{
    return (*choices)[managed::Rem(OrvelEngine::Random::Range(0, kBurstRandomBound), choices->get_Length())];
}

// The amount a fish pays, wrapped in 32 bits as the device's arithmetic does.
int32_t CoinFlyWon(int32_t multiplier, int32_t bet)
{
    return static_cast<int32_t>(static_cast<uint32_t>(multiplier) * static_cast<uint32_t>(bet));
}
} // namespace

void CoinFlyEffect::BurstForFish(int32_t seat, Fish* fish, int32_t bet, int32_t amountA, int32_t amountB,
                                 bool withPlate)
{
    managed::NullCheck(fish);
    const int32_t kind = fish->get_Kind();
    Ref<managed::Array<int32_t>> counts = GameConstants::get_CoinCounts();
    if (kind < 0 || kind >= counts->get_Length())
    {
        OrvelEngine::Debug::LogError(
            String::Concat(String::New(kBurstBadKind).Borrow(), bcl::Int32ToString(kind).Borrow()).Get());
        ShuffleOrder(CoinOrder.Get());
        return;
    }
    const Vector3 at = fish->get_transform()->get_position();
    const Vector3 start(at.x, GameConstants::get_CoinFactorB(), at.z);
    const Vector3 target = CoinTarget(seat);
    const int32_t drop = fish->get_DropCode();
    // A special fish pays in its plate only.
    if (!GameUtil::IsSpecialFishKind(drop))
    {
        const Vector3 from = ClampToPlayArea(start);
        LaunchCoins((*counts)[kind], (*GameConstants::get_CoinFloatsA())[kind], from, seat, target);
        MainRoadTrace::CoinsBurst(seat, fish->get_Id(), from.x, from.z, target.x, target.z);
        ShuffleOrder(CoinOrder.Get());
        PopNumber((*GameConstants::get_CoinFloatsB())[kind], ClampToPlayArea(start + Vector3(kBurstNumberShiftX, 0.0f, 0.0f)),
                  CoinFlyWon(fish->get_Multiplier(), bet), target);
    }
    if (drop != kBurstNoDrop && withPlate)
        ShowPlate(fish, seat, amountA, amountB, start, target);
    ShuffleOrder(CoinOrder.Get());
}

void CoinFlyEffect::BurstAtPoint(int32_t seat, int32_t amount, Vector3 point)
{
    Ref<OrvelEngine::Camera> camera = managed::NullCheck(CannonControllerAlt::Instance.Get())->SceneCamera;
    const Vector3 onScreen = managed::NullCheck(camera.Get())->WorldToScreenPoint(point);
    const Vector3 inFront = camera->ScreenToWorldPoint(Vector3(onScreen.x, onScreen.y, kBurstPointDepth));
    const Vector3 target = managed::NullCheck(State->get_FishingScene().Get())->GetHudTargetPoint(kBurstHudSeat, seat);
    LaunchCoins(kBurstPointCoinCount, kBurstPointCoinScale, ClampToPlayArea(inFront), seat, target);
    PopNumber(kBurstPointNumberScale, target / 2.0f, amount, target);
}

void CoinFlyEffect::LaunchCoins(int32_t count, float scale, Vector3 base, int32_t seat, Vector3 target)
{
    Ref<managed::Array<Vector3>> offsets = GameConstants::get_CoinOffsets();
    // A burst has one place per slot: more coins than slots would have nowhere to sit.
    const int32_t shown = std::min({count, CoinOrder->get_Length(), offsets->get_Length()});
    for (int32_t i = 0; i < shown; ++i)
    {
        Ref<Transform> coin =
            CoinFlyTake(CoinPrefab.Get(), scale, base + (*offsets)[(*CoinOrder)[i]] * scale, 0.0f);
        Ref<Skrimkit::skrimSpriteAnimator> spin = coin->GetComponent<Skrimkit::skrimSpriteAnimator>();
        managed::NullCheck(spin.Get())->Play(ORVEL_STR(RewardNames::kCoinSpinClip));
        const float hop = CoinFlyPick(HopHeights.Get());
        const float speed = CoinFlyPick(FlightSpeeds.Get());
        managed::NullCheck(coin->GetComponent<RewardEffects>().Get())->FlyCoin(seat, target, hop, speed);
    }
}

void CoinFlyEffect::PopNumber(float scale, Vector3 position, int32_t amount, Vector3 target)
{
    Ref<Transform> number = CoinFlyTake(NumberPrefab.Get(), scale, position, 0.0f);
    Ref<String> text = String::Concat(ORVEL_STR(RewardNames::kNumberPrefix), bcl::Int32ToString(amount).Borrow());
    managed::NullCheck(number->GetComponent<Skrimkit::skrimTextMesh>().Get())->set_text(text.Get());
    managed::NullCheck(number->GetComponent<RewardEffects>().Get())->PopNumber(target);
}

void CoinFlyEffect::ShowPlate(Fish* fish, int32_t seat, int32_t amountA, int32_t amountB, Vector3 start,
                              Vector3 coinTarget)
{
    const int32_t code = fish->get_DropCode();
    int32_t amount = amountB;
    Vector3 target = coinTarget;
    if (code >= 0 && code <= kBurstLastSkillDrop)
    {
        amount = 1;
        target = managed::NullCheck(State->get_FishingScene().Get())->GetHudTargetPoint(kBurstHudSkill, code);
    }
    else if (code == kBurstGoldDrop)
        amount = amountA;
    else if (GameUtil::IsSpecialFishKind(code))
        target = managed::NullCheck(State->get_FishingScene().Get())->GetHudTargetPoint(kBurstHudItems, -1);
    else if (code == kBurstRewardBoxDrop)
        target = managed::NullCheck(State->get_FishingScene().Get())->GetHudTargetPoint(kBurstHudRewardBox, -1);
    // The far side's players see the table turned: their plates are turned with it.
    const float turnY = LocalSeat >= kBurstFarSideSeat ? kBurstTurnedY : 0.0f;
    Ref<Transform> plate = CoinFlyTake(PlatePrefab.Get(), kBurstPlateScale, ClampToPlayArea(start), turnY);
    managed::NullCheck(plate->GetComponent<RewardEffects>().Get())->ShowPlate(code, seat, amount, target);
}

Vector3 CoinFlyEffect::CoinTarget(int32_t seat)
{
    if (State->get_SceneState() == kBurstOnlineScene)
        return managed::NullCheck(State->get_FishingScene().Get())->GetHudTargetPoint(kBurstHudSeat, seat);
    return managed::NullCheck(RoomSceneController::Instance.Get())->GetHudTargetPoint(kBurstHudSeat, seat);
}
