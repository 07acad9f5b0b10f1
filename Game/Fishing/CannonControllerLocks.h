#pragma once
// The cannon controllers' locks on fish, written once over either class: a tap that picks a fish along the camera's
// ray, the locked shot, the routine that keeps firing at the locked fish and releases it, and the next target. The
// online table tells the server of every lock and release; the practice table moves the marks itself.
#include <string>

#include "Game/Fishing/CannonControllerShots.h"
#include "Game/Fishing/FishColliderPart.h"
#include "Game/Net/GameRequest.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics/RaycastHit.h"

// The names CannonControllerAiming.h brings into the namespace serve here too.
namespace CannonShared
{
inline constexpr float kLockRayLength = 820.0f;
inline constexpr int32_t kAimLock = 0;
inline constexpr int32_t kAimRelease = 1;

template <class Self>
void SendAim(Self* self, int32_t fishId, int32_t flag)
{
    if constexpr (!Self::kPractice)
        GameRequest::get_Instance()->SendAim(self->State->get_MySeat()->get_TableId(), self->SeatIndex, fishId, flag);
}

template <class Self>
void TurnLocalBarrel(Self* self, const Vector3& point)
{
    TurnBarrel(self, self->SeatIndex, point.x, point.y);
}

template <class Self>
void LockFishAtTouch(Self* self)
{
    Ref<Camera> camera;
    if constexpr (Self::kPractice)
        camera = self->PickCamera;
    else
        camera = self->SceneCamera;
    managed::NullCheck(camera.Get());
    const OrvelEngine::Vector2 touch = UICamera::lastPointerPosition;
    const OrvelEngine::Ray ray = camera->ScreenPointToRay(Vector3(touch.x, touch.y, 0.0f));
    Ref<managed::Array<OrvelEngine::RaycastHit>> hits =
        OrvelEngine::Physics::RaycastAll(ray, kLockRayLength, camera->get_cullingMask());
    if (hits == nullptr || hits->get_Length() == 0)
    {
        self->FireAtLockedFish();
        return;
    }
    Ref<Fish> picked;
    Vector3 point(0.0f, 0.0f, 0.0f);
    for (int32_t i = 0; i < hits->get_Length() && picked == nullptr; ++i)
    {
        Ref<OrvelEngine::Collider> collider = (*hits)[i].get_collider();
        Ref<Fish> fish = FishColliderPart::FishOf(collider.Get());
        if (fish == nullptr || !Self::IsLockableKind(fish->Kind))
            continue;
        const Vector3 screen = self->SceneCamera->WorldToScreenPoint(collider->get_bounds().get_center());
        if (!self->State->IsInViewRect(screen))
            continue;
        picked = fish;
        point = screen;
    }
    if (picked == nullptr)
        return;
    const int32_t target = picked->Id;
    Ref<FishManager> fishes = FishManager::Instance;
    managed::NullCheck(fishes.Get());
    if (!self->LockActive)
    {
        fishes->SetLockLine(self->SeatIndex, target, false);
        (*self->LockedFishIds)[self->SeatIndex] = target;
        self->LockActive = true;
        TurnLocalBarrel(self, point);
        if constexpr (Self::kPractice)
            fishes->LockFish(self->SeatIndex, target, false);
        self->StartCoroutine(self->LockFireRoutine());
    }
    else
    {
        const int32_t old = (*self->LockedFishIds)[self->SeatIndex];
        (*self->LockedFishIds)[self->SeatIndex] = target;
        fishes->SetLockLine(self->SeatIndex, target, false);
        SendAim(self, old, kAimRelease);
        if constexpr (Self::kPractice)
        {
            fishes->LockFish(self->SeatIndex, old, true);
            fishes->LockFish(self->SeatIndex, target, false);
            self->GuideTargetSwitched();
        }
        TurnLocalBarrel(self, point);
    }
    SendAim(self, target, kAimLock);
}

template <class Self>
void FireAtLockedFish(Self* self)
{
    Vector3 point;
    if (!FishScreenPoint(self, (*self->LockedFishIds)[self->SeatIndex], point))
        return;
    const float angle = self->AimAngle(self->SeatIndex, point.x, point.y);
    if (self->SinceLastShot > 1.0f / FireRate(self))
        self->FireAt(true, angle);
}

// Runs for the whole of a local lock; its end releases the fish and gives automatic fire back.
template <class Self>
managed::Enumerator LockFire(Ref<Self> self)
{
    Ref<FishManager> fishes = FishManager::Instance;
    managed::NullCheck(fishes.Get());
    Ref<typename FishManager::FishMap> map = fishes->get_Fish();
    int32_t remembered = -1;
    while (HasFlag(self.Get(), CannonRules::kLockModeFlag))
    {
        if constexpr (Self::kPractice)
            self->GuideLockStep();
        self->LockFireRunning = true;
        remembered = (*self->LockedFishIds)[self->SeatIndex];
        if (!map->ContainsKey(remembered))
            break;
        Vector3 point;
        if (FishScreenPoint(self.Get(), remembered, point) && self->State->IsInViewRect(point))
        {
            if constexpr (Self::kPractice)
            {
                self->Scene->SetAutoFire(false);
            }
            else
            {
                const float angle = self->AimAngle(self->SeatIndex, point.x, point.y);
                if (HasFlag(self.Get(), CannonRules::kAutoFireFlag) && ShownGold(self.Get()) >= self->ShotCost)
                    self->FireAt(true, angle);
                else if (ShownGold(self.Get()) < self->ShotCost)
                    self->Scene->SetAutoFire(false);
            }
        }
        co_yield managed::New<OrvelEngine::WaitForSeconds>(1.0f / FireRate(self.Get()));
    }
    // A switch of target since the last step is not yet remembered: the fish locked now is the one to let go, or
    // the server and the marks would keep it locked.
    if ((*self->LockedFishIds)[self->SeatIndex] != -1)
        remembered = (*self->LockedFishIds)[self->SeatIndex];
    self->LockFireRunning = false;
    self->LockActive = false;
    if (HasFlag(self.Get(), CannonRules::kAutoFireFlag))
        self->StartFireLoop();
    SendAim(self.Get(), remembered, kAimRelease);
    // The seat lets go first: the fish manager keeps a mark that any seat still holds.
    const bool held = map->ContainsKey((*self->LockedFishIds)[self->SeatIndex]);
    (*self->LockedFishIds)[self->SeatIndex] = -1;
    if (held)
        fishes->LockFish(self->SeatIndex, remembered, true);
}

template <class Self>
bool LockNextFish(Self* self, int32_t currentFishId)
{
    Ref<FishManager> fishes = FishManager::Instance;
    if (!OrvelEngine::Object::op_Implicit(fishes.Get()))
        return false;
    Ref<Fish> fish = fishes->FindBestTarget(currentFishId);
    if (fish == nullptr)
        return false;
    Vector3 point;
    const bool seen = FishScreenPoint(self, fish->Id, point);
    self->LockActive = true;
    (*self->LockedFishIds)[self->SeatIndex] = fish->Id;
    fishes->SetLockLine(self->SeatIndex, fish->Id, false);
    if (seen)
        TurnLocalBarrel(self, point);
    if (!self->LockFireRunning)
        self->StartCoroutine(self->LockFireRoutine());
    if constexpr (Self::kPractice)
        fishes->LockFish(self->SeatIndex, fish->Id, false);
    else
        SendAim(self, fish->Id, kAimLock);
    return true;
}
} // namespace CannonShared
