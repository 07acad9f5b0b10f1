#include "Game/Fishing/CannonControllerAlt.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/CannonControllerShared.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Net/GameRequest.h"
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

void CannonControllerAlt::Update()
{
    CannonShared::Step(this);
}

void CannonControllerAlt::BindTouches(GameObject* touchArea)
{
    Ref<PexaEventSink> sink = PexaEventSink::For(touchArea);
    sink->onPress = PexaEventSink::FlagHandler::Create<&CannonControllerAlt::OnSinkPress>(this);
    sink->onDrag = PexaEventSink::DeltaHandler::Create<&CannonControllerAlt::OnSinkDrag>(this);
    sink->onClick = PexaEventSink::Handler::Create<&CannonControllerAlt::OnSinkClick>(this);
}

void CannonControllerAlt::OnSinkPress(GameObject* /*sender*/, bool pressed)
{
    if (pressed)
        OnPress();
    else
        OnRelease();
}

void CannonControllerAlt::OnSinkDrag(GameObject* /*sender*/, OrvelEngine::Vector2 /*delta*/)
{
    OnDrag();
}

void CannonControllerAlt::OnSinkClick(GameObject* /*sender*/)
{
    OnPlayAreaTap();
}

void CannonControllerAlt::OnPress()
{
    CannonShared::OnPress(this);
}

void CannonControllerAlt::OnDrag()
{
    CannonShared::OnDrag(this);
}

void CannonControllerAlt::OnRelease()
{
    CannonShared::StopHolding(this);
}

void CannonControllerAlt::OnPlayAreaTap()
{
    CannonShared::OnPlayAreaTap(this);
}

bool CannonControllerAlt::CanFire()
{
    return CannonShared::CanFire(this);
}

void CannonControllerAlt::Fire()
{
    CannonShared::Fire(this);
}

bool CannonControllerAlt::FireAt(bool locked, float angle)
{
    return CannonShared::FireAt(this, locked, angle);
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
    const int32_t tableId = State->get_MySeat()->get_TableId();
    GameRequest* requests = GameRequest::get_Instance();
    for (Ref<BulletData> shot : *shots)
        requests->SendFire(tableId, SeatIndex, cost, shot->value, shot.Get(), locked ? 1 : 0);
}

void CannonControllerAlt::StartFireLoop()
{
    CannonShared::StartFireLoop(this);
}

float CannonControllerAlt::AimAngle(int32_t seat, float screenX, float screenY)
{
    return CannonShared::AimAngle(this, seat, screenX, screenY);
}

void CannonControllerAlt::SpawnShot(int32_t seat, int32_t cost, bool locked, int32_t bulletId, float angle)
{
    CannonShared::SpawnShot(this, seat, cost, locked, bulletId, angle);
}

void CannonControllerAlt::SpawnBullet(int32_t seat, int32_t cost, bool locked, int32_t bulletId, int32_t muzzleIndex,
                                      int32_t gunOverride, float angle, float speed, float blastDelay)
{
    CannonShared::SpawnBullet(this, seat, cost, locked, bulletId, muzzleIndex, gunOverride, angle, speed, blastDelay);
}

Vector3 CannonControllerAlt::MuzzlePoint(int32_t seat, int32_t muzzleIndex)
{
    return CannonShared::MuzzlePoint(this, seat, muzzleIndex);
}

// The first record takes the shot's id; the triple gun's two more take the next ids, advancing NextBulletId.
Ref<managed::Array<BulletData>> CannonControllerAlt::BuildFireShots(int32_t bulletId, int32_t specialGunId, float angle)
{
    const int32_t count = CannonRules::BulletsPerShot(CannonShared::SeatGun(this, SeatIndex));
    Ref<managed::Array<BulletData>> shots = managed::Array<BulletData>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<BulletData> shot = managed::New<BulletData>();
        shot->id = i == 0 ? bulletId : NextBulletId;
        if (i > 0)
            AdvanceBulletId();
        shot->angle = angle;
        shot->value = specialGunId;
        (*shots)[i] = shot;
    }
    return shots;
}

