// The bullet's hit test and its hit report: what lies under the bullet, the net and flinch of each fish hit,
// the splash and chain victims, one record per kind-24 group and the request or the practice table's local kill.
#include <cmath>

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Fishing/Bullet.h"
#include "Game/Fishing/CannonController.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/CoinFlyEffect.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishColliderPart.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/RoomSceneController.h"
#include "Game/Fishing/SceneHelpers.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Fishing/TutorialGuide.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Net/PooledEffect.h"
#include "Platform/Bcl/Collections/HashSet.h"
#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Physics/Physics.h"
#include "Toolkits/Pools/PoolTable.h"

using managed::Ref;
using OrvelEngine::Vector3;

namespace
{
constexpr int32_t kHitsSceneOnline = 1;
constexpr int32_t kHitsScenePractice = 4;
// The practice table pays each hit this bet.
constexpr int32_t kPracticeHitBet = 10;
constexpr int32_t kChainKind = 21;
constexpr int32_t kBombKind = 23;
constexpr int32_t kTrioKind = 24;
constexpr int32_t kWaveMultiplyEvent = 5;

// The fish a ray hit belongs to: its own behaviour, else the owner named by a collider part.
Ref<PoolKit::SpawnPool> BulletHitsNetPool()
{
    return PoolKit::PoolRegistry::get_Table()->get_Item(ORVEL_STR(TableNames::kNetPool));
}
} // namespace

void Bullet::CheckHit()
{
    Ref<Bullet> keep(this);  // a hit despawns the bullet
    const int32_t sceneState = gameState->get_SceneState();
    int32_t tableId = 0;
    uint8_t localSeat = 0;
    if (sceneState == kHitsSceneOnline)
    {
        Ref<SeatPlayer> mine = gameState->get_MySeat();
        tableId = mine->get_TableId();
        localSeat = mine->get_SeatIndex();
    }

    const Vector3 position = get_transform()->get_position();
    Ref<managed::Array<OrvelEngine::RaycastHit>> rayHits =
        OrvelEngine::Physics::RaycastAll(position, Vector3(0.0f, -1.0f, 0.0f), kRayLength);
    if (rayHits == nullptr || rayHits->get_Length() == 0)
        return;

    Ref<FishList> hits = managed::New<FishList>();
    const bool isLocal = seat == localSeat;
    // Unlocked bullets take the first entry only, in the engine's order; locked ones look for their fish.
    const int32_t examined = locked ? rayHits->get_Length() : 1;
    for (int32_t i = 0; i < examined; ++i)
    {
        const OrvelEngine::RaycastHit& rayHit = (*rayHits)[i];
        if (rayHit.get_point().y >= kRayOriginLimit)
            continue;
        Ref<Fish> target = FishColliderPart::FishOf(rayHit.get_collider());
        if (target == nullptr)
            continue;
        if (locked)
        {
            if (target->Id != lockFishId)
                continue;
            HitSingle(target.Get(), hits.Get(), isLocal);
            // The bullet is gone: a second collider of the same fish must not count it again.
            break;
        }
        if (hitLimit == 1)
            HitSingle(target.Get(), hits.Get(), isLocal);
        else
            HitMulti(target.Get(), hits.Get(), isLocal);
    }

    if (GameUtil::IsSpecialGun(gunId) || GameUtil::IsSpecialFishKind(gunId) || hits->get_Count() == 0)
        return;
    Ref<FishList> chain = managed::New<FishList>();
    CollectChainVictims(hits.Get(), chain.Get());
    DropRepeatedGroups(hits.Get(), chain.Get());
    ReportHits(hits.Get(), chain.Get(), tableId, localSeat);
}

