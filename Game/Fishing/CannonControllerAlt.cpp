#include "Game/Fishing/CannonControllerAlt.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/FishingSceneController.h"

ORVEL_DEFINE_CLASS(CannonControllerAlt, MonoSingleton<CannonControllerAlt>, "Assembly-CSharp.dll", "", "CannonControllerAlt") {}

void CannonControllerAlt::Ctor()
{
    LockedFishIds = managed::Array<int32_t>::New(4);
}

void CannonControllerAlt::Awake()
{
}

void CannonControllerAlt::Start()
{
}

void CannonControllerAlt::Update()
{
}

void CannonControllerAlt::OnPress()
{
}

void CannonControllerAlt::OnDrag()
{
}

void CannonControllerAlt::OnRelease()
{
}

void CannonControllerAlt::OnPlayAreaTap()
{
}

bool CannonControllerAlt::CanFire()
{
    return false;
}

void CannonControllerAlt::Fire()
{
}

bool CannonControllerAlt::FireAt(bool /*locked*/, float /*angle*/)
{
    return false;
}

void CannonControllerAlt::StartFireLoop()
{
}

float CannonControllerAlt::AimAngle(int32_t /*seat*/, float /*screenX*/, float /*screenY*/)
{
    return 0.0f;
}

void CannonControllerAlt::SpawnShot(int32_t /*seat*/, int32_t /*cost*/, bool /*locked*/, int32_t /*bulletId*/, float /*angle*/)
{
}

void CannonControllerAlt::SpawnBullet(int32_t /*seat*/, int32_t /*cost*/, bool /*locked*/, int32_t /*bulletId*/, int32_t /*muzzleIndex*/, int32_t /*gunOverride*/, float /*angle*/, float /*speed*/, float /*blastDelay*/)
{
}

OrvelEngine::Vector3 CannonControllerAlt::MuzzlePoint(int32_t /*seat*/, int32_t /*muzzleIndex*/)
{
    return OrvelEngine::Vector3();
}

managed::Ref<managed::Array<BulletData>> CannonControllerAlt::BuildFireShots(int32_t /*bulletId*/, int32_t /*specialGunId*/, float /*angle*/)
{
    return nullptr;
}

managed::Ref<OrvelEngine::Transform> CannonControllerAlt::GetBulletPrefab(int32_t /*gunId*/)
{
    return nullptr;
}

managed::Ref<OrvelEngine::Transform> CannonControllerAlt::GetNetPrefab(int32_t /*gunId*/)
{
    return nullptr;
}

void CannonControllerAlt::AdvanceBulletId()
{
}

void CannonControllerAlt::OnSeatFired(Message5* /*record*/)
{
    HandlerCalls::Record("CannonControllerAlt.OnSeatFired");
}

void CannonControllerAlt::FireScriptedShot(int32_t /*itemId*/)
{
}

void CannonControllerAlt::OnScriptedShot(Message70* /*record*/)
{
    HandlerCalls::Record("CannonControllerAlt.OnScriptedShot");
}

managed::Enumerator CannonControllerAlt::HoldFireRoutine()
{
    co_return;
}

managed::Enumerator CannonControllerAlt::AutoFireRoutine()
{
    co_return;
}

managed::Ref<CannonControllerAlt::GameObjects> CannonControllerAlt::get_LockLines()
{
    return nullptr;
}

managed::Ref<CannonControllerAlt::Transforms> CannonControllerAlt::get_Barrels()
{
    return nullptr;
}

managed::Ref<managed::Array<int32_t>> CannonControllerAlt::get_LockedFishIds()
{
    return nullptr;
}

int32_t CannonControllerAlt::get_NextBulletId()
{
    return 0;
}

void CannonControllerAlt::set_ShotCost(int32_t /*value*/)
{
}

void CannonControllerAlt::set_MinShotCost(int32_t /*value*/)
{
}

void CannonControllerAlt::LockFishAtTouch()
{
}

void CannonControllerAlt::FireAtLockedFish()
{
}

bool CannonControllerAlt::LockNextFish(int32_t /*currentFishId*/)
{
    return false;
}

void CannonControllerAlt::SetSeatLock(int32_t seat, int32_t fishId, bool clear)
{
    HandlerCalls::Record("CannonControllerAlt.SetSeatLock");
    (*LockedFishIds.Get())[seat] = clear ? -1 : fishId;
}

void CannonControllerAlt::ClearSeat(int32_t /*seat*/)
{
}

bool CannonControllerAlt::IsLockableKind(int32_t /*kind*/)
{
    return false;
}

managed::Enumerator CannonControllerAlt::LockFireRoutine()
{
    co_return;
}

void CannonControllerAlt::SetSeatGun(int32_t /*seat*/, int32_t /*gunId*/)
{
    HandlerCalls::Record("CannonControllerAlt.SetSeatGun");
}

managed::Ref<OrvelEngine::GameObject> CannonControllerAlt::InstantiateGunModel(int32_t /*gunId*/)
{
    return nullptr;
}

void CannonControllerAlt::PlayFireAnimation(int32_t /*seat*/)
{
}

managed::Enumerator CannonControllerAlt::FireAnim0()
{
    co_return;
}

managed::Enumerator CannonControllerAlt::FireAnim1()
{
    co_return;
}

managed::Enumerator CannonControllerAlt::FireAnim2()
{
    co_return;
}

managed::Enumerator CannonControllerAlt::FireAnim3()
{
    co_return;
}

managed::Enumerator CannonControllerAlt::FlashFadeRoutine(int32_t /*seat*/)
{
    co_return;
}

managed::Enumerator CannonControllerAlt::SpecialGunTimer()
{
    co_return;
}

void CannonControllerAlt::SpecialShotEffect(int32_t /*kind*/, int32_t /*seat*/, float /*x*/, float /*y*/, float /*z*/)
{
}

void CannonControllerAlt::OnSinkPress(OrvelEngine::GameObject* /*sender*/, bool /*pressed*/) {}

void CannonControllerAlt::OnSinkDrag(OrvelEngine::GameObject* /*sender*/, OrvelEngine::Vector2 /*delta*/) {}

void CannonControllerAlt::OnSinkClick(OrvelEngine::GameObject* /*sender*/) {}
