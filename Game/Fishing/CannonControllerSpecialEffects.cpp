// The blasts of special shots: the online table's item blast with its shake, sound and reward pop-up, the practice
// table's special-gun explosion and beams; and two small seat helpers the scene's events reach by name.
#include "Game/Fishing/CannonController.h"
#include "Game/Fishing/CannonControllerAlt.h"

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Fishing/CannonControllerShots.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/RewardEffectsTweens.h"
#include "Game/Fishing/RoomSceneController.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Shell/BeamEffect.h"
#include "Game/Shell/Panel61.h"
#include "Game/Shell/ScreenShaker.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/ParticleSystem.h"
#include "Toolkits/HashTween/HashTweenTexts.h"
#include "Toolkits/UI/PexaTweenBase.h"

namespace
{
using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;

constexpr int32_t kBeamPrefab = 0;
constexpr int32_t kBeamHitPrefab = 1;
constexpr int32_t kBlastPrefab = 2;
constexpr int32_t kBlastSound = 24;
constexpr float kBlastSeconds = 1.5f;
constexpr int32_t kBeamGun = 21;
constexpr int32_t kExplosionGun = 22;
const Vector3 kSeatPanelPlace{-250.0f, -360.0f, 0.0f};
constexpr float kSeatPanelSeconds = 0.5f;

Ref<PoolKit::SpawnPool> SpecialPool(const char* name)
{
    Ref<PoolKit::SpawnPool> pool;
    PoolKit::PoolRegistry::get_Table()->TryGetValue(System::String::New(name).Borrow(), pool);
    return managed::NullCheck(pool.Get());
}

Ref<Transform> SpecialPrefab(CannonControllerAlt::Transforms* prefabs, int32_t index)
{
    if (prefabs == nullptr || index >= prefabs->get_Length())
        return nullptr;
    return (*prefabs)[index];
}

// A blast lying flat on the table at the point.
Ref<Transform> SpawnBlast(CannonControllerAlt::Transforms* prefabs, Vector3 at)
{
    Ref<Transform> prefab = SpecialPrefab(prefabs, kBlastPrefab);
    if (!OrvelEngine::Object::op_Implicit(prefab.Get()))
    {
        CannonShared::LogIgnored("The table has no blast prefab: the special shot shows no blast");
        return nullptr;
    }
    Ref<Transform> blast = SpecialPool(TableNames::kBulletPool)->Spawn(prefab);
    blast->set_eulerAngles(Vector3{90.0f, 0.0f, 0.0f});
    blast->set_position(at);
    return blast;
}

void ShakeScreen()
{
    if (Ref<ScreenShaker> shaker = ScreenShaker::get_Instance())
        shaker->set_Shaking(true);
}

void MoveSeatPanelOf(Transform* barrel)
{
    namespace keys = HashTweenTexts;
    if (!OrvelEngine::Object::op_Implicit(barrel) || !OrvelEngine::Object::op_Implicit(barrel->get_parent().Get()))
        return;
    HashTweenKit::HashTween::MoveTo(barrel->get_parent()->get_gameObject().Get(),
                                    RewardTweens::Args({{keys::kPosition, managed::Box(kSeatPanelPlace)},
                                                        {keys::kDuration, managed::Box(kSeatPanelSeconds)},
                                                        {keys::kEasing, managed::Box(HashTweenKit::EaseType::Linear)},
                                                        {keys::kUseLocal, managed::Box(true)}})
                                        .Get());
}

void HideTweenThatFinished()
{
    Ref<PexaTweenBase> finished = PexaTweenBase::current;
    if (!OrvelEngine::Object::op_Implicit(finished.Get()))
        return;
    finished->Rewind();
    finished->get_gameObject()->SetActive(false);
}
} // namespace

// Items 41 to 45 fired as scripted shots burst where the bullet ends; every seat's burst shows here.
void CannonControllerAlt::SpecialShotEffect(int32_t kind, int32_t seat, float x, float y, float z)
{
    if (!GameUtil::IsSpecialFishKind(kind))
        return;
    MainRoadTrace::ItemBlast(kind, seat, x, z);
    Ref<Transform> blast = SpawnBlast(SpecialEffectPrefabs, Vector3{x, y, z});
    if (blast != nullptr)
        StartCoroutine(SpecialEndRoutine(blast, seat, kBlastSeconds));
    ShakeScreen();
    if (Ref<SoundManager> sounds = SoundManager::Instance)
        sounds->PlayEffect(kBlastSound, 1.0f);
}

