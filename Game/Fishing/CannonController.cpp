#include "Game/Fishing/CannonController.h"

#include "Game/Fishing/CannonControllerShared.h"
#include "Game/Fishing/RoomSceneController.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(CannonController, MonoSingleton<CannonController>, "Assembly-CSharp.dll", "", "CannonController") {}

void CannonController::Ctor()
{
    PracticeBet = 10;
    SpareSettingA = 10000;
    SpareSettingB = 10000;
    StartSeatIndex = 0;
    StartMinShotCost = 5;
    StartShotCost = 10;
    CannonShared::Construct(this);
}

void CannonController::Awake()
{
    MonoSingleton<CannonController>::Awake();
    CannonShared::Wake(this, StartSeatIndex, StartMinShotCost, StartShotCost);
}

void CannonController::Start()
{
    Scene = RoomSceneController::Instance;
    CannonShared::StartUp(this, TableNames::kPracticeSeatCamera);
    PickCamera = CannonShared::FindCamera(TableNames::kPickCamera);
}

void CannonController::OnSeatFired(Message5* record)
{
    CannonShared::ReplaySeatShot(this, record);
}

// The practice table has no automatic fire: the routine ends at once.
managed::Enumerator CannonController::AutoFireRoutine()
{
    Pressing = false;
    AutoFireRunning = false;
    HoldTime = 0.0f;
    co_return;
}

void CannonController::SetSeatLock(int32_t seat, int32_t fishId, bool clear)
{
    if (!CannonRules::IsSeat(seat))
    {
        CannonShared::LogIgnored("A lock for seat " + std::to_string(seat) + " is ignored: the table has seats 0 to 3");
        return;
    }
    (*LockedFishIds)[seat] = clear ? -1 : fishId;
}

bool CannonController::IsLockableKind(int32_t kind)
{
    return static_cast<uint32_t>(kind) > 1 && kind != 21;
}

void CannonController::SetSeatGun(int32_t seat, int32_t gunId)
{
    CannonShared::SetSeatGun(this, seat, gunId);
}

#define CANNON_CLASS CannonController
#include "Game/Fishing/CannonControllerMembers.inc"
#undef CANNON_CLASS
