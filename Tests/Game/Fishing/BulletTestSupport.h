#pragma once
// The bullet tests' table: the physics world of the binding tests with the game state at an online seat, the
// bullet and net pools, a fish manager, the cannon controllers, fish as boxes under the bullets, a sound manager
// whose hit sound leaves a mark, and a loopback game server whose frame log shows the hit reports.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game/Fishing/Bullet.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Net/PooledEffect.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"
#include "Toolkits/Pools/SpawnPool.h"

namespace bullettest
{
// Counts the nets taken from the net pool.
class NetCounter : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(NetCounter)
public:
    static inline int32_t s_Taken = 0;
    ORVEL_DECLARE_METHOD(OnTakenFromPool, void(PoolKit::SpawnPool* pool));
};

// The record of a plain test fish: the id and kind, multiplier 10, no special kind, group or drop.
void SetPlainFishRecord(Fish* fish, int32_t id, int32_t kind);

class BulletTest : public physicsbindingtest::PhysicsBindingTest
{
protected:
    static constexpr int32_t kTableId = 7;
    static constexpr int32_t kSplashRange = 5;
    static constexpr int32_t kChainRange = 10;

    void SetUp() override;
    void TearDown() override;

    // A fish box of 2 x 2 x 2 centred at (x, y, z), tracked by the fish manager, swimming.
    managed::Ref<Fish> AddFish(int32_t id, int32_t kind, float x, float z, float y = 0.0f);
    // A bullet from the bullet pool at (x, y, z), set up as a cannon sets it up.
    managed::Ref<Bullet> FireBullet(float x, float z, int32_t gunId, uint8_t seat = 0, bool locked = false,
                                    int32_t lockFishId = -1, float dirX = 0.0f, float dirZ = 1.0f, float speed = 0.0f,
                                    float y = 100.0f);
    bool IsLive(Bullet* bullet);
    managed::Ref<OrvelEngine::GameObject> NewObject(const char* name, bool active = true);
    // The fish pool, named as the table names it.
    managed::Ref<PoolKit::SpawnPool> AddFishPool();
    // A fish prefab parked far above the table: a fish with a one-pass mover and its hidden marks.
    managed::Ref<OrvelEngine::Transform> NewFishPrefab(const char* name);
    bool Flinched(Fish* fish);
    // True once the local hit sound played since the last call.
    bool TakeHitSound();

    // Connects the game's requests to a loopback server that logs every frame.
    void ConnectPeer();
    // The data of every hit report the server received so far (a marker request flushes the log first).
    std::vector<std::string> HitReports();

    managed::Ref<PoolKit::SpawnPool> bulletPool;
    managed::Ref<PoolKit::SpawnPool> netPool;
    managed::Ref<OrvelEngine::Transform> bulletPrefab;
    managed::Ref<OrvelEngine::Transform> netPrefab;
    managed::Ref<FishManager> fishManager;
    std::unique_ptr<PeerTest::RunningPeer> peer;
    std::filesystem::path logPath;
    int32_t markers = 0;

private:
    managed::Ref<PoolKit::SpawnPool> NewPool(const char* name);
};
} // namespace bullettest
