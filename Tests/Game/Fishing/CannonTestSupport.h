#pragma once
// The cannon tests' table: the physics world of the binding tests, a game state with the local player at a seat,
// two cameras with four barrels under the seat one, the bullet pool, gun rows and gun models, a table controller
// with bare seat views, and a cannon controller started on it. The game's requests can go to a loopback server.
#include <memory>
#include <string>
#include <vector>

#include "Game/Data/GameState.h"
#include "Game/Fishing/Bullet.h"
#include "Game/Fishing/CannonController.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/RoomSceneController.h"
#include "Game/Fishing/SoundManager.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Game/Net/GameServerSessionScope.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Toolkits/Pools/SpawnPool.h"

namespace cannontest
{
class CannonTest : public physicsbindingtest::PhysicsBindingTest
{
protected:
    static constexpr int32_t kTableId = 7;
    static constexpr int32_t kShotsPerSecond = 4;

    void SetUp() override;
    void TearDown() override;

    // The local seat, set before the controller wakes (seat 0 unless a test starts it again); the frame that runs
    // the controller's Start follows unless `runStart` is false.
    void StartTable(uint8_t localSeat, bool runStart = true);
    // The practice controller instead of the online one, on the same scene objects.
    void StartPracticeTable();

    // The seat's gun as the table controller records it (no model is installed).
    void SetSeatGunKind(int32_t seat, int32_t gunId);
    void SetGold(int64_t shown, int64_t real);
    // Bullets taken from the pool and still out, in the order they were taken.
    std::vector<managed::Ref<Bullet>> LiveBullets();
    void ReturnBullets();
    managed::Ref<OrvelEngine::Transform> Barrel(int32_t seat);
    managed::Ref<OrvelEngine::GameObject> NewObject(const char* name, bool active = true);
    managed::Ref<OrvelEngine::GameObject> NewCameraObject(const char* name);

    // A sound manager without clips on the table: a fire sound asked of it only fills its list of fire clips.
    void ListenForFireSounds();
    // Whether a fire sound was asked for since the last call.
    bool FireSoundAsked();

    // Connects the requests to a loopback server playing the script; Finish waits for it to pass.
    void ConnectPeer(const std::string& script);
    void FinishPeer();

    gameservertest::GameServerSessionScope session;
    std::unique_ptr<PeerTest::RunningPeer> peer;
    managed::Ref<GameState> state;
    managed::Ref<PlayerInfo> player;
    managed::Ref<FishingSceneController> scene;
    managed::Ref<RoomSceneController> practiceScene;
    managed::Ref<FishManager> fishManager;
    managed::Ref<OrvelEngine::GameObject> table;
    managed::Ref<CannonControllerAlt> cannons;
    managed::Ref<CannonController> practice;
    managed::Ref<PoolKit::SpawnPool> bulletPool;
    managed::Ref<OrvelEngine::Transform> bulletPrefab;
    managed::Ref<OrvelEngine::GameObject> gunPrefab;
    managed::Ref<OrvelEngine::GameObject> seatCamera;
    managed::Ref<SoundManager> sounds;
};
} // namespace cannontest
