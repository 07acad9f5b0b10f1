#include "Game/Fishing/Bullet.h"

#include <cmath>

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Fishing/CannonController.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Shell/ScreenShaker.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/Pools/PoolTable.h"

using managed::Ref;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(Bullet, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "Bullet") {}

namespace
{
constexpr int32_t kScenePractice = 4;
constexpr int32_t kSteeringGun = 4;
constexpr int32_t kPiercingGun = 2;
constexpr int32_t kShakingGun = 22;
constexpr float kPlayAreaHalfWidth = 53.34f;
constexpr float kPlayAreaHalfDepth = 30.0f;
// The angle conversion keeps this short pi: the bullets' facing is matched to it.
constexpr double kBulletShortPi = 3.14159;
}

void Bullet::Ctor()
{
    gameState = GameState::get_Instance();
    bulletId = 9999;
    hitFishIds = managed::New<HitIdMap>();
}

void Bullet::Start()
{
    CacheSceneObjects();
}

void Bullet::CacheSceneObjects()
{
    onlineCannon = CannonControllerAlt::Instance;
    fishManager = FishManager::Instance;
}

void Bullet::Init(int32_t shotCost, uint8_t shotSeat, bool shotLocked, int32_t shotLockFishId, int32_t shotGunId,
                  int32_t shotBulletId, float dirX, float dirY, float dirZ, float shotSpeed, float blastDelay)
{
    // The cannon calls Init right after the spawn, before a new bullet's Start.
    if (fishManager == nullptr || onlineCannon == nullptr)
        CacheSceneObjects();
    if (gameState->get_SceneState() == kScenePractice)
    {
        Ref<CannonController> practice = CannonController::Instance;
        alternate = practice->BulletToggle;
        practice->BulletToggle = !practice->BulletToggle;
    }
    else
    {
        alternate = onlineCannon->BulletToggle;
        onlineCannon->BulletToggle = !onlineCannon->BulletToggle;
    }

    direction = Vector3(dirX, dirY, dirZ);
    speed = shotSpeed;
    cost = shotCost;
    seat = shotSeat;
    locked = shotLocked;
    bulletId = shotBulletId;
    lockFishId = shotLockFishId;
    gunId = shotGunId;

    if (locked)
    {
        Ref<Fish> target;
        if (fishManager->fish->TryGetValue(lockFishId, target))
            target->LockingBullets->Add(this);
        else
            locked = false;
        if (gunId == kSteeringGun)
        {
            steeringEnabled = false;
            StartCoroutine(BulletSteerDelayRoutine());
        }
    }

    hitFishIds->Clear();

    if (GameUtil::IsSpecialFishKind(gunId))
    {
        hitLimit = 255;
        StartCoroutine(BulletSpecialExpiryRoutine(blastDelay));
    }
    else
    {
        hitLimit = gunId == kPiercingGun ? 2 : 1;
    }
}

void Bullet::Update()
{
    Ref<Bullet> keep(this);  // a hit despawns the bullet
    Ref<OrvelEngine::Transform> body = get_transform();
    const Vector3 p = body->get_position();

    if (!GameState::IsInPlayArea(p))
    {
        // One axis a frame: in a corner the z bounce follows on a later frame.
        if ((p.x < -kPlayAreaHalfWidth && direction.x < 0.0f) || (p.x > kPlayAreaHalfWidth && direction.x > 0.0f))
            direction = Vector3(-direction.x, 0.0f, direction.z);
        else if ((p.z < -kPlayAreaHalfDepth && direction.z < 0.0f) || (p.z > kPlayAreaHalfDepth && direction.z > 0.0f))
            direction = Vector3(direction.x, 0.0f, -direction.z);
        FaceDirection(direction.x, direction.y, direction.z);
        if (gunId == kShakingGun)
        {
            Ref<ScreenShaker> shaker = ScreenShaker::get_Instance();
            if (shaker != nullptr)
                shaker->set_Shaking(true);
        }
    }

    Ref<Fish> target;
    if (locked && fishManager->fish->TryGetValue(lockFishId, target) && !(gunId == kSteeringGun && !steeringEnabled))
    {
        Ref<OrvelEngine::Collider> targetCollider = target->GetComponent<OrvelEngine::Collider>();
        const Vector3 centre = managed::NullCheck(targetCollider.Get())->get_bounds().get_center();
        if (GameState::IsInPlayArea(centre))
        {
            direction = Vector3::Normalize(Vector3(centre.x - p.x, centre.y - p.y, centre.z - p.z));
            FaceDirection(direction.x, direction.y, direction.z);
        }
        else
        {
            target->ReleaseLocks();
        }
    }

    CheckHit();

    const float step = speed * OrvelEngine::Time::get_deltaTime();
    body->set_position(Vector3(p.x + direction.x * step, p.y + direction.y * step, p.z + direction.z * step));
}

void Bullet::FaceDirection(float x, float /*y*/, float z)
{
    // Straight up or down has no heading: keep the facing rather than turn to atan(0/0).
    if (x == 0.0f && z == 0.0f)
        return;
    float angle = static_cast<float>(std::atan(static_cast<double>(x / z)) * 180.0 / kBulletShortPi);
    if (z < 0.0f)
        angle += 180.0f;
    get_transform()->set_localEulerAngles(Vector3(90.0f, 0.0f, -angle));
}

uint8_t Bullet::get_Seat()
{
    return seat;
}

void Bullet::set_Locked(bool value)
{
    locked = value;
}

void Bullet::set_BulletId(int32_t value)
{
    bulletId = value;
}

managed::Enumerator Bullet::BulletSteerDelayRoutine()
{
    co_yield managed::New<OrvelEngine::WaitForSeconds>(kSteerDelaySeconds);
    steeringEnabled = true;
}

managed::Enumerator Bullet::BulletSpecialExpiryRoutine(float lifetime)
{
    co_yield managed::New<OrvelEngine::WaitForSeconds>(lifetime);
    const Vector3 p = get_transform()->get_position();
    onlineCannon->SpecialShotEffect(gunId, seat, p.x, p.y, p.z);
    ReturnToPool();
}

void Bullet::ReturnToPool()
{
    Ref<Bullet> keep(this);
    if (!get_gameObject()->get_activeSelf())
        return;
    // A pooled bullet comes back for other shots: its old fish must not unlock it then.
    Ref<Fish> target;
    if (locked && fishManager != nullptr && fishManager->fish->TryGetValue(lockFishId, target))
        target->LockingBullets->Remove(this);
    locked = false;
    Ref<PoolKit::SpawnPool> pool = PoolKit::PoolRegistry::get_Table()->get_Item(ORVEL_STR(TableNames::kBulletPool));
    pool->Despawn(get_transform().Get());
}