managed::Enumerator CannonControllerAlt::SpecialEndRoutine(Ref<Transform> blast, int32_t seat, float seconds)
{
    Ref<CannonControllerAlt> keep(this);
    co_yield managed::New<OrvelEngine::WaitForSeconds>(seconds);
    if (OrvelEngine::Object::op_Implicit(blast.Get()))
        SpecialPool(TableNames::kBulletPool)->Despawn(blast);
    if (seat == SeatIndex)
        Panel61::get_Instance()->Play();
}

void CannonControllerAlt::MoveSeatPanel(int32_t seat)
{
    if (CannonRules::IsSeat(seat))
        MoveSeatPanelOf((*Barrels)[seat]);
}

void CannonControllerAlt::HideFinishedTween()
{
    HideTweenThatFinished();
}

// Gun 22 bursts where it lands; gun 21 shakes the screen and beams every fish on the table before its net bursts.
void CannonController::SpecialGunEffect(int32_t gunId, int32_t seat, float x, float y, float z)
{
    if (gunId != kBeamGun && gunId != kExplosionGun)
        return;
    const Vector3 at{x, y, z};
    float delay = kBlastSeconds;
    Ref<Transform> spawned;
    bool fromEffects = false;
    if (gunId == kExplosionGun)
    {
        spawned = SpawnBlast(SpecialEffectPrefabs, at);
    }
    else
    {
        ShakeScreen();
        Ref<Transform> beamPrefab = SpecialPrefab(SpecialEffectPrefabs, kBeamPrefab);
        Ref<Transform> hitPrefab = SpecialPrefab(SpecialEffectPrefabs, kBeamHitPrefab);
        Ref<FishManager> fishes = FishManager::Instance;
        if (OrvelEngine::Object::op_Implicit(beamPrefab.Get()) && OrvelEngine::Object::op_Implicit(fishes.Get()))
        {
            // Copied first: the beams must not see the map change under them.
            Ref<System::Collections::Generic::List<Fish>> targets = managed::New<System::Collections::Generic::List<Fish>>();
            for (auto entry : *fishes->get_Fish())
                targets->Add(entry.value);
            for (Ref<Fish> fish : *targets)
            {
                if (!OrvelEngine::Object::op_Implicit(fish.Get()))
                    continue;
                const Vector3 to = fish->get_transform()->get_position();
                if (!GameState::IsInPlayArea(to))
                    continue;
                Ref<Transform> beamObject = SpecialPool(BeamEffect::kBeamPoolName)->Spawn(beamPrefab);
                Ref<BeamEffect> beam = beamObject->GetComponent<BeamEffect>();
                if (beam == nullptr)
                    continue;
                beam->Fire(hitPrefab, at, to);
                delay = beam->Duration;
            }
        }
        Ref<Transform> netPrefab = SpecialPrefab(NetPrefabs, 0);
        if (OrvelEngine::Object::op_Implicit(netPrefab.Get()))
        {
            spawned = SpecialPool(BeamEffect::kEffectPoolName)->Spawn(netPrefab);
            spawned->set_position(at);
            fromEffects = true;
            if (Ref<OrvelEngine::ParticleSystem> particles = spawned->GetComponent<OrvelEngine::ParticleSystem>())
                particles->Play();
        }
    }
    StartCoroutine(SpecialEndRoutine(spawned, seat, delay, fromEffects));
}

managed::Enumerator CannonController::SpecialEndRoutine(Ref<Transform> spawned, int32_t seat, float seconds, bool fromEffects)
{
    Ref<CannonController> keep(this);
    co_yield managed::New<OrvelEngine::WaitForSeconds>(seconds);
    if (OrvelEngine::Object::op_Implicit(spawned.Get()))
        SpecialPool(fromEffects ? BeamEffect::kEffectPoolName : TableNames::kBulletPool)->Despawn(spawned);
    // The practice table keeps no special gun of its own to end: the taps it held back fire again.
    if (seat == SeatIndex)
        SpecialShotPending = false;
}

void CannonController::MoveSeatPanel(int32_t seat)
{
    if (CannonRules::IsSeat(seat))
        MoveSeatPanelOf((*Barrels)[seat]);
}

void CannonController::HideFinishedTween()
{
    HideTweenThatFinished();
}
