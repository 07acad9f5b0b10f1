#include "Game/Fishing/CoinFlyEffect.h"

#include <algorithm>
#include <vector>

#include "Game/Data/GameState.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/SoundManager.h"
#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Random.h"

using managed::Ref;
using OrvelEngine::Vector3;

namespace
{
// Kill types of a kill record.
constexpr int32_t kCoinFlyKillChain = 21;
constexpr int32_t kCoinFlyKillTable = 22;
constexpr int32_t kCoinFlyKillKind = 23;
constexpr int32_t kCoinFlyKillTrio = 24;
// Types from this one on are big catches with a voice of their own.
constexpr int32_t kCoinFlyKillBigFrom = 13;

constexpr int32_t kCoinFlyVoiceKill = 21;
constexpr int32_t kCoinFlyVoiceBigKill = 22;
constexpr int32_t kCoinFlyVoiceTableKill = 17;
constexpr int32_t kCoinFlyVoiceChainKill = 16;

// Random integers are drawn from 0 to kCoinFlyRandomBound - 1 and reduced with a modulo.
constexpr int32_t kCoinFlyRandomBound = 9999;

// Hop distances and flight speeds a coin picks from (world units, world units per second).
constexpr float kCoinFlyHopHeights[CoinFlyEffect::kBurstSlots] = {3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.5f, 6.0f, 6.5f};
constexpr float kCoinFlyFlightSpeeds[CoinFlyEffect::kBurstSlots] = {40.0f, 45.0f, 50.0f, 55.0f, 60.0f, 65.0f, 70.0f, 75.0f};

// The entries a kill list really holds: a count past the array's end is the sender's error.
int32_t CoinFlyUsableCount(uint8_t count, managed::Array<FishHit>* records)
{
    const int32_t length = records != nullptr ? records->get_Length() : 0;
    return count < length ? count : length;
}

// A scene without its sound manager shows the catch silently.
void CoinFlyPlayVoice(int32_t soundId)
{
    Ref<SoundManager> sounds = SoundManager::Instance;
    if (OrvelEngine::Object::op_Implicit(sounds.Get()))
        sounds->PlayVoice(soundId);
}

FishManager::FishMap* CoinFlyFishMap()
{
    return managed::NullCheck(managed::NullCheck(FishManager::Instance.Get())->fish.Get());
}
} // namespace

ORVEL_DEFINE_CLASS(CoinFlyEffect, MonoSingleton<CoinFlyEffect>, "Assembly-CSharp.dll", "", "CoinFlyEffect")
{
}

void CoinFlyEffect::Ctor()
{
    State = GameState::get_Instance();
    CoinOrder = managed::Array<int32_t>::New(kBurstSlots);
    HopHeights = managed::Array<float>::New(kBurstSlots);
    FlightSpeeds = managed::Array<float>::New(kBurstSlots);
    for (int32_t i = 0; i < kBurstSlots; ++i)
    {
        (*CoinOrder)[i] = i;
        (*HopHeights)[i] = kCoinFlyHopHeights[i];
        (*FlightSpeeds)[i] = kCoinFlyFlightSpeeds[i];
    }
}

void CoinFlyEffect::Start()
{
    Instance = this;
    ShuffleOrder(CoinOrder.Get());
    // The practice table may start without a seat of the server's: the player sits at seat 0 there.
    Ref<SeatPlayer> mySeat = State->get_MySeat();
    LocalSeat = mySeat != nullptr ? mySeat->get_SeatIndex() : 0;
}

