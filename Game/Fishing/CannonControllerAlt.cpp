#include "Game/Fishing/CannonControllerAlt.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/CannonControllerShared.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/MainRoadTrace.h"
#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/Random.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(CannonControllerAlt, MonoSingleton<CannonControllerAlt>, "Assembly-CSharp.dll", "", "CannonControllerAlt") {}

void CannonControllerAlt::Ctor()
{
    CannonShared::Construct(this);
}

void CannonControllerAlt::Awake()
{
    MonoSingleton<CannonControllerAlt>::Awake();
    Ref<SeatPlayer> seat = State->get_MySeat();
    managed::NullCheck(seat.Get());
    CannonShared::Wake(this, seat->get_SeatIndex(), seat->get_DefaultStep(), seat->get_Step());
}

void CannonControllerAlt::Start()
{
    Scene = FishingSceneController::Instance;
    CannonShared::StartUp(this, TableNames::kSeatCamera);
}

// The shown gold drops with the real gold at once; a failed send does not give it back (a lost connection restarts
// the session).
void CannonControllerAlt::TakeGold(int64_t total)
{
    Ref<PlayerInfo> player = State->get_MyPlayer();
    player->SetGold(player->get_Gold() - total);
    managed::NullCheck(Scene.Get())->UpdateSeatInfo(SeatIndex, 0, managed::Box<int64_t>(-total).Borrow());
}

// One fire request per bullet: the request carries one record, and its count byte is the record's value.
void CannonControllerAlt::SendShot(int32_t bulletId, int32_t specialGunId, int32_t cost, bool locked, float angle)
{
    Ref<managed::Array<BulletData>> shots = BuildFireShots(bulletId, specialGunId, angle);
    if (Ref<FishingSceneController> scene = Scene)
        scene->SendSceneLoadedOnce();
    const int32_t tableId = State->get_MySeat()->get_TableId();
    GameRequest* requests = GameRequest::get_Instance();
    for (Ref<BulletData> shot : *shots)
        requests->SendFire(tableId, SeatIndex, cost, shot->value, shot.Get(), locked ? 1 : 0);
    MainRoadTrace::Shot(SeatIndex, bulletId, cost);
}

void CannonControllerAlt::OnSeatFired(Message5* record)
{
    HandlerCalls::Record("CannonControllerAlt.OnSeatFired");
    CannonShared::ReplaySeatShot(this, record);
}

// An item fired as a scripted shot of the local seat; the server hears of it as text.
void CannonControllerAlt::FireScriptedShot(int32_t itemId)
{
    const float angle = (*Barrels)[SeatIndex]->get_localEulerAngles().z;
    const int32_t extra = OrvelEngine::Random::Range(1, 2);
    SpawnBullet(SeatIndex, 0, false, -1, 1, itemId, angle, CannonRules::kScriptedShotSpeed, static_cast<float>(extra));
    GameRequest::get_Instance()->SendCannonText(itemId, CannonRules::ScriptedShotText(angle, extra).Borrow());
}

void CannonControllerAlt::OnScriptedShot(Message70* record)
{
    HandlerCalls::Record("CannonControllerAlt.OnScriptedShot");
    if (record == nullptr)
    {
        CannonShared::LogIgnored("A scripted shot without its record is ignored");
        return;
    }
    const int32_t seat = record->value1;
    if (!CannonRules::IsSeat(seat))
    {
        CannonShared::LogIgnored("A scripted shot for seat " + std::to_string(seat) + " is ignored: the table has seats 0 to 3");
        return;
    }
    // Only the table's shot items fly as scripted bullets; any other id has no gun row for the bullet's hits.
    if (!GameUtil::IsSpecialFishKind(record->value0))
    {
        CannonShared::LogIgnored("A scripted shot of item " + std::to_string(record->value0) +
                                 " is ignored: only items 41 to 45 are fired");
        return;
    }
    float angle = 0.0f;
    float delay = 0.0f;
    float speed = 0.0f;
    if (!CannonRules::ParseScriptedShot(record->text.Get(), angle, delay, speed))
    {
        CannonShared::LogIgnored("A scripted shot's text is not three numbers: ignored");
        return;
    }
    SpawnBullet(seat, 0, false, -1, 1, record->value0, angle, speed, delay);
}

managed::Enumerator CannonControllerAlt::AutoFireRoutine()
{
    Scene->PlayMenuTriggers();
    while (CannonShared::HasFlag(this, CannonRules::kAutoFireFlag) && !LockActive &&
           !CannonShared::HasFlag(this, CannonRules::kLockModeFlag) && CanFire())
    {
        Fire();
        co_yield managed::New<OrvelEngine::WaitForSeconds>(1.0f / CannonShared::FireRate(this));
    }
    Pressing = false;
    AutoFireRunning = false;
    HoldTime = 0.0f;
    if (CannonShared::ShownGold(this) < ShotCost)
        Scene->SetAutoFire(false);
}

void CannonControllerAlt::SetSeatLock(int32_t seat, int32_t fishId, bool clear)
{
    HandlerCalls::Record("CannonControllerAlt.SetSeatLock");
    if (!CannonRules::IsSeat(seat))
    {
        CannonShared::LogIgnored("A lock for seat " + std::to_string(seat) + " is ignored: the table has seats 0 to 3");
        return;
    }
    (*LockedFishIds)[seat] = clear ? -1 : fishId;
}

bool CannonControllerAlt::IsLockableKind(int32_t kind)
{
    return kind != 0 && kind != 1 && kind != 18 && kind != 21;
}

void CannonControllerAlt::SetSeatGun(int32_t seat, int32_t gunId)
{
    HandlerCalls::Record("CannonControllerAlt.SetSeatGun");
    CannonShared::SetSeatGun(this, seat, gunId);
    // The server gives the local seat an ordinary gun back after a special shot: the special gun is over, and the
    // taps it held back fire again.
    if (seat == SeatIndex && !GameUtil::IsSpecialGun(gunId) && GameUtil::IsSpecialGun(State->get_SpecialGunId()))
    {
        SpecialShotPending = false;
        managed::NullCheck(Scene.Get())->EndSpecialGun();
    }
}

#define CANNON_CLASS CannonControllerAlt
#include "Game/Fishing/CannonControllerMembers.inc"
#undef CANNON_CLASS
