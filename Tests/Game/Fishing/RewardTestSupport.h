#pragma once
// The reward tests' table: an online seat in the game state, the table controller with its HUD targets placed in
// front of one camera that is both the UI's and the main one (so a HUD target's world point is where it stands),
// the reward pool with coin, number and plate prefabs, a sprite collection holding the rewards' pictures, a fish
// manager, the catch effect started on it, and a log of what the catch did in order: voices, sounds, HUD calls and
// the objects taken from the pool.
#include <string>
#include <vector>

#include "Game/Data/GameState.h"
#include "Game/Fishing/CoinFlyEffect.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/RoomSceneController.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Toolkits/Pools/SpawnPool.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"

namespace rewardtest
{
// What the catch did, in order: "voice", "effect", "skill", "coin", "number <text>", "plate".
std::vector<std::string>& Events();

class RewardTest : public physicsbindingtest::PhysicsBindingTest
{
protected:
    // Where the HUD targets stand: the seats' gold, the reward box and the item panel's toggle.
    static OrvelEngine::Vector3 SeatTarget(int32_t seat);
    static const OrvelEngine::Vector3 kRewardBoxTarget;
    static const OrvelEngine::Vector3 kItemsTarget;

    void SetUp() override;
    void TearDown() override;

    // The local seat, as the effect reads it when it starts.
    void SitAt(uint8_t seat);
    // A fish of the kind at (x, 0, z), in the fish manager's map; multiplier and drop code as given.
    managed::Ref<Fish> AddFish(int32_t id, int32_t kind, float x, float z, int32_t multiplier = 1, int32_t dropCode = -1);
    // The reward objects the pool handed out since the test began (coins, numbers, plates), still out or not.
    std::vector<managed::Ref<OrvelEngine::Transform>> Taken(const std::string& kind);
    int32_t LiveRewards();
    // The end point of the object's running move tweens that go to a single position.
    std::vector<OrvelEngine::Vector3> MoveTargets(OrvelEngine::GameObject* shown);
    std::string TextOf(OrvelEngine::Transform* shown);
    managed::Ref<OrvelEngine::GameObject> NewObject(const char* name, bool active = true);
    // Runs frames of the step until the time has passed.
    void RunFor(float seconds, double step = 0.01);

    managed::Ref<GameState> state;
    managed::Ref<FishingSceneController> scene;
    managed::Ref<RoomSceneController> practiceScene;
    managed::Ref<FishManager> fishManager;
    managed::Ref<CoinFlyEffect> effect;
    managed::Ref<PoolKit::SpawnPool> rewardPool;
    managed::Ref<Skrimkit::skrimSpriteCollectionData> pictures;
    managed::Ref<OrvelEngine::GameObject> mainCamera;
};
} // namespace rewardtest
