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

void CannonController::Update()
{
    CannonShared::Step(this);
}

void CannonController::BindTouches(GameObject* touchArea)
{
    Ref<PexaEventSink> sink = PexaEventSink::For(touchArea);
    sink->onPress = PexaEventSink::FlagHandler::Create<&CannonController::OnSinkPress>(this);
    sink->onDrag = PexaEventSink::DeltaHandler::Create<&CannonController::OnSinkDrag>(this);
    sink->onClick = PexaEventSink::Handler::Create<&CannonController::OnSinkClick>(this);
}

void CannonController::OnSinkPress(GameObject* /*sender*/, bool pressed)
{
    if (pressed)
        OnPress();
    else
        OnRelease();
}

void CannonController::OnSinkDrag(GameObject* /*sender*/, OrvelEngine::Vector2 /*delta*/)
{
    OnDrag();
}

void CannonController::OnSinkClick(GameObject* /*sender*/)
{
    OnPlayAreaTap();
}

void CannonController::OnPress()
{
    CannonShared::OnPress(this);
}

void CannonController::OnDrag()
{
    CannonShared::OnDrag(this);
}

void CannonController::OnRelease()
{
    CannonShared::StopHolding(this);
}

void CannonController::OnPlayAreaTap()
{
    CannonShared::OnPlayAreaTap(this);
}

bool CannonController::CanFire()
{
    return CannonShared::CanFire(this);
}

void CannonController::Fire()
{
    CannonShared::Fire(this);
}

bool CannonController::FireAt(bool locked, float angle)
{
    return CannonShared::FireAt(this, locked, angle);
}

void CannonController::StartFireLoop()
{
    CannonShared::StartFireLoop(this);
}

float CannonController::AimAngle(int32_t seat, float screenX, float screenY)
{
    return CannonShared::AimAngle(this, seat, screenX, screenY);
}

void CannonController::SpawnShot(int32_t seat, int32_t cost, bool locked, int32_t bulletId, float angle)
{
    CannonShared::SpawnShot(this, seat, cost, locked, bulletId, angle);
}

void CannonController::SpawnBullet(int32_t seat, int32_t cost, bool locked, int32_t bulletId, int32_t muzzleIndex,
                                      int32_t gunOverride, float angle, float speed, float blastDelay)
{
    CannonShared::SpawnBullet(this, seat, cost, locked, bulletId, muzzleIndex, gunOverride, angle, speed, blastDelay);
}

Vector3 CannonController::MuzzlePoint(int32_t seat, int32_t muzzleIndex)
{
    return CannonShared::MuzzlePoint(this, seat, muzzleIndex);
}

// The first record takes the shot's id; the triple gun's two more take the next ids, advancing NextBulletId.
Ref<managed::Array<BulletData>> CannonController::BuildFireShots(int32_t bulletId, int32_t specialGunId, float angle)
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

Ref<Transform> CannonController::GetBulletPrefab(int32_t gunId)
{
    return CannonShared::PrefabOf<CannonController>(BulletPrefabs.Get(), gunId);
}

Ref<Transform> CannonController::GetNetPrefab(int32_t gunId)
{
    return CannonShared::PrefabOf<CannonController>(NetPrefabs.Get(), gunId);
}

void CannonController::AdvanceBulletId()
{
    NextBulletId = CannonRules::NextBulletId(NextBulletId);
}

void CannonController::OnSeatFired(Message5* record)
{
    CannonShared::ReplaySeatShot(this, record);
}

managed::Enumerator CannonController::HoldFireRoutine()
{
    return CannonShared::HoldFire(Ref<CannonController>(this));
}

// The practice table has no automatic fire: the routine ends at once.
managed::Enumerator CannonController::AutoFireRoutine()
{
    Pressing = false;
    AutoFireRunning = false;
    HoldTime = 0.0f;
    co_return;
}

Ref<CannonController::GameObjects> CannonController::get_LockLines()
{
    return LockLines;
}

Ref<CannonController::Transforms> CannonController::get_Barrels()
{
    return Barrels;
}

Ref<managed::Array<int32_t>> CannonController::get_LockedFishIds()
{
    return LockedFishIds;
}

int32_t CannonController::get_NextBulletId()
{
    return NextBulletId;
}

void CannonController::set_ShotCost(int32_t value)
{
    ShotCost = value;
}

void CannonController::set_MinShotCost(int32_t value)
{
    MinShotCost = value;
}

// Locking comes with table play: these keep their places.
void CannonController::LockFishAtTouch() {}

void CannonController::FireAtLockedFish() {}

bool CannonController::LockNextFish(int32_t /*currentFishId*/)
{
    return false;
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

void CannonController::ClearSeat(int32_t seat)
{
    CannonShared::ClearSeat(this, seat);
}

bool CannonController::IsLockableKind(int32_t kind)
{
    return static_cast<uint32_t>(kind) > 1 && kind != 21;
}

managed::Enumerator CannonController::LockFireRoutine()
{
    co_return;
}

void CannonController::SetSeatGun(int32_t seat, int32_t gunId)
{
    CannonShared::SetSeatGun(this, seat, gunId);
}

Ref<GameObject> CannonController::InstantiateGunModel(int32_t gunId)
{
    return CannonShared::InstantiateGunModel(this, gunId);
}

void CannonController::PlayFireAnimation(int32_t seat)
{
    CannonShared::PlayFireAnimation(this, seat);
}

managed::Enumerator CannonController::FireAnim0()
{
    return CannonShared::FireAnimation(Ref<CannonController>(this), 0);
}

managed::Enumerator CannonController::FireAnim1()
{
    return CannonShared::FireAnimation(Ref<CannonController>(this), 1);
}

managed::Enumerator CannonController::FireAnim2()
{
    return CannonShared::FireAnimation(Ref<CannonController>(this), 2);
}

managed::Enumerator CannonController::FireAnim3()
{
    return CannonShared::FireAnimation(Ref<CannonController>(this), 3);
}

managed::Enumerator CannonController::FlashFadeRoutine(int32_t seat)
{
    return CannonShared::FlashFade(Ref<CannonController>(this), seat);
}

managed::Enumerator CannonController::SpecialGunTimer()
{
    return CannonShared::SpecialGunTimer(Ref<CannonController>(this));
}

// Special gun effects come with table play.
void CannonController::SpecialGunEffect(int32_t /*gunId*/, int32_t /*seat*/, float /*x*/, float /*y*/, float /*z*/) {}
