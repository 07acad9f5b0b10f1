#pragma once
// The members the two cannon controllers share, written once over either class: both carry the same fields under
// the same names, and Self::kPractice selects the practice table's differences (no requests, no gold taken, every
// bullet gun 0's). Only the controllers' sources include this.
#include <string>

#include "Game/Data/ConfigRows.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Fishing/Bullet.h"
#include "Game/Fishing/CannonControllerRules.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Fishing/TableOrientation.h"
#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/Pools/PoolTable.h"
#include "Toolkits/Pools/SpawnPool.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/UICamera.h"

namespace CannonShared
{
using managed::Ref;
using OrvelEngine::Camera;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;

inline void LogIgnored(const std::string& what)
{
    OrvelEngine::Debug::LogError(String::New(what).Borrow());
}

template <class Self>
int32_t SeatGun(Self* self, int32_t seat)
{
    Ref<managed::Array<int32_t>> kinds = managed::NullCheck(self->Scene.Get())->get_SeatGunKinds();
    return (*kinds)[seat];
}

template <class Self>
int64_t ShownGold(Self* self)
{
    return managed::NullCheck(self->Scene.Get())->shownGold;
}

template <class Self>
float FireRate(Self* self)
{
    return CannonRules::ShotsPerSecond(self->State->get_SelectedGunId(), self->State->get_StateFlags());
}

template <class Self>
bool HasFlag(Self* self, int32_t flag)
{
    return (self->State->get_StateFlags() & flag) != 0;
}

template <class Self>
void RestartFireAnimation(Self* self, int32_t seat)
{
    Ref<String> name = CannonRules::FireAnimName(seat);
    self->StopCoroutine(name.Get());
    self->StartCoroutine(name.Get());
}

template <class Self>
void HideSpecialGunPart(Self* self, int32_t seat)
{
    Ref<GameObject> part;
    if (self->SpecialGunParts->TryGetValue(seat, part) && OrvelEngine::Object::op_Implicit(part.Get()))
        part->SetActive(false);
}

template <class Self>
void Wake(Self* self, uint8_t seat, int32_t minShotCost, int32_t shotCost)
{
    self->FrameCounter = 0;
    self->BulletToggle = false;
    self->SeatIndex = seat;
    self->MinShotCost = minShotCost;
    self->ShotCost = shotCost;
    TableOrientation::Flipped = seat >= 2;
}

inline Ref<Camera> FindCamera(const char* name)
{
    Ref<GameObject> holder = GameObject::Find(String::New(name).Borrow());
    return managed::NullCheck(holder.Get())->GetComponent<Camera>();
}

inline void TurnObject(const char* name, Vector3 euler)
{
    Ref<GameObject> holder = GameObject::Find(String::New(name).Borrow());
    Ref<Transform> turned = managed::NullCheck(holder.Get())->get_transform();
    turned->set_eulerAngles(euler);
}

// Finds the barrels and lock lines, turns the view for the far side's seats, and takes the play area's touches.
template <class Self>
void StartUp(Self* self, const char* seatCameraName)
{
    // Once only: the table controller may install seat guns before this controller's own Start.
    if (self->SeatCamera != nullptr)
        return;
    self->SceneCamera = FindCamera(TableNames::kSceneCamera);
    self->SeatCamera = FindCamera(seatCameraName);
    Ref<Transform> seats = self->SeatCamera->get_transform();
    for (int32_t seat = 0; seat < CannonRules::kSeatCount; ++seat)
    {
        const std::string path = TableNames::kCannonPrefix + std::to_string(seat) + TableNames::kBarrelSuffix;
        Ref<Transform> barrel = seats->Find(String::New(path).Borrow());
        managed::NullCheck(barrel.Get());
        (*self->Barrels)[seat] = barrel;
        Ref<Transform> line = barrel->Find(String::New(TableNames::kLockLine).Borrow());
        (*self->LockLines)[seat] = line != nullptr ? line->get_gameObject() : nullptr;
        (*self->LockedFishIds)[seat] = -1;
    }
    if (self->SeatIndex >= 2)
    {
        for (int32_t seat = 0; seat < 2; ++seat)
        {
            Ref<Transform> barrel = (*self->Barrels)[seat];
            (*self->Barrels)[seat] = (*self->Barrels)[seat + 2];
            (*self->Barrels)[seat + 2] = barrel;
            Ref<GameObject> line = (*self->LockLines)[seat];
            (*self->LockLines)[seat] = (*self->LockLines)[seat + 2];
            (*self->LockLines)[seat + 2] = line;
        }
        self->SceneCamera->get_transform()->set_eulerAngles(Vector3(90.0f, 180.0f, 0.0f));
        TurnObject(TableNames::kFlipTurnedA, Vector3(0.0f, 0.0f, 0.0f));
        TurnObject(TableNames::kFlipTurnedB, Vector3(0.0f, 180.0f, 0.0f));
    }
    Ref<GameObject> touchArea = GameObject::Find(String::New(TableNames::kTouchArea).Borrow());
    if (touchArea == nullptr)
    {
        LogIgnored(std::string("The table has no touch area \"") + TableNames::kTouchArea + "\": the cannon takes no touches");
        return;
    }
    self->BindTouches(touchArea.Get());
}

// The screen point of the barrel as the camera that delivered the touch sees it (the seat camera before any touch).
template <class Self>
float AimAngle(Self* self, int32_t seat, float sx, float sy)
{
    Ref<Camera> camera = UICamera::eventCamera;
    if (!OrvelEngine::Object::op_Implicit(camera.Get()))
        camera = self->SeatCamera;
    Ref<Transform> barrel = (*self->Barrels)[seat];
    managed::NullCheck(barrel.Get());
    const Vector3 p = managed::NullCheck(camera.Get())->WorldToScreenPoint(barrel->get_position());
    return CannonRules::AimAngleFrom(CannonRules::SameSide(seat, self->SeatIndex), p.x, p.y, sx, sy,
                                     barrel->get_localEulerAngles().z);
}

template <class Self>
void TurnBarrel(Self* self, int32_t seat, float sx, float sy)
{
    const float angle = self->AimAngle(seat, sx, sy);
    (*self->Barrels)[seat]->set_localEulerAngles(Vector3(0.0f, 0.0f, angle));
}

template <class Self>
void TurnLocalBarrelToTouch(Self* self)
{
    const OrvelEngine::Vector2 touch = UICamera::lastPointerPosition;
    TurnBarrel(self, self->SeatIndex, touch.x, touch.y);
}

template <class Self>
bool AimingByTouch(Self* self)
{
    return !self->LockActive && !HasFlag(self, CannonRules::kLockModeFlag);
}

template <class Self>
void StopHolding(Self* self)
{
    self->Pressing = false;
    self->HoldTime = 0.0f;
    self->HoldFireRunning = false;
    self->HoldFireStarted = false;
}

// The collider centre of a fish the fish manager still holds, on the screen; false for a fish that is gone.
template <class Self>
bool FishScreenPoint(Self* self, int32_t fishId, Vector3& point)
{
    Ref<FishManager> fishes = FishManager::Instance;
    if (!OrvelEngine::Object::op_Implicit(fishes.Get()))
        return false;
    Ref<Fish> fish;
    if (fishId < 0 || !fishes->get_Fish()->TryGetValue(fishId, fish) || !OrvelEngine::Object::op_Implicit(fish.Get()))
        return false;
    Ref<OrvelEngine::Collider> collider = fish->template GetComponentInChildren<OrvelEngine::Collider>();
    if (!OrvelEngine::Object::op_Implicit(collider.Get()))
        return false;
    point = self->SceneCamera->WorldToScreenPoint(collider->get_bounds().get_center());
    return true;
}

template <class Self>
void Step(Self* self)
{
    const float delta = OrvelEngine::Time::get_deltaTime();
    self->SinceLastShot += delta;
    if (self->Pressing)
    {
        if (HasFlag(self, CannonRules::kAutoFireFlag) || GameUtil::IsSpecialGun(self->State->get_SpecialGunId()))
        {
            StopHolding(self);
        }
        else
        {
            self->HoldTime += delta;
            if (self->HoldTime >= 1.0f / FireRate(self) && !self->HoldFireStarted)
            {
                self->HoldFireRunning = true;
                self->HoldFireStarted = true;
                self->StartCoroutine(self->HoldFireRoutine());
            }
            if (AimingByTouch(self))
            {
                const Vector3 touch = OrvelEngine::Input::get_mousePosition();
                TurnBarrel(self, self->SeatIndex, touch.x, touch.y);
            }
        }
    }
    self->FrameCounter = self->FrameCounter == 99999 ? 0 : self->FrameCounter + 1;
    for (int32_t seat = 0; seat < CannonRules::kSeatCount; ++seat)
    {
        Vector3 point;
        if (FishScreenPoint(self, (*self->LockedFishIds)[seat], point))
            TurnBarrel(self, seat, point.x, point.y);
    }
}

template <class Self>
void OnPress(Self* self)
{
    if (HasFlag(self, CannonRules::kAutoFireFlag))
        return;
    self->Pressing = true;
    if (AimingByTouch(self))
        TurnLocalBarrelToTouch(self);
}

template <class Self>
void OnDrag(Self* self)
{
    if (self->Pressing && AimingByTouch(self))
        TurnLocalBarrelToTouch(self);
}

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

inline Ref<PexaTweenAlpha> FlashOf(GameObject* model, const std::string& name)
{
    Ref<Transform> child = model->get_transform()->Find(String::New(name).Borrow());
    return child != nullptr ? child->GetComponent<PexaTweenAlpha>() : nullptr;
}

template <class Self>
void InstallFlashes(Self* self, int32_t seat, int32_t gunId, GameObject* model)
{
    static constexpr const char* kGunFlashes[] = {TableNames::kGunFlash0, TableNames::kGunFlash1,
                                                  TableNames::kGunFlash2, TableNames::kGunFlash3};
    static constexpr const char* kTripleFlashes[] = {TableNames::kTripleFlashLeft, TableNames::kTripleFlashMiddle,
                                                     TableNames::kTripleFlashRight};
    managed::Array<PexaTweenAlpha>& flashes = *self->MuzzleFlashes;
    const int32_t first = seat * CannonRules::kFlashesPerSeat;
    flashes[first + 1] = nullptr;
    flashes[first + 2] = nullptr;
    if (gunId >= 0 && gunId < CannonRules::kTripleGun)
    {
        flashes[first] = FlashOf(model, kGunFlashes[gunId]);
    }
    else if (gunId == CannonRules::kTripleGun)
    {
        for (int32_t i = 0; i < CannonRules::kTripleShots; ++i)
            flashes[first + i] = FlashOf(model, kTripleFlashes[i] + std::to_string(i));
    }
    else if (GameUtil::IsSpecialGun(gunId))
    {
        const char* partName = gunId == 21 ? TableNames::kSpecialGunPart21 : TableNames::kSpecialGunPart22;
        Ref<Transform> part = model->get_transform()->Find(String::New(partName).Borrow());
        self->SpecialGunParts->set_Item(seat, part != nullptr ? part->get_gameObject() : nullptr);
    }
}

// Installs the gun model of gunId on the seat: the seat's look, the model under the barrel, its animator and flashes.
template <class Self>
void SetSeatGun(Self* self, int32_t seat, int32_t gunId)
{
    if (!CannonRules::IsSeat(seat))
    {
        LogIgnored("A gun for seat " + std::to_string(seat) + " is ignored: the table has seats 0 to 3");
        return;
    }
    const int32_t modelIndex = GameUtil::IsSpecialGun(gunId) ? 0 : gunId;
    if (self->GunModelPrefabs == nullptr || modelIndex < 0 || modelIndex >= self->GunModelPrefabs->get_Length())
    {
        LogIgnored("Gun " + std::to_string(gunId) + " has no model: seat " + std::to_string(seat) + " keeps its gun");
        return;
    }
    if (self->SeatCamera == nullptr)
        self->Start();
    Ref<Transform> barrel = (*self->Barrels)[seat];
    managed::NullCheck(barrel.Get());
    Ref<Transform> mount = managed::NullCheck(self->Scene.Get())->SetSeatSpecialGun(seat, gunId);
    if (OrvelEngine::Object::op_Implicit(mount.Get()))
        barrel->set_parent(mount.Get());
    (*self->Scene->get_SeatGunKinds())[seat] = gunId;
    barrel->set_localEulerAngles(Vector3(0.0f, 0.0f, 0.0f));
    for (int32_t i = barrel->get_childCount() - 1; i >= 0; --i)
    {
        Ref<Transform> child = barrel->GetChild(i);
        if (!child->get_name()->EqualsUtf8(TableNames::kGunModel))
            continue;
        // Out from under the barrel at once: the destruction itself waits for the frame's end.
        child->set_parent(nullptr);
        OrvelEngine::Object::Destroy(child->get_gameObject().Get());
    }
    Ref<GameObject> model = self->InstantiateGunModel(gunId);
    managed::NullCheck(model.Get());
    model->set_name(String::New(TableNames::kGunModel).Borrow());
    (*self->GunAnimators)[seat] = model->template GetComponent<OrvelEngine::Animator>();
    InstallFlashes(self, seat, gunId, model.Get());
    Ref<Transform> placed = model->get_transform();
    placed->set_parent(barrel.Get());
    placed->set_localEulerAngles(Vector3(180.0f, 180.0f, 180.0f));
    model->set_layer(barrel->get_gameObject()->get_layer());
    Ref<GunRow> row = GameUtil::GetGunConfig(gunId);
    managed::NullCheck(row.Get());
    placed->set_localPosition(GameUtil::ParseVector3(row->seatTextA.Get(), u':'));
    placed->set_localScale(GameUtil::ParseVector3(row->seatTextB.Get(), u':'));
    if (GameUtil::IsSpecialGun(gunId) && seat == self->SeatIndex)
    {
        self->Scene->LockControls();
        self->SpecialTimerRunning = true;
        self->SpecialShotPending = false;
        self->StartCoroutine(String::New(TableNames::kSpecialGunTimer).Borrow());
    }
}

template <class Self>
Ref<GameObject> InstantiateGunModel(Self* self, int32_t gunId)
{
    const int32_t index = GameUtil::IsSpecialGun(gunId) ? 0 : gunId;
    Ref<GameObject> prefab = (*managed::NullCheck(self->GunModelPrefabs.Get()))[index];
    Ref<OrvelEngine::Object> made = OrvelEngine::Object::Instantiate(prefab.Get());
    return managed::As<GameObject>(made.Get());
}

template <class Self>
void PlayFireAnimation(Self* self, int32_t seat)
{
    const int32_t first = seat * CannonRules::kFlashesPerSeat;
    for (int32_t i = 0; i < CannonRules::kFlashesPerSeat; ++i)
    {
        Ref<PexaTweenAlpha> flash = (*self->MuzzleFlashes)[first + i];
        if (!OrvelEngine::Object::op_Implicit(flash.Get()))
            continue;
        flash->set_value(0.0f);
        PexaTweenAlpha::Begin(flash->get_gameObject().Get(), 0.1f, 1.0f);
    }
    self->StartCoroutine(self->FlashFadeRoutine(seat));
    Ref<OrvelEngine::Animator> animator = (*self->GunAnimators)[seat];
    if (!OrvelEngine::Object::op_Implicit(animator.Get()))
        return;
    animator->Play(OrvelEngine::Animator::StringToHash(String::New(TableNames::kFireState).Borrow()), 0, 0.0f);
    animator->Update(0.0f);
}

// Coroutines: each takes its controller as a Ref, since it lives across yields.
template <class Self>
managed::Enumerator FireAnimation(Ref<Self> self, int32_t seat)
{
    self->PlayFireAnimation(seat);
    Ref<OrvelEngine::Animator> animator = (*self->GunAnimators)[seat];
    while (OrvelEngine::Object::op_Implicit(animator.Get()) &&
           animator->GetCurrentAnimatorStateInfo(0).get_normalizedTime() < 1.0f)
        co_yield nullptr;
    if (OrvelEngine::Object::op_Implicit(animator.Get()))
        animator->Play(OrvelEngine::Animator::StringToHash(String::New(TableNames::kIdleState).Borrow()), 0, 0.0f);
}

template <class Self>
managed::Enumerator FlashFade(Ref<Self> self, int32_t seat)
{
    co_yield managed::New<OrvelEngine::WaitForSeconds>(0.1f);
    const int32_t first = seat * CannonRules::kFlashesPerSeat;
    for (int32_t i = 0; i < CannonRules::kFlashesPerSeat; ++i)
    {
        Ref<PexaTweenAlpha> flash = (*self->MuzzleFlashes)[first + i];
        if (OrvelEngine::Object::op_Implicit(flash.Get()))
            PexaTweenAlpha::Begin(flash->get_gameObject().Get(), 0.1f, 0.0f);
    }
}

template <class Self>
managed::Enumerator HoldFire(Ref<Self> self)
{
    self->Scene->PlayMenuTriggers();
    while (self->HoldFireRunning)
    {
        if (self->CanFire())
        {
            if (HasFlag(self.Get(), CannonRules::kLockModeFlag))
                self->FireAtLockedFish();
            else
                self->Fire();
        }
        co_yield managed::New<OrvelEngine::WaitForSeconds>(1.0f / FireRate(self.Get()));
    }
}

template <class Self>
managed::Enumerator SpecialGunTimer(Ref<Self> self)
{
    co_yield managed::New<OrvelEngine::WaitForSeconds>(30.0f);
    if (self->SpecialTimerRunning)
        self->Fire();
}

template <class Self>
void StartFireLoop(Self* self)
{
    if (self->LockActive || self->AutoFireRunning)
        return;
    self->AutoFireRunning = true;
    self->StartCoroutine(self->AutoFireRoutine());
}

template <class Self>
void ClearSeat(Self* self, int32_t seat)
{
    if (!CannonRules::IsSeat(seat))
    {
        LogIgnored("Clearing seat " + std::to_string(seat) + " is ignored: the table has seats 0 to 3");
        return;
    }
    (*self->LockedFishIds)[seat] = -1;
    self->StopCoroutine(CannonRules::FireAnimName(seat).Borrow());
}

template <class Self>
void Construct(Self* self)
{
    self->State = GameState::get_Instance();
    self->LockLines = Self::GameObjects::New(CannonRules::kSeatCount);
    self->Barrels = Self::Transforms::New(CannonRules::kSeatCount);
    self->GunAnimators = managed::Array<OrvelEngine::Animator>::New(CannonRules::kSeatCount);
    self->MuzzleFlashes = managed::Array<PexaTweenAlpha>::New(CannonRules::kSeatCount * CannonRules::kFlashesPerSeat);
    self->SpecialGunParts = managed::New<typename Self::SeatParts>();
    self->LockedFishIds = managed::Array<int32_t>::New(CannonRules::kSeatCount);
    for (int32_t seat = 0; seat < CannonRules::kSeatCount; ++seat)
        (*self->LockedFishIds)[seat] = -1;
    self->SinceLastShot = 1.0f;
}
} // namespace CannonShared

namespace CannonShared
{
// A tap on the play area: the online table opens the shop when the shown gold is short (a special gun always
// passes); the practice table does nothing then, and turns the barrel toward the touch before the rate test.
template <class Self>
void OnPlayAreaTap(Self* self)
{
    if (self->SpecialShotPending)
        return;
    self->Scene->PlayMenuTriggers();
    const int64_t shots = SeatGun(self, self->SeatIndex) == CannonRules::kTripleGun ? CannonRules::kTripleShots : 1;
    const bool covered = ShownGold(self) >= shots * self->ShotCost;
    if constexpr (Self::kPractice)
    {
        if (!covered)
            return;
    }
    else if (!covered && !GameUtil::IsSpecialGun(self->State->get_SpecialGunId()))
    {
        self->Scene->OpenShop();
        return;
    }
    if (HasFlag(self, CannonRules::kLockModeFlag))
    {
        self->LockFishAtTouch();
        return;
    }
    if (self->AutoFireRunning)
    {
        TurnLocalBarrelToTouch(self);
        return;
    }
    if constexpr (Self::kPractice)
        TurnLocalBarrelToTouch(self);
    if (self->SinceLastShot > 1.0f / FireRate(self))
        self->Fire();
}

} // namespace CannonShared
