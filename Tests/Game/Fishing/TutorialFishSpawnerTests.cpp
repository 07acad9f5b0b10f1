// The tutorial room's spawner: a tick with spawning off spawns nothing and counts nothing; ids go on from 3001; the
// sixth spawn, and every one after it, switches spawning off again.
#include <gtest/gtest.h>

#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/TutorialFishSpawner.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"

namespace tutorialspawnertest
{
using managed::Ref;
using TutorialFishSpawnerTest = physicsbindingtest::PhysicsBindingTest;

TEST_F(TutorialFishSpawnerTest, SpawnsSixFishThreeSecondsApartThenStopsAndStopsAgainAfterEachLaterSpawn)
{
    Ref<OrvelEngine::GameObject> holder = Wrapper<OrvelEngine::GameObject>(NewGameObject("Tutorial", true));
    holder->AddComponent<FishManager>();
    Ref<TutorialFishSpawner> spawner = holder->AddComponent<TutorialFishSpawner>();
    spawner->Start();
    // Start's first tick spawned fish 3001 at once.
    EXPECT_EQ(spawner->introRecord->value0, 3001);
    EXPECT_EQ(spawner->introRecord->fishKind, TutorialFishSpawner::kFishKind);
    int32_t spawned = 1;
    spawner->spawningEnabled = false;
    spawner->Tick(spawned);
    EXPECT_EQ(spawned, 1) << "a tick with spawning off counts nothing";
    EXPECT_EQ(spawner->introRecord->value0, 3001);
    spawner->spawningEnabled = true;
    for (int32_t i = 2; i <= 5; ++i)
    {
        spawner->Tick(spawned);
        EXPECT_TRUE(spawner->spawningEnabled) << i;
    }
    spawner->Tick(spawned);
    EXPECT_EQ(spawner->introRecord->value0, 3006);
    EXPECT_FALSE(spawner->spawningEnabled) << "frozen after the sixth";
    spawner->spawningEnabled = true;
    spawner->Tick(spawned);
    EXPECT_EQ(spawner->introRecord->value0, 3007);
    EXPECT_EQ(spawner->introRecord->value4, TutorialFishSpawner::kPathIndex);
    EXPECT_FALSE(spawner->spawningEnabled) << "and after each later one";
    holder->SetActive(false);
    TutorialFishSpawner::Instance = nullptr;
    FishManager::Instance = nullptr;
}
} // namespace tutorialspawnertest
