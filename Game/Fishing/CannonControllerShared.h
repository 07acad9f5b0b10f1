#pragma once
// The members the two cannon controllers share, written once over either class (see CannonControllerAiming.h): the
// touches, holding and automatic fire, the seat's clearing and the construction; with the shots and the seat guns.
#include "Game/Fishing/CannonControllerLocks.h"
#include "Game/Fishing/CannonControllerSeatGuns.h"
#include "Game/Fishing/CannonControllerShots.h"
#include "Toolkits/UI/PexaEventSink.h"

// The names CannonControllerAiming.h brings into the namespace serve here too.
namespace CannonShared
{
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