void Bullet::HitSingle(Fish* target, FishList* hits, bool localSeat)
{
    SpawnNet(get_transform()->get_position());
    PlayFishHitReaction(target->get_transform().Get());
    if (localSeat)
    {
        Ref<SoundManager> sounds = SoundManager::Instance;
        if (sounds != nullptr)
            sounds->PlayHitSound();
        hits->Add(target);
        if (locked)
        {
            hitLimit = 1;
        }
        else
        {
            // The bullet and its gun stay put through the sweep: one box for every fish, read at the first one.
            bool boxRead = false;
            Vector3 centre;
            float range = 0.0f;
            for (auto entry : *fishManager->fish)
            {
                Ref<Fish> other = entry.value;
                if (other.Get() == target)
                    continue;
                if (!boxRead)
                {
                    range = SplashRange();
                    centre = get_transform()->get_position();
                    boxRead = true;
                }
                const Vector3 at = other->get_Body()->get_position();
                if (InSplashBox(centre, range, at.x, at.z))
                    hits->Add(other.Get());
            }
        }
    }
    ReturnToPool();
}

void Bullet::HitMulti(Fish* target, FishList* hits, bool localSeat)
{
    if (hitFishIds->ContainsKey(target->Id))
        return;
    SpawnNet(get_transform()->get_position());
    PlayFishHitReaction(target->get_transform().Get());
    hitFishIds->set_Item(target->Id, true);
    if (localSeat)
    {
        Ref<SoundManager> sounds = SoundManager::Instance;
        if (sounds != nullptr)
            sounds->PlayHitSound();
        if (hitFishIds->get_Count() <= hitLimit)
            hits->Add(target);
    }
    if (hitFishIds->get_Count() >= hitLimit)
        ReturnToPool();
}

void Bullet::ReportHits(FishList* hits, FishList* chain, int32_t tableId, uint8_t localSeat)
{
    const int32_t sceneState = gameState->get_SceneState();
    if (sceneState == kHitsSceneOnline)
    {
        Ref<managed::Array<FishHit>> hitRecords = BuildHitRecords(hits);
        Ref<managed::Array<FishHit>> chainRecords = BuildHitRecords(chain);
        const int32_t tag = (gameState->get_StateFlags() & 1) != 0 ? kReportTagFlagged : kReportTag;
        // Not retried: a lost connection restarts the session.
        GameRequest::get_Instance()->SendHitFish(tableId, localSeat, bulletId, static_cast<uint8_t>(hits->get_Count()),
                                                 hitRecords.Get(), tag, hitLimit, chainRecords.Get());
        MainRoadTrace::HitReported(bulletId, hitRecords->get_Length(),
                                   hitRecords->get_Length() > 0 ? (*hitRecords)[0]->fishId : -1);
    }
    else if (sceneState == kHitsScenePractice)
    {
        // The practice table settles the catch on the device: the first fish's coins fly to seat 0 at the practice
        // bet, the fish take their hits, and the seat's gold rises by the bet.
        Ref<CoinFlyEffect> coins = CoinFlyEffect::Instance;
        if (hits->get_Count() > 0 && coins != nullptr)
        {
            Ref<Fish> first = hits->get_Item(0);
            coins->BurstForFish(0, first, kPracticeHitBet, 0, 0, false);
        }
        Ref<managed::Array<FishHit>> hitRecords = BuildHitRecords(hits);
        Ref<managed::Array<FishHit>> noExtras = managed::Array<FishHit>::New(0);
        FishManager::Instance->ApplyHitResult(hitRecords.Get(), static_cast<uint8_t>(hits->get_Count()), noExtras.Get(), 0);
        if (Ref<RoomSceneController> room = RoomSceneController::Instance)
            room->UpdateSeatInfo(0, 0, managed::Box<int64_t>(kPracticeHitBet).Borrow());
        if (SceneHelpers::get_Instance()->get_StepIndex() >= SceneHelpers::kFeedbackStep)
        {
            Ref<TutorialGuide> guide = TutorialGuide::Instance;
            if (guide != nullptr)
                guide->OnTutorialHit();
        }
    }
}

