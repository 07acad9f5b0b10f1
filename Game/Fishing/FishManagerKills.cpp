// The fish manager's kills (the server's kill lists and the practice table's hits) and the wave change.
#include <vector>

#include "Game/Data/GameState.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Net/PooledEffect.h"
#include "Game/Shell/ScreenShaker.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "Toolkits/Pools/PoolTable.h"

using managed::Ref;
using OrvelEngine::Vector3;

namespace
{
constexpr int32_t kKillsTrio = 24;
constexpr int32_t kKillsSameKind = 23;
constexpr int32_t kKillsAll = 22;
constexpr int32_t kKillsWithExtras = 21;
constexpr int32_t kKillsBigEffectFrom = 13;
constexpr float kKillsSmallEffectSeconds = 0.6f;
constexpr float kKillsBigEffectSeconds = 1.2f;
constexpr float kKillsHurrySpeed = 5.0f;

void KillsVoice(int32_t soundId)
{
    if (Ref<SoundManager> sounds = SoundManager::Instance)
        sounds->PlayVoice(soundId);
}

// A list count beyond its array is the sender's mistake: only what the array holds is read.
int32_t KillsListLength(managed::Array<FishHit>* list, uint8_t count)
{
    if (list == nullptr)
        return 0;
    return count < list->get_Length() ? count : list->get_Length();
}

// Not started yet: the mover has no path tween or holds it in its start delay.
bool KillsParked(Fish* one)
{
    Ref<WaypointKit::hoMove> mover = one->Mover;
    if (!OrvelEngine::Object::op_Implicit(mover.Get()))
        return true;
    Ref<HOTweenKit::Tweener> tween = mover->tween;
    return tween == nullptr || tween->get_isPaused();
}
} // namespace

void FishManager::ApplyHitResult(managed::Array<FishHit>* kills, uint8_t count, managed::Array<FishHit>* extra,
                                 uint8_t extraCount)
{
    HandlerCalls::Record("FishManager.ApplyHitResult");
    Ref<FishManager> keep(this);
    Ref<managed::Array<FishHit>> list(kills);
    Ref<managed::Array<FishHit>> extras(extra);
    const int32_t length = KillsListLength(list.Get(), count);
    for (int32_t i = 0; i < length; ++i)
    {
        Ref<FishHit> record = (*list)[i];
        Ref<Fish> hit;
        if (record == nullptr || !fish->TryGetValue(record->fishId, hit))
            continue;
        const int32_t killType = record->fishKind;
        PlayDeathEffect(killType, hit->get_transform()->get_localPosition());
        std::vector<int32_t> doomed;
        switch (killType)
        {
        case kKillsTrio:
            KillsVoice(29);
            for (int32_t k = 0; k < 3; ++k)
                doomed.push_back(StepFishId(record->fishId, k));
            break;
        case kKillsSameKind:
            KillsVoice(28);
            for (auto entry : *fish)
                if (Ref<Fish>(entry.value)->Kind == record->kind)
                    doomed.push_back(entry.key);
            break;
        case kKillsAll:
            KillsVoice(41);
            for (auto entry : *fish)
                doomed.push_back(entry.key);
            break;
        case kKillsWithExtras:
        {
            KillsVoice(40);
            doomed.push_back(record->fishId);
            const int32_t extraLength = KillsListLength(extras.Get(), extraCount);
            for (int32_t k = 0; k < extraLength; ++k)
                if (Ref<FishHit> other = (*extras)[k])
                    doomed.push_back(other->fishId);
            break;
        }
        default:
            if (Ref<SoundManager> sounds = SoundManager::Instance)
                sounds->PlayFishSound(hit->DeathClip.Get());
            doomed.push_back(record->fishId);
            break;
        }
        for (int32_t id : doomed)
            if (fish->ContainsKey(id))
                KillFish(id);
    }
}

void FishManager::PlayDeathEffect(int32_t killType, Vector3 position)
{
    int32_t slot;
    float seconds;
    if (killType == kKillsWithExtras)
    {
        slot = 0;
        seconds = kKillsSmallEffectSeconds;
    }
    else if (killType >= kKillsBigEffectFrom)
    {
        slot = 1;
        seconds = kKillsBigEffectSeconds;
    }
    else
    {
        return;
    }
    Ref<OrvelEngine::Transform> prefab;
    if (deathEffects != nullptr && slot < deathEffects->get_Length())
        prefab = (*deathEffects)[slot];
    Ref<PoolKit::SpawnPool> pool;
    if (!OrvelEngine::Object::op_Implicit(prefab.Get()) ||
        !PoolKit::PoolRegistry::get_Table()->TryGetValue(ORVEL_STR(TableNames::kNetPool), pool))
    {
        OrvelEngine::Debug::LogError(ORVEL_STR("FishManager: no death effect or no net pool; the kill goes on without it."));
        return;
    }
    Ref<OrvelEngine::Transform> effect = pool->Spawn(prefab.Get());
    effect->set_position(position);
    if (Ref<OrvelEngine::ParticleSystem> particles = effect->GetComponent<OrvelEngine::ParticleSystem>())
        particles->Play();
    if (Ref<PooledEffect> despawn = effect->GetComponent<PooledEffect>())
        despawn->StartCoroutine(despawn->CreateDespawnRoutine(seconds));
    // Off the play area the effect goes back to its pool at once (nobody sees it there).
    if (GameState::IsInPlayArea(position))
        MainRoadTrace::DeathEffectPlays(slot, position.x, position.z);
    if (Ref<ScreenShaker> shake = shaker)
        shake->set_Shaking(true);
}

void FishManager::KillFish(int32_t fishId)
{
    Ref<FishManager> keep(this);
    Ref<Fish> dying;
    if (!fish->TryGetValue(fishId, dying))
        return;
    dying->HideMarks();
    dying->Die();
    fish->Remove(fishId);
}

void FishManager::ClearForWave()
{
    HandlerCalls::Record("FishManager.ClearForWave");
    Ref<FishManager> keep(this);
    std::vector<int32_t> removed;
    for (auto entry : *fish)
    {
        Ref<Fish> one = entry.value;
        if (KillsParked(one.Get()))
        {
            if (Ref<WaypointKit::hoMove> mover = one->Mover; OrvelEngine::Object::op_Implicit(mover.Get()))
                mover->Stop();
            one->HideMarks();
            if (Ref<PoolKit::SpawnPool> pool = Fish::FishPool())
                pool->Despawn(one->get_transform().Get());
            removed.push_back(entry.key);
        }
        else
        {
            one->Mover->SetPathSpeed(kKillsHurrySpeed);
        }
    }
    for (int32_t id : removed)
        fish->Remove(id);
}
