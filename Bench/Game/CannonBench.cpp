// A triple shot of the online cannon (the fire rules, the gold, three bullets from the pool set up at their muzzles,
// the fire animation restarted, the shot records; no server connected, so the requests stop at the client check)
// against its floor: three bare spawns from the same pool. Both return their bullets each round. Indicative figures:
// run an optimised build.
#include <benchmark/benchmark.h>

#include <string>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Game/Data/ConfigData.h"
#include "Game/Data/ConfigRows.h"
#include "Game/Data/GameState.h"
#include "Game/Fishing/Bullet.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/TableNames.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Pools/SpawnPool.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;

constexpr int64_t kCannonBenchGold = 1'000'000'000'000LL;

struct CannonBenchSetup
{
    Ref<CannonControllerAlt> cannons;
    Ref<PoolKit::SpawnPool> pool;
    Ref<Transform> bulletPrefab;
    Ref<PlayerInfo> player;
    Ref<FishingSceneController> scene;
};

Ref<GameObject> CannonBenchObject(const std::string& name, bool active = true)
{
    Ref<GameObject> object = managed::New<GameObject>(String::New(name));
    object->SetActive(active);
    return object;
}

void CannonBenchReturnAll(CannonBenchSetup& s)
{
    while (s.pool->Live->get_Count() > 0)
        s.pool->Despawn(s.pool->Live->get_Item(0).Get());
}

CannonBenchSetup& CannonBench()
{
    static pexabench::Engine engine("cannon-bench",
                                    {"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
    static CannonBenchSetup setup = [] {
        CannonBenchSetup s;
        Ref<GameState> state = GameState::get_Instance();
        state->SceneState = 1;
        state->SelectedGunId = 4;
        Ref<SeatData> seat = managed::New<SeatData>();
        state->MySeat = managed::New<SeatPlayer>(seat.Get(), 7);
        s.player = managed::New<PlayerInfo>(managed::New<PlayerData>(), managed::Array<int32_t>::New(4).Borrow());
        state->MyPlayer = s.player;

        using GunRows = System::Collections::Generic::Dictionary<int32_t, GunRow>;
        Ref<GunRows> guns = managed::New<GunRows>();
        Ref<GunRow> row = managed::New<GunRow>();
        row->gunId = 4;
        row->muzzleOffset = 60;
        row->bulletValue = 30;
        row->fireRate = 4;
        guns->Add(4, row);
        ConfigData::get_Instance()->TableCache->set_Item(String::New("#guns").Borrow(), guns.Get());

        CannonBenchObject(TableNames::kSceneCamera)->AddComponent<OrvelEngine::Camera>();
        Ref<GameObject> seatCamera = CannonBenchObject(TableNames::kSeatCamera);
        seatCamera->AddComponent<OrvelEngine::Camera>();
        for (int32_t i = 0; i < 4; ++i)
        {
            Ref<GameObject> cannon = CannonBenchObject(TableNames::kCannonPrefix + std::to_string(i));
            cannon->get_transform()->set_parent(seatCamera->get_transform().Get());
            cannon->get_transform()->set_localPosition(Vector3(-20.0f + 10.0f * i, -15.0f, 50.0f));
            Ref<GameObject> barrel = CannonBenchObject("Barrel");
            barrel->get_transform()->set_parent(cannon->get_transform().Get());
        }
        CannonBenchObject(TableNames::kTouchArea);

        Ref<GameObject> poolObject = CannonBenchObject(TableNames::kBulletPool, false);
        s.pool = poolObject->AddComponent<PoolKit::SpawnPool>();
        s.pool->Name = String::New(TableNames::kBulletPool);
        poolObject->SetActive(true);
        Ref<GameObject> prefabs = CannonBenchObject("Prefabs", false);
        Ref<GameObject> bullet = CannonBenchObject("Bullet");
        bullet->get_transform()->set_parent(prefabs->get_transform().Get());
        bullet->AddComponent<Bullet>();
        s.bulletPrefab = bullet->get_transform();

        CannonBenchObject("Fish")->AddComponent<FishManager>();
        s.scene = CannonBenchObject("Scene", false)->AddComponent<FishingSceneController>();
        (*s.scene->seatGunKinds)[0] = 4;
        FishingSceneController::Instance = s.scene;

        Ref<GameObject> table = CannonBenchObject("Cannons", false);
        s.cannons = table->AddComponent<CannonControllerAlt>();
        Ref<managed::Array<Transform>> bullets = managed::Array<Transform>::New(7);
        for (int32_t i = 0; i < 7; ++i)
            (*bullets)[i] = s.bulletPrefab;
        s.cannons->BulletPrefabs = bullets;
        table->SetActive(true);
        s.cannons->Start();
        s.cannons->ShotCost = 100;
        return s;
    }();
    return setup;
}

void BM_CannonTripleFireAt(benchmark::State& state)
{
    CannonBenchSetup& s = CannonBench();
    for (auto _ : state)
    {
        s.player->Gold = kCannonBenchGold;
        s.scene->shownGold = kCannonBenchGold;
        s.cannons->FireAt(false, 10.0f);
        CannonBenchReturnAll(s);
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_CannonTripleFireAt);

void BM_ThreeBarePoolSpawnsFloor(benchmark::State& state)
{
    CannonBenchSetup& s = CannonBench();
    for (auto _ : state)
    {
        for (int i = 0; i < 3; ++i)
            s.pool->Spawn(s.bulletPrefab.Get());
        CannonBenchReturnAll(s);
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_ThreeBarePoolSpawnsFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
