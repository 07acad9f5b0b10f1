#pragma once
// CoinFlyEffect: decides what a catch shows. Every caught fish becomes a burst of coins flying to the catcher's
// seat, a floating number with the amount won and, for fish that drop something, a plate flying to the part of the
// HUD it fills. The shown objects come from the reward pool and drive themselves (RewardEffects); nothing here
// tracks them.
#include <cstdint>
#include "Game/Data/MonoSingleton.h"
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Transform.h"

class Fish;
class GameState;

// The scene's one CoinFlyEffect is MonoSingleton<CoinFlyEffect>::Instance, null outside its scene.
class CoinFlyEffect : public MonoSingleton<CoinFlyEffect>
{
    ORVEL_CLASS(CoinFlyEffect)
public:
    // Coins of one burst: the length of CoinOrder and of the coin offsets.
    static constexpr int32_t kBurstSlots = 8;
    // Fish ids run from 0 to 9999 and wrap.
    static constexpr int32_t kFishIdCount = 10000;
    // Rewards lie in this part of the play area, so none is shown under the HUD's edges.
    static constexpr float kRewardHalfWidth = 45.34f;
    static constexpr float kRewardHalfDepth = 22.0f;

    ORVEL_DECLARE_FIELD(CoinPrefab, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(NumberPrefab, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(PlatePrefab, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(State, (.NotSerialized()), managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD_WITH(CoinOrder, (.NotSerialized()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD_WITH(HopHeights, (.NotSerialized()), managed::Ref<managed::Array<float>>);
    ORVEL_DECLARE_FIELD_WITH(FlightSpeeds, (.NotSerialized()), managed::Ref<managed::Array<float>>);
    ORVEL_DECLARE_FIELD_WITH(LocalSeat, (.NotSerialized()), uint8_t);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    // A kill message: voices by kill type, and a burst for every caught fish still on the table.
    ORVEL_DECLARE_METHOD(OnFishKilled, void(int32_t seat, uint8_t count, managed::Array<FishHit>* kills, int32_t bet, uint8_t extraCount, managed::Array<FishHit>* extra, int32_t amountA, int32_t amountB, bool withPlate));
    ORVEL_DECLARE_METHOD(BurstForFish, void(int32_t seat, Fish* fish, int32_t bet, int32_t amountA, int32_t amountB, bool withPlate));
    ORVEL_DECLARE_METHOD(BurstAtPoint, void(int32_t seat, int32_t amount, OrvelEngine::Vector3 point));
    ORVEL_DECLARE_STATIC_METHOD(ClampToPlayArea, OrvelEngine::Vector3(OrvelEngine::Vector3 point));
    // Fills the array with a random permutation of 0..length-1.
    ORVEL_DECLARE_STATIC_METHOD(ShuffleOrder, void(managed::Array<int32_t>* order));

private:
    void BurstIfPresent(int32_t fishId, int32_t seat, int32_t bet, int32_t amountA, int32_t amountB, bool withPlate);
    void BurstKind(int32_t kind, int32_t seat, int32_t bet, int32_t amountA, int32_t amountB, bool withPlate);
    void LaunchCoins(int32_t count, float scale, OrvelEngine::Vector3 base, int32_t seat, OrvelEngine::Vector3 target);
    void PopNumber(float scale, OrvelEngine::Vector3 position, int32_t amount, OrvelEngine::Vector3 target);
    void ShowPlate(Fish* fish, int32_t seat, int32_t amountA, int32_t amountB, OrvelEngine::Vector3 start,
                   OrvelEngine::Vector3 coinTarget);
    OrvelEngine::Vector3 CoinTarget(int32_t seat);
};
