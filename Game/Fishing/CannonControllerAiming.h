#pragma once
// The cannon controllers' shared start and aiming, written once over either class: both carry the same fields under
// the same names, and Self::kPractice selects the practice table's differences. The first of the shared cannon
// headers (CannonControllerShots.h, CannonControllerSeatGuns.h, CannonControllerShared.h build on it); only the
// controllers' sources include them.
#include <string>

#include "Game/Data/ConfigRows.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Fishing/CannonControllerRules.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Fishing/TableOrientation.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Time.h"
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
} // namespace CannonShared
