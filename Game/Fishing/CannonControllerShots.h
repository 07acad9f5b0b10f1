#pragma once
// The cannon controllers' shots, written once over either class: the fire rules, the bullets of a shot from the
// bullet pool at their muzzles, and the shots of other seats replayed.
#include <string>

#include "Game/Fishing/Bullet.h"
#include "Game/Fishing/CannonControllerAiming.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Net/PayloadRecords.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "Toolkits/Pools/PoolTable.h"
#include "Toolkits/Pools/SpawnPool.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"

// The names CannonControllerAiming.h brings into the namespace serve here too.
namespace CannonShared
{
template <class Self>
bool CanFire(Self* self)
{
    if constexpr (Self::kPractice)
        return true;
    const int64_t shots = self->State->get_SelectedGunId() == CannonRules::kTripleGun ? CannonRules::kTripleShots : 1;
    return ShownGold(self) >= shots * self->ShotCost;
}

template <class Self>
void Fire(Self* self)
{
    if (self->SpecialTimerRunning)
    {
        self->SpecialTimerRunning = false;
        self->SpecialShotPending = true;
        self->StopCoroutine(String::New(TableNames::kSpecialGunTimer).Borrow());
    }
    self->FireAt(false, (*self->Barrels)[self->SeatIndex]->get_localEulerAngles().z);
}

// The rules both tables share; the online table's request and gold come in between through `Self::SendShot`.
template <class Self>
bool FireAt(Self* self, bool locked, float angle)
{
    const int32_t seat = self->SeatIndex;
    const int32_t gun = SeatGun(self, seat);
    const bool special = GameUtil::IsSpecialGun(self->State->get_SpecialGunId());
    int32_t cost = 0;
    if (!special)
    {
        cost = CannonRules::ChooseShotCost(gun, self->ShotCost, self->MinShotCost, ShownGold(self),
                                           Self::kPractice ? CannonRules::kPracticeFallbackCost : 0);
        if (cost < 0)
            return false;
    }
    const int64_t total = static_cast<int64_t>(CannonRules::BulletsPerShot(gun)) * cost;
    if constexpr (!Self::kPractice)
    {
        if (managed::NullCheck(self->State->get_MyPlayer().Get())->get_Gold() < total)
            return false;
    }
    RestartFireAnimation(self, seat);
    self->SinceLastShot = 0.0f;
    if constexpr (!Self::kPractice)
        self->TakeGold(total);
    const int32_t id = self->NextBulletId;
    self->NextBulletId = CannonRules::NextBulletId(id);
    self->SpawnShot(seat, cost, locked, id, angle);
    if constexpr (!Self::kPractice)
        self->SendShot(id, special ? self->State->get_SpecialGunId() : -1, cost, locked, angle);
    HideSpecialGunPart(self, seat);
    Ref<SoundManager> sounds = SoundManager::Instance;
    if (OrvelEngine::Object::op_Implicit(sounds.Get()))
        sounds->PlayFireSound(gun);
    return true;
}

template <class Self>
void SpawnShot(Self* self, int32_t seat, int32_t cost, bool locked, int32_t bulletId, float angle)
{
    if (SeatGun(self, seat) != CannonRules::kTripleGun)
    {
        self->SpawnBullet(seat, cost, locked, bulletId, 1, -1, angle, -1.0f, -1.0f);
        return;
    }
    for (int32_t i = 0; i < CannonRules::kTripleShots; ++i)
        self->SpawnBullet(seat, cost, locked, CannonRules::ShotBulletId(bulletId, i), i, -1, angle + 10.0f - 10.0f * i,
                          -1.0f, -1.0f);
}

template <class Self>
Ref<Transform> PrefabOf(managed::Array<Transform>* prefabs, int32_t gunId)
{
    const int32_t index = GameUtil::IsSpecialGun(gunId) ? 0 : gunId;
    managed::NullCheck(prefabs);
    if (index < 0 || index >= prefabs->get_Length())
    {
        LogIgnored("No prefab for gun " + std::to_string(gunId));
        return nullptr;
    }
    return (*prefabs)[index];
}

inline Ref<PoolKit::SpawnPool> BulletPool()
{
    Ref<PoolKit::SpawnPool> pool;
    PoolKit::PoolRegistry::get_Table()->TryGetValue(String::New(TableNames::kBulletPool).Borrow(), pool);
    managed::NullCheck(pool.Get());
    return pool;
}

inline void ShowScriptedSprite(Transform* bullet, int32_t itemId)
{
    Ref<Transform> child = bullet->Find(String::New(TableNames::kScriptedBulletSprite).Borrow());
    if (child == nullptr)
        return;
    Ref<Skrimkit::skrimBaseSprite> sprite = child->GetComponent<Skrimkit::skrimBaseSprite>();
    if (OrvelEngine::Object::op_Implicit(sprite.Get()))
        sprite->SetSprite(String::New(TableNames::kScriptedSpritePrefix + std::to_string(itemId)).Borrow());
}

template <class Self>
void SpawnBullet(Self* self, int32_t seat, int32_t cost, bool locked, int32_t bulletId, int32_t muzzleIndex,
                 int32_t gunOverride, float angle, float speed, float blastDelay)
{
    Vector3 direction(0.0f, 0.0f, 1.0f);
    const int32_t seatGun = Self::kPractice ? 0 : SeatGun(self, seat);
    int32_t kind = seatGun;
    Ref<Transform> prefab;
    if (gunOverride != -1)
    {
        prefab = PrefabOf<Self>(self->BulletPrefabs.Get(), CannonRules::kScriptedBulletPrefab);
        kind = gunOverride;
    }
    else
    {
        prefab = self->GetBulletPrefab(kind);
    }
    if (prefab == nullptr)
        return;
    Ref<Transform> bullet = BulletPool()->Spawn(prefab.Get());
    managed::NullCheck(bullet.Get());
    if (gunOverride != -1)
        ShowScriptedSprite(bullet.Get(), gunOverride);
    bullet->set_localEulerAngles(Vector3(90.0f, 0.0f, angle));
    if (seat >= 2)
    {
        direction = Vector3(0.0f, 0.0f, -1.0f);
        bullet->set_localEulerAngles(Vector3(90.0f, 0.0f, angle + 180.0f));
    }
    direction = OrvelEngine::Quaternion::Euler(0.0f, -angle, 0.0f) * direction;
    bullet->set_position(self->MuzzlePoint(seat, muzzleIndex));
    if (!(speed > 0.0f))
        speed = static_cast<float>(managed::NullCheck(GameUtil::GetGunConfig(seatGun).Get())->bulletValue);
    Ref<Bullet> shot = bullet->GetComponent<Bullet>();
    const Vector3 unit = direction.get_normalized();
    managed::NullCheck(shot.Get())->Init(cost, static_cast<uint8_t>(seat), locked, (*self->LockedFishIds)[seat], kind,
                                         bulletId, unit.x, unit.y, unit.z, speed, blastDelay);
}

template <class Self>
Vector3 MuzzlePoint(Self* self, int32_t seat, int32_t muzzleIndex)
{
    const int32_t gun = SeatGun(self, seat);
    const int32_t distance = managed::NullCheck(GameUtil::GetGunConfig(gun).Get())->muzzleOffset;
    const Vector3 world = (*self->Barrels)[seat]->TransformPoint(CannonRules::MuzzleLocalPoint(distance, muzzleIndex));
    const Vector3 screen = self->SeatCamera->WorldToScreenPoint(world) + Vector3::get_forward() * 20.0f;
    return self->SceneCamera->ScreenToWorldPoint(screen);
}

// A shot another seat fired, as the server reports it: no sound, no gold, bullet ids -1.
template <class Self>
void ReplaySeatShot(Self* self, Message5* record)
{
    if (record == nullptr)
    {
        LogIgnored("A seat's shot without its record is ignored");
        return;
    }
    const int32_t seat = record->seat;
    if (!CannonRules::IsSeat(seat))
    {
        LogIgnored("A shot for seat " + std::to_string(seat) + " is ignored: the table has seats 0 to 3");
        return;
    }
    if (!OrvelEngine::Object::op_Implicit((*self->GunAnimators)[seat].Get()))
        return;
    const bool locked = record->value4 == 1;
    float angle = 0.0f;
    if (locked)
    {
        angle = (*self->Barrels)[seat]->get_localEulerAngles().z;
    }
    else
    {
        Ref<managed::Array<BulletData>> shots = record->bullets;
        if (shots == nullptr || record->bulletCount == 0 || shots->get_Length() == 0)
            return;
        angle = managed::NullCheck((*shots)[0].Get())->angle;
        (*self->Barrels)[seat]->set_localEulerAngles(Vector3(0.0f, 0.0f, angle));
    }
    self->SpawnShot(seat, record->value2, locked, -1, angle);
    RestartFireAnimation(self, seat);
    HideSpecialGunPart(self, seat);
}
} // namespace CannonShared
