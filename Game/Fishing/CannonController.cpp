#include "Game/Fishing/CannonController.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/RoomSceneController.h"

ORVEL_DEFINE_CLASS(CannonController, MonoSingleton<CannonController>, "Assembly-CSharp.dll", "", "CannonController") {}

void CannonController::Ctor()
{
    LockedFishIds = managed::Array<int32_t>::New(4);
}

void CannonController::Awake()
{
}

void CannonController::Start()
{
}

void CannonController::Update()
{
}

void CannonController::OnPress()
{
}

void CannonController::OnDrag()
{
}

void CannonController::OnRelease()
{
}

void CannonController::OnPlayAreaTap()
{
}

bool CannonController::CanFire()
{
    return false;
}

void CannonController::Fire()
{
}

bool CannonController::FireAt(bool /*locked*/, float /*angle*/)
{
    return false;
}

void CannonController::StartFireLoop()
{
}

float CannonController::AimAngle(int32_t /*seat*/, float /*screenX*/, float /*screenY*/)
{
    return 0.0f;
}

void CannonController::SpawnShot(int32_t /*seat*/, int32_t /*cost*/, bool /*locked*/, int32_t /*bulletId*/, float /*angle*/)
{
}

void CannonController::SpawnBullet(int32_t /*seat*/, int32_t /*cost*/, bool /*locked*/, int32_t /*bulletId*/, int32_t /*muzzleIndex*/, int32_t /*gunOverride*/, float /*angle*/, float /*speed*/, float /*blastDelay*/)
{
}

OrvelEngine::Vector3 CannonController::MuzzlePoint(int32_t /*seat*/, int32_t /*muzzleIndex*/)
{
    return OrvelEngine::Vector3();
}

managed::Ref<managed::Array<BulletData>> CannonController::BuildFireShots(int32_t /*bulletId*/, int32_t /*specialGunId*/, float /*angle*/)
{
    return nullptr;
}

managed::Ref<OrvelEngine::Transform> CannonController::GetBulletPrefab(int32_t /*gunId*/)
{
    return nullptr;
}

managed::Ref<OrvelEngine::Transform> CannonController::GetNetPrefab(int32_t /*gunId*/)
{
    return nullptr;
}

void CannonController::AdvanceBulletId()
{
}

void CannonController::OnSeatFired(Message5* /*record*/)
{
}

managed::Enumerator CannonController::HoldFireRoutine()
{
    co_return;
}

managed::Enumerator CannonController::AutoFireRoutine()
{
    co_return;
}

managed::Ref<CannonController::GameObjects> CannonController::get_LockLines()
{
    return nullptr;
}

managed::Ref<CannonController::Transforms> CannonController::get_Barrels()
{
    return nullptr;
}

managed::Ref<managed::Array<int32_t>> CannonController::get_LockedFishIds()
{
    return nullptr;
}

int32_t CannonController::get_NextBulletId()
{
    return 0;
}

void CannonController::set_ShotCost(int32_t /*value*/)
{
}

void CannonController::set_MinShotCost(int32_t /*value*/)
{
}

void CannonController::LockFishAtTouch()
{
}

void CannonController::FireAtLockedFish()
{
}

bool CannonController::LockNextFish(int32_t /*currentFishId*/)
{
    return false;
}

void CannonController::SetSeatLock(int32_t /*seat*/, int32_t /*fishId*/, bool /*clear*/)
{
}

void CannonController::ClearSeat(int32_t /*seat*/)
{
}

bool CannonController::IsLockableKind(int32_t /*kind*/)
{
    return false;
}

managed::Enumerator CannonController::LockFireRoutine()
{
    co_return;
}

void CannonController::SetSeatGun(int32_t /*seat*/, int32_t /*gunId*/)
{
}

managed::Ref<OrvelEngine::GameObject> CannonController::InstantiateGunModel(int32_t /*gunId*/)
{
    return nullptr;
}

void CannonController::PlayFireAnimation(int32_t /*seat*/)
{
}

managed::Enumerator CannonController::FireAnim0()
{
    co_return;
}

managed::Enumerator CannonController::FireAnim1()
{
    co_return;
}

managed::Enumerator CannonController::FireAnim2()
{
    co_return;
}

managed::Enumerator CannonController::FireAnim3()
{
    co_return;
}

managed::Enumerator CannonController::FlashFadeRoutine(int32_t /*seat*/)
{
    co_return;
}

managed::Enumerator CannonController::SpecialGunTimer()
{
    co_return;
}

void CannonController::SpecialGunEffect(int32_t /*gunId*/, int32_t /*seat*/, float /*x*/, float /*y*/, float /*z*/)
{
}

void CannonController::OnSinkPress(OrvelEngine::GameObject* /*sender*/, bool /*pressed*/) {}

void CannonController::OnSinkDrag(OrvelEngine::GameObject* /*sender*/, OrvelEngine::Vector2 /*delta*/) {}

void CannonController::OnSinkClick(OrvelEngine::GameObject* /*sender*/) {}