void Bullet::SpawnNet(Vector3 position)
{
    if (GameUtil::IsSpecialFishKind(gunId))
        return;
    Ref<OrvelEngine::Transform> prefab = gameState->get_SceneState() == kHitsScenePractice
                                             ? CannonController::Instance->GetNetPrefab(gunId)
                                             : onlineCannon->GetNetPrefab(gunId);
    // A gun without a net prefab only misses its net: the hit still counts and is reported.
    if (prefab == nullptr)
        return;
    Ref<OrvelEngine::Transform> net = BulletHitsNetPool()->Spawn(prefab.Get());
    if (net == nullptr)
        return;
    net->set_position(position);
    Ref<OrvelEngine::ParticleSystem> particles = net->GetComponent<OrvelEngine::ParticleSystem>();
    if (particles != nullptr)
        particles->Play();
    Ref<PooledEffect> effect = net->GetComponent<PooledEffect>();
    if (effect != nullptr)
        effect->StartCoroutine(effect->CreateDespawnRoutine(kNetSeconds));
}

bool Bullet::IsInSplashRange(float x, float z)
{
    return InSplashBox(get_transform()->get_position(), SplashRange(), x, z);
}

float Bullet::SplashRange()
{
    return static_cast<float>(GameUtil::GetGunConfig(gunId)->hitRangeA);
}

bool Bullet::InSplashBox(const Vector3& centre, float range, float x, float z)
{
    return centre.x - range <= x && x <= centre.x + range && centre.z - range <= z && z <= centre.z + range;
}

void Bullet::CollectChainVictims(FishList* hits, FishList* chain)
{
    for (Ref<Fish> source : *managed::NullCheck(hits))
    {
        if (source->Kind != kChainKind)
            continue;
        const Vector3 from = source->get_transform()->get_position();
        for (auto entry : *fishManager->fish)
        {
            Ref<Fish> other = entry.value;
            Ref<OrvelEngine::Collider> body = other->GetComponent<OrvelEngine::Collider>();
            const Vector3 c = managed::NullCheck(body.Get())->get_bounds().get_center();
            if (other->Id != source->Id && IsInChainRange(c.x, c.z, from.x, from.z))
                chain->Add(other.Get());
        }
    }
}

bool Bullet::IsInChainRange(float x, float z, float cx, float cz)
{
    const float r = static_cast<float>(GameUtil::GetGunConfig(gunId)->hitRangeB);
    return cx - r < x && x < cx + r && cz - r < z && z < cz + r;
}

void Bullet::DropRepeatedGroups(FishList* hits, FishList* chain)
{
    Ref<System::Collections::Generic::HashSet<int32_t>> seen = managed::New<System::Collections::Generic::HashSet<int32_t>>();
    for (FishList* list : {hits, chain})
    {
        managed::NullCheck(list);
        int32_t i = 0;
        while (i < list->get_Count())
        {
            Ref<Fish> fish = list->get_Item(i);
            // Add is false for a group already seen: that fish goes, and the next one takes its place.
            if (fish->SpecialKind == kTrioKind && !seen->Add(fish->GroupId))
                list->RemoveAt(i);
            else
                ++i;
        }
    }
}

Ref<managed::Array<FishHit>> Bullet::BuildHitRecords(FishList* fishList)
{
    managed::NullCheck(fishList);
    Ref<managed::Array<FishHit>> records = managed::Array<FishHit>::New(fishList->get_Count());
    const bool multiplyBombs = gameState->get_RoomEventState() == kWaveMultiplyEvent;
    for (int32_t i = 0; i < fishList->get_Count(); ++i)
    {
        Ref<Fish> fish = fishList->get_Item(i);
        const bool special = fish->SpecialKind == kBombKind || fish->SpecialKind == kTrioKind;
        Ref<FishHit> record = managed::New<FishHit>();
        record->fishId = fish->SpecialKind == kTrioKind ? fish->GroupId : fish->Id;
        record->fishKind = special ? fish->SpecialKind : (fish->Kind & 0xFF);
        record->kind = fish->Kind & 0xFF;
        record->multiplier = fish->Multiplier;
        if (multiplyBombs && fish->SpecialKind == kBombKind)
        {
            int32_t sameKind = 0;
            for (auto entry : *fishManager->fish)
                if (entry.value->Kind == fish->Kind)
                    ++sameKind;
            record->multiplier = fish->Multiplier * sameKind;
        }
        record->dropCode = fish->DropCode;
        (*records)[i] = record;
    }
    return records;
}
