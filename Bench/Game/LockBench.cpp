// A lock tap (CannonControllerAlt.LockFishAtTouch: the camera's ray through RaycastAll, every hit's fish looked up and
// its kind and screen point tested, the lock line and the requests; no server connected, so they stop at the client
// check) over a ray through 50 fish, of which only the one the query returns last can be locked, so every hit is
// visited, against its floor: the bare Physics.RaycastAll of the same ray. Then the random spawner's draw from a bag
// of 30 paths against std::shuffle of 30 values, per value handed out. Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>

#include "Bench/BenchMain.h"
#include "Game/Data/ConfigData.h"
#include "Game/Data/ConfigRows.h"
#include "Game/Data/GameState.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/RandomFishSpawner.h"
#include "Game/Fishing/TableNames.h"
#include "Platform/Managed/Metadata.h"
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
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Support/EngineTestStart.h"
#include "Toolkits/UI/UICamera.h"

namespace
{
using managed::Ref;
using OrvelEngine::Vector3;

constexpr int kLockBenchFish = 50;
constexpr float kLockBenchFirstDepth = 20.0f;
constexpr float kLockBenchSpacing = 4.0f;

template <class T>
T* LockBenchCreate()
{
    T* object = static_cast<T*>(::Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

int LockBenchSilent(int, const char*, va_list)
{
    return 0;
}

Ref<OrvelEngine::GameObject> LockBenchObject(const std::string& name)
{
    Ref<OrvelEngine::GameObject> object = managed::New<OrvelEngine::GameObject>(System::String::New(name));
    object->SetActive(true);
    return object;
}

struct LockBenchTable
{
    Ref<CannonControllerAlt> cannons;
    OrvelEngine::Ray ray;
    int32_t mask = 0;
    int32_t lockableId = -1;
};

// The engine, the scripts, a physics world with 50 fish boxes in a row along the scene camera's view axis (kind 0,
// which cannot be locked, but the last hit the query returns of kind 16), the game state at the online table and the
// cannons.
LockBenchTable& LockBenchSetUp()
{
    static LockBenchTable* table = [] {
        StartEngineForTests();
        namespace fs = std::filesystem;
        const std::string folder = (fs::temp_directory_path() / ("lock-bench-" + std::to_string(getpid()))).string();
        fs::create_directories(fs::path(folder) / "Metadata");
        managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat");
        const char* args[] = {""};
        SetConsolePrintHook(&LockBenchSilent);
        StartScripting(folder.c_str(), folder.c_str(), 1, args);
        fs::remove_all(folder);
        auto* scripts = LockBenchCreate<MonoManager>();
        SetGlobalManager(kMonoManager, scripts);
        scripts->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
        scripts->FinishLoad(0);
        SetGlobalManager(kTimeManager, LockBenchCreate<TimeManager>());
        SetGlobalManager(kDelayedCallManager, LockBenchCreate<DelayedCallManager>());
        auto* physics = LockBenchCreate<PhysicsManager>();
        SetGlobalManager(kPhysicsManager, physics);
        physics->FinishLoad(0);

        Ref<GameState> state = GameState::get_Instance();
        state->SceneState = 1;
        state->StateFlags = 4;  // lock mode
        state->MySeat = managed::New<SeatPlayer>();
        state->MyPlayer = managed::New<PlayerInfo>(managed::New<PlayerData>(), managed::Array<int32_t>::New(4).Borrow());
        // The selected gun's row: the lock's fire routine reads its rate; there is no config resource to load it from.
        using GunRows = System::Collections::Generic::Dictionary<int32_t, GunRow>;
        Ref<GunRows> guns = managed::New<GunRows>();
        Ref<GunRow> gun = managed::New<GunRow>();
        gun->gunId = state->SelectedGunId;
        gun->fireRate = 4;
        guns->Add(gun->gunId, gun);
        ConfigData::get_Instance()->TableCache->set_Item(System::String::New("#guns").Borrow(), guns.Get());

        Ref<OrvelEngine::GameObject> sceneCamera = LockBenchObject(TableNames::kSceneCamera);
        sceneCamera->AddComponent<OrvelEngine::Camera>();
        Ref<OrvelEngine::GameObject> seatCamera = LockBenchObject(TableNames::kSeatCamera);
        seatCamera->AddComponent<OrvelEngine::Camera>();
        for (int32_t i = 0; i < 4; ++i)
        {
            Ref<OrvelEngine::GameObject> cannon = LockBenchObject(TableNames::kCannonPrefix + std::to_string(i));
            cannon->get_transform()->set_parent(seatCamera->get_transform().Get());
            cannon->get_transform()->set_localPosition(Vector3(-20.0f + 10.0f * static_cast<float>(i), -15.0f, 50.0f));
            Ref<OrvelEngine::GameObject> barrel = LockBenchObject("Barrel");
            barrel->get_transform()->set_parent(cannon->get_transform().Get());
        }
        LockBenchObject(TableNames::kTouchArea);

        Ref<FishManager> fishManager = LockBenchObject("Fish")->AddComponent<FishManager>();
        FishManager::Instance = fishManager;
        Ref<OrvelEngine::GameObject> sceneObject = managed::New<OrvelEngine::GameObject>(System::String::New("Scene"));
        Ref<FishingSceneController> scene = sceneObject->AddComponent<FishingSceneController>();
        FishingSceneController::Instance = scene;
        // Enough gold for a shot, so the lock's fire routine waits instead of turning automatic fire off.
        scene->shownGold = 1000000;

        for (int i = 0; i < kLockBenchFish; ++i)
        {
            Orvel::GameObject* fishObject = LockBenchCreate<Orvel::GameObject>();
            fishObject->AttachComponent(*LockBenchCreate<Orvel::Transform>());
            fishObject->SetActive(true);
            fishObject->GetTransform()->SetPosition(Vector3f(0.0f, 0.0f, kLockBenchFirstDepth + kLockBenchSpacing * float(i)));
            BoxCollider* box = LockBenchCreate<BoxCollider>();
            fishObject->AttachComponent(*box);
            box->SetSize(Vector3f(2.0f, 2.0f, 2.0f));
            Ref<OrvelEngine::GameObject> fishWrapper(reinterpret_cast<OrvelEngine::GameObject*>(ScriptingWrapperFor(fishObject)));
            Ref<Fish> fish = fishWrapper->AddComponent<Fish>();
            fish->Id = i;
            fish->Kind = 0;
            fishManager->fish->Add(i, fish);
        }

        auto* made = new LockBenchTable();
        Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>(System::String::New("Cannons"));
        holder->SetActive(false);
        made->cannons = holder->AddComponent<CannonControllerAlt>();
        holder->SetActive(true);
        made->cannons->Start();
        Ref<OrvelEngine::Camera> camera = made->cannons->SceneCamera;
        // The table scene takes its view from the screen when it starts; with no screen here that would be empty
        // and no fish would be in view, so the view is the scene camera's.
        state->ViewRect = camera->get_pixelRect();
        const Vector3 touch = camera->WorldToScreenPoint(Vector3(0.0f, 0.0f, kLockBenchFirstDepth));
        UICamera::lastPointerPosition = OrvelEngine::Vector2(touch.x, touch.y);
        made->ray = camera->ScreenPointToRay(Vector3(touch.x, touch.y, 0.0f));
        made->mask = camera->get_cullingMask();
        // The hits are visited in the order the query returns them, which is not by distance.
        Ref<managed::Array<OrvelEngine::RaycastHit>> hits =
            OrvelEngine::Physics::RaycastAll(made->ray, 820.0f, made->mask);
        if (hits != nullptr && hits->get_Length() == kLockBenchFish)
        {
            Ref<OrvelEngine::Collider> last = (*hits)[kLockBenchFish - 1].get_collider();
            Ref<Fish> lockable = last->GetComponent<Fish>();
            lockable->Kind = 16;
            made->lockableId = lockable->Id;
        }
        SetConsolePrintHook(nullptr);
        return made;
    }();
    return *table;
}

void BM_LockFishAtTouchOver50Hits(benchmark::State& state)
{
    LockBenchTable& table = LockBenchSetUp();
    // The first tap locks the fish and starts its fire routine; the timed ones switch from it to itself (lock line,
    // release, lock).
    table.cannons->LockFishAtTouch();
    if (table.lockableId < 0 || (*table.cannons->LockedFishIds)[0] != table.lockableId)
    {
        state.SkipWithError("the tap did not lock the last hit's fish: the set-up does not reach the locking path");
        return;
    }
    for (auto _ : state)
        table.cannons->LockFishAtTouch();
    state.counters["locked"] = double((*table.cannons->LockedFishIds)[0]);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LockFishAtTouchOver50Hits);

void BM_BareRaycastAllOfTheSameRay(benchmark::State& state)
{
    LockBenchTable& table = LockBenchSetUp();
    int32_t hits = 0;
    for (auto _ : state)
    {
        Ref<managed::Array<OrvelEngine::RaycastHit>> found = OrvelEngine::Physics::RaycastAll(table.ray, 820.0f, table.mask);
        hits = found != nullptr ? found->get_Length() : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareRaycastAllOfTheSameRay);

// Per value handed out: a bag of 30 reshuffles once a round.
void BM_NextFromBagOf30(benchmark::State& state)
{
    LockBenchSetUp();
    Ref<managed::Array<int32_t>> bag = managed::Array<int32_t>::New(RandomFishSpawner::kPathCount + 1);
    RandomFishSpawner::Shuffle(bag);
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomFishSpawner::NextFromBag(bag));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NextFromBagOf30);

// The floor: one std::shuffle of 30 values a round, per value read.
void BM_StdShuffleOf30(benchmark::State& state)
{
    std::mt19937 random(7);
    int values[RandomFishSpawner::kPathCount];
    std::iota(values, values + RandomFishSpawner::kPathCount, 0);
    int cursor = RandomFishSpawner::kPathCount;
    for (auto _ : state)
    {
        if (cursor == RandomFishSpawner::kPathCount)
        {
            std::shuffle(values, values + RandomFishSpawner::kPathCount, random);
            cursor = 0;
        }
        benchmark::DoNotOptimize(values[cursor++]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StdShuffleOf30);
} // namespace

ORVEL_BENCHMARK_MAIN();