void CoinFlyEffect::OnFishKilled(int32_t seat, uint8_t count, managed::Array<FishHit>* kills, int32_t bet,
                                 uint8_t extraCount, managed::Array<FishHit>* extra, int32_t amountA, int32_t amountB,
                                 bool withPlate)
{
    HandlerCalls::Record("CoinFlyEffect.OnFishKilled");
    CoinFlyPlayVoice(kCoinFlyVoiceKill);
    const int32_t kept = CoinFlyUsableCount(count, kills);
    for (int32_t i = 0; i < kept; ++i)
    {
        Ref<FishHit> record = (*kills)[i];
        managed::NullCheck(record.Get());
        // The wire record's fishKind is the kill type; its kind is the fish's kind.
        switch (record->fishKind)
        {
        case kCoinFlyKillTrio:
            CoinFlyPlayVoice(kCoinFlyVoiceBigKill);
            for (int32_t j = -1; j <= 1; ++j)
            {
                // Ids wrap in 32 bits, then past 9999 to 0.
                const int32_t next = static_cast<int32_t>(static_cast<uint32_t>(record->fishId) +
                                                          static_cast<uint32_t>(j + 1));
                BurstIfPresent(managed::Rem(next, kFishIdCount), seat, bet, amountA, amountB, withPlate);
            }
            break;
        case kCoinFlyKillKind:
            CoinFlyPlayVoice(kCoinFlyVoiceBigKill);
            BurstKind(record->kind, seat, bet, amountA, amountB, withPlate);
            break;
        case kCoinFlyKillTable:
            for (auto entry : *CoinFlyFishMap())
                BurstForFish(seat, entry.value, bet, amountA, amountB, withPlate);
            CoinFlyPlayVoice(kCoinFlyVoiceTableKill);
            break;
        case kCoinFlyKillChain:
        {
            BurstIfPresent(record->fishId, seat, bet, amountA, amountB, withPlate);
            const int32_t extras = CoinFlyUsableCount(extraCount, extra);
            for (int32_t j = 0; j < extras; ++j)
            {
                Ref<FishHit> chained = (*extra)[j];
                BurstIfPresent(managed::NullCheck(chained.Get())->fishId, seat, bet, amountA, amountB, withPlate);
            }
            CoinFlyPlayVoice(kCoinFlyVoiceChainKill);
            break;
        }
        default:
            if (!CoinFlyFishMap()->ContainsKey(record->fishId))
                break;
            if (record->fishKind >= kCoinFlyKillBigFrom)
                CoinFlyPlayVoice(kCoinFlyVoiceBigKill);
            BurstIfPresent(record->fishId, seat, bet, amountA, amountB, withPlate);
            break;
        }
    }
}

void CoinFlyEffect::BurstIfPresent(int32_t fishId, int32_t seat, int32_t bet, int32_t amountA, int32_t amountB,
                                   bool withPlate)
{
    // A fish no longer in the map has already gone: nothing to show.
    Ref<Fish> fish;
    if (CoinFlyFishMap()->TryGetValue(fishId, fish))
        BurstForFish(seat, fish.Get(), bet, amountA, amountB, withPlate);
}

void CoinFlyEffect::BurstKind(int32_t kind, int32_t seat, int32_t bet, int32_t amountA, int32_t amountB,
                              bool withPlate)
{
    for (auto entry : *CoinFlyFishMap())
    {
        Ref<Fish> fish = entry.value;
        if (managed::NullCheck(fish.Get())->get_Kind() == kind)
            BurstForFish(seat, fish.Get(), bet, amountA, amountB, withPlate);
    }
}

Vector3 CoinFlyEffect::ClampToPlayArea(Vector3 point)
{
    if (point.x <= -kRewardHalfWidth)
        point.x = -kRewardHalfWidth;
    if (point.x >= kRewardHalfWidth)
        point.x = kRewardHalfWidth;
    if (point.z >= kRewardHalfDepth)
        point.z = kRewardHalfDepth;
    if (point.z <= -kRewardHalfDepth)
        point.z = -kRewardHalfDepth;
    return point;
}

void CoinFlyEffect::ShuffleOrder(managed::Array<int32_t>* order)
{
    const int32_t length = managed::NullCheck(order)->get_Length();
    if (length < 2)
        return;
    // Drawn without replacement: slot e of the shrinking range holds what the swap map says, or e itself; the
    // drawn slot then takes the range's last value. The map is an array (-1 for no entry), on the stack for a burst.
    int32_t onStack[kBurstSlots];
    std::vector<int32_t> onHeap;
    int32_t* swapped = onStack;
    if (length > kBurstSlots)
    {
        onHeap.resize(static_cast<size_t>(length));
        swapped = onHeap.data();
    }
    std::fill(swapped, swapped + length, -1);
    for (int32_t i = 0; i < length; ++i)
    {
        const int32_t remaining = length - i;
        const int32_t drawn = managed::Rem(OrvelEngine::Random::Range(0, kCoinFlyRandomBound), remaining);
        const int32_t last = remaining - 1;
        (*order)[i] = swapped[drawn] >= 0 ? swapped[drawn] : drawn;
        swapped[drawn] = swapped[last] >= 0 ? swapped[last] : last;
    }
}
