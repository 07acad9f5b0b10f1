// A frame of 200 live bullets (Bullet.Update: the bounce test, the downward ray through RaycastAll with its hits
// made into a script array, the fish lookup on the first hit, the move) against its floor: 200 bare all-hits ray
// tests of the same world, one straight down per bullet. The fish float above the reward layer, so every ray
// finds one and every bullet flies on.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <cstdarg>
#include <filesystem>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Game/Data/GameState.h"
#include "Game/Fishing/Bullet.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "Platform/Managed/Metadata.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Utilities/Log.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
using managed::Ref;

constexpr int kBulletBenchCount = 200;
constexpr float kBulletBenchFishHeight = 525.0f;  // above the reward layer: seen, never hit
constexpr float kBulletBenchHeight = 600.0f;

template <class T>
T* BulletBenchCreate()
{
    T* object = static_cast<T*>(::Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

int BulletBenchSilent(int, const char*, va_list)
{
    return 0;
}

// Where bullet i flies and fish i floats: a grid over the table.
Vector3f BulletBenchSpot(int i, float height)
{
    return Vector3f(-50.0f + float(i % 20) * 5.0f, height, -27.0f + float(i / 20) * 5.5f);
}

struct BulletBenchTable
{
    std::vector<Ref<Bullet>> bullets;
};

// The engine, the scripts, a physics world with 200 fish boxes, the game state at the online table, a fish
// manager, the cannon and 200 bullets over the fish.
BulletBenchTable& BulletBenchSetUp()
{
    static BulletBenchTable* table = [] {
        StartEngineForTests();
        namespace fs = std::filesystem;
        const std::string folder = (fs::temp_directory_path() / ("bullet-bench-" + std::to_string(getpid()))).string();
        fs::create_directories(fs::path(folder) / "Metadata");
        managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat");
        const char* args[] = {""};
        SetConsolePrintHook(&BulletBenchSilent);
        StartScripting(folder.c_str(), folder.c_str(), 1, args);
        fs::remove_all(folder);
        auto* scripts = BulletBenchCreate<MonoManager>();
        SetGlobalManager(kMonoManager, scripts);
        scripts->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
        scripts->FinishLoad(0);
        SetConsolePrintHook(nullptr);
        SetGlobalManager(kTimeManager, BulletBenchCreate<TimeManager>());
        SetGlobalManager(kDelayedCallManager, BulletBenchCreate<DelayedCallManager>());
        auto* physics = BulletBenchCreate<PhysicsManager>();
        SetGlobalManager(kPhysicsManager, physics);
        physics->FinishLoad(0);

        GameState::get_Instance()->SceneState = 1;
        GameState::get_Instance()->MySeat = managed::New<SeatPlayer>();
        Ref<OrvelEngine::GameObject> managerObject = managed::New<OrvelEngine::GameObject>(System::String::New("Fish"));
        Ref<FishManager> fishManager = managerObject->AddComponent<FishManager>();
        FishManager::Instance = fishManager;
        CannonControllerAlt::Instance = managed::New<CannonControllerAlt>();

        auto* made = new BulletBenchTable();
        for (int i = 0; i < kBulletBenchCount; ++i)
        {
            Orvel::GameObject* fishObject = BulletBenchCreate<Orvel::GameObject>();
            fishObject->AttachComponent(*BulletBenchCreate<Orvel::Transform>());
            fishObject->SetActive(true);
            fishObject->GetTransform()->SetPosition(BulletBenchSpot(i, kBulletBenchFishHeight));
            BoxCollider* box = BulletBenchCreate<BoxCollider>();
            fishObject->AttachComponent(*box);
            box->SetSize(Vector3f(2.0f, 2.0f, 2.0f));
            Ref<OrvelEngine::GameObject> fishWrapper(
                reinterpret_cast<OrvelEngine::GameObject*>(ScriptingWrapperFor(fishObject)));
            Ref<Fish> fish = fishWrapper->AddComponent<Fish>();
            fish->Id = i;
            fishManager->fish->Add(i, fish);

            Ref<OrvelEngine::GameObject> bulletObject = managed::New<OrvelEngine::GameObject>(System::String::New("Bullet"));
            const Vector3f at = BulletBenchSpot(i, kBulletBenchHeight);
            bulletObject->get_transform()->set_position(OrvelEngine::Vector3(at.x, at.y, at.z));
            Ref<Bullet> bullet = bulletObject->AddComponent<Bullet>();
            bullet->Init(10, 0, false, -1, 0, i, 0.6f, 0.0f, 0.8f, 0.0f, -1.0f);
            made->bullets.push_back(bullet);
        }
        return made;
    }();
    return *table;
}

void BM_BulletUpdates(benchmark::State& state)
{
    BulletBenchTable& table = BulletBenchSetUp();
    for (auto _ : state)
        for (const Ref<Bullet>& bullet : table.bullets)
            bullet->Update();
    state.SetItemsProcessed(state.iterations() * kBulletBenchCount);
}
BENCHMARK(BM_BulletUpdates);

void BM_BareDownwardRayTests(benchmark::State& state)
{
    BulletBenchSetUp();
    btCollisionWorld* world = GetDynamicsScene()->GetBulletWorld();
    std::vector<btVector3> origins;
    for (int i = 0; i < kBulletBenchCount; ++i)
    {
        const Vector3f at = BulletBenchSpot(i, kBulletBenchHeight);
        origins.emplace_back(at.x, at.y, at.z);
    }
    int hits = 0;
    for (auto _ : state)
    {
        hits = 0;
        for (const btVector3& from : origins)
        {
            const btVector3 to = from - btVector3(0.0f, 800.0f, 0.0f);
            btCollisionWorld::AllHitsRayResultCallback result(from, to);
            world->rayTest(from, to, result);
            hits += result.m_collisionObjects.size();
        }
    }
    state.counters["hits"] = double(hits);
    state.SetItemsProcessed(state.iterations() * kBulletBenchCount);
}
BENCHMARK(BM_BareDownwardRayTests);
} // namespace

ORVEL_BENCHMARK_MAIN();