Ref<Transform> CannonControllerAlt::GetBulletPrefab(int32_t gunId)
{
    return CannonShared::PrefabOf<CannonControllerAlt>(BulletPrefabs.Get(), gunId);
}

Ref<Transform> CannonControllerAlt::GetNetPrefab(int32_t gunId)
{
    return CannonShared::PrefabOf<CannonControllerAlt>(NetPrefabs.Get(), gunId);
}

void CannonControllerAlt::AdvanceBulletId()
{
    NextBulletId = CannonRules::NextBulletId(NextBulletId);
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
    managed::NullCheck(record);
    const int32_t seat = record->value1;
    if (!CannonRules::IsSeat(seat))
    {
        CannonShared::LogIgnored("A scripted shot for seat " + std::to_string(seat) + " is ignored: the table has seats 0 to 3");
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

managed::Enumerator CannonControllerAlt::HoldFireRoutine()
{
    return CannonShared::HoldFire(Ref<CannonControllerAlt>(this));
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

Ref<CannonControllerAlt::GameObjects> CannonControllerAlt::get_LockLines()
{
    return LockLines;
}

Ref<CannonControllerAlt::Transforms> CannonControllerAlt::get_Barrels()
{
    return Barrels;
}

Ref<managed::Array<int32_t>> CannonControllerAlt::get_LockedFishIds()
{
    return LockedFishIds;
}

int32_t CannonControllerAlt::get_NextBulletId()
{
    return NextBulletId;
}

void CannonControllerAlt::set_ShotCost(int32_t value)
{
    ShotCost = value;
}

void CannonControllerAlt::set_MinShotCost(int32_t value)
{
    MinShotCost = value;
}

// Locking comes with table play: these keep their places.
void CannonControllerAlt::LockFishAtTouch() {}

void CannonControllerAlt::FireAtLockedFish() {}

bool CannonControllerAlt::LockNextFish(int32_t /*currentFishId*/)
{
    return false;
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

void CannonControllerAlt::ClearSeat(int32_t seat)
{
    CannonShared::ClearSeat(this, seat);
}

bool CannonControllerAlt::IsLockableKind(int32_t kind)
{
    return kind != 0 && kind != 1 && kind != 18 && kind != 21;
}

managed::Enumerator CannonControllerAlt::LockFireRoutine()
{
    co_return;
}

void CannonControllerAlt::SetSeatGun(int32_t seat, int32_t gunId)
{
    HandlerCalls::Record("CannonControllerAlt.SetSeatGun");
    CannonShared::SetSeatGun(this, seat, gunId);
}

Ref<GameObject> CannonControllerAlt::InstantiateGunModel(int32_t gunId)
{
    return CannonShared::InstantiateGunModel(this, gunId);
}

void CannonControllerAlt::PlayFireAnimation(int32_t seat)
{
    CannonShared::PlayFireAnimation(this, seat);
}

managed::Enumerator CannonControllerAlt::FireAnim0()
{
    return CannonShared::FireAnimation(Ref<CannonControllerAlt>(this), 0);
}

managed::Enumerator CannonControllerAlt::FireAnim1()
{
    return CannonShared::FireAnimation(Ref<CannonControllerAlt>(this), 1);
}

managed::Enumerator CannonControllerAlt::FireAnim2()
{
    return CannonShared::FireAnimation(Ref<CannonControllerAlt>(this), 2);
}

managed::Enumerator CannonControllerAlt::FireAnim3()
{
    return CannonShared::FireAnimation(Ref<CannonControllerAlt>(this), 3);
}

managed::Enumerator CannonControllerAlt::FlashFadeRoutine(int32_t seat)
{
    return CannonShared::FlashFade(Ref<CannonControllerAlt>(this), seat);
}

managed::Enumerator CannonControllerAlt::SpecialGunTimer()
{
    return CannonShared::SpecialGunTimer(Ref<CannonControllerAlt>(this));
}

// Special shot blasts come with table play.
void CannonControllerAlt::SpecialShotEffect(int32_t /*kind*/, int32_t /*seat*/, float /*x*/, float /*y*/, float /*z*/) {}
