// The lobby's money panels against their floors: the bag panel's grid rebuilt for 300 items (BagPanel.RebuildGrid:
// each cell found by name, its parts shown, its collider and sprites set, its count written) against 300 bare
// SetActive calls and sprite sets on the same cells; a 200-entry paired-list page rebuilt from its parked rows
// (re-parented, placed and re-bound) against its first build, which clones every row. Indicative figures: run an
// optimised build.
#include <benchmark/benchmark.h>

#include <string>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Game/Data/ExchangeModel.h"
#include "Game/Data/GameState.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Shell/AtlasManager.h"
#include "Tests/Game/Shell/MoneyPanelsTestSupport.h"
#include "Tests/Support/SampleTables.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaAtlasSprite.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

constexpr int32_t kBenchItems = 300;
constexpr int32_t kBenchEntries = 200;
constexpr char kBenchIcon[] = "bench_icon";

// An atlas holding the cells' and the icon's names, so every sprite set finds its picture.
void MoneyBenchAtlas()
{
    Ref<GameObject> holder = managed::New<GameObject>(String::New("MoneyBenchAtlas"));
    Ref<PexaAtlas> atlas = holder->AddComponent<PexaAtlas>();
    atlas->spriteList = managed::New<PexaAtlas::List<PexaAtlasSprite>>();
    for (const char* name : {kBenchIcon, moneypanels::bag::kFullCellSprite, moneypanels::bag::kEmptyCellSprite,
                             moneypanels::bag::kEmptySlotSprite})
    {
        Ref<PexaAtlasSprite> sprite = managed::New<PexaAtlasSprite>();
        sprite->name = String::New(name);
        sprite->width = sprite->height = 8;
        atlas->spriteList->Add(sprite);
    }
    AtlasManager::get_Instance()->AddAtlas(holder);
}

struct MoneyBenchScene
{
    pexabench::Engine engine{"money-panels-bench"};
    Ref<BagPanel> bag;
    Ref<PairedListPanel> lists;

    MoneyBenchScene()
    {
        sampletables::Load();
        MoneyBenchAtlas();
        // The local player, whose points the catalogue's slots compare with their costs.
        GameState::get_Instance()->MyPlayer =
            managed::New<PlayerInfo>(managed::New<PlayerData>(), managed::Array<int32_t>::New(4).Borrow());
        bag = moneypanelstest::Place<BagPanel>(moneypanelstest::FillBag);
        bag->items = managed::New<BagModel::ItemList>();
        for (int32_t i = 0; i < kBenchItems; ++i)
        {
            Ref<ItemInfo> info = managed::New<ItemInfo>();
            info->Id = 100000 + i;
            info->Name = String::New(kBenchIcon);
            Ref<BagItem> item = managed::New<BagItem>();
            item->Info = info;
            item->Count = 1 + i % 7;
            bag->items->Add(item);
        }
        bag->RebuildGrid();  // the cells, made once
        lists = moneypanelstest::Place<PairedListPanel>(moneypanelstest::FillLists);
        Ref<managed::Array<CatalogueRecord>> records = managed::Array<CatalogueRecord>::New(kBenchEntries);
        for (int32_t k = 0; k < kBenchEntries; ++k)
        {
            Ref<CatalogueRecord> record = managed::New<CatalogueRecord>();
            record->id = 1 + k;
            record->cost = 10;
            record->factor = 1.0f;
            record->stock = 3;
            (*records)[k] = record;
        }
        ExchangeModel::get_Instance()->OnMessage48(records);
    }
};

MoneyBenchScene& MoneyScene()
{
    static MoneyBenchScene scene;
    return scene;
}

void BM_BagGridRebuildOf300Items(benchmark::State& state)
{
    MoneyBenchScene& scene = MoneyScene();
    for (auto _ : state)
        scene.bag->RebuildGrid();
}
BENCHMARK(BM_BagGridRebuildOf300Items);

void BM_300BareSetActiveAndSpriteSets(benchmark::State& state)
{
    MoneyBenchScene& scene = MoneyScene();
    Ref<OrvelEngine::Transform> grid = scene.bag->gridRoot->get_transform();
    Ref<String> name = String::New(moneypanels::bag::kFullCellSprite);
    for (auto _ : state)
        for (int32_t i = 0; i < kBenchItems; ++i)
        {
            Ref<GameObject> cell = grid->GetChild(i)->get_gameObject();
            cell->SetActive(true);
            cell->GetComponent<PexaSprite>()->set_spriteName(name.Get());
        }
}
BENCHMARK(BM_300BareSetActiveAndSpriteSets);

// Parks every row (an empty list), then builds the 200 entries again from the holder.
void BM_ListPageRebuiltFromParkedRows(benchmark::State& state)
{
    MoneyBenchScene& scene = MoneyScene();
    Ref<ExchangeModel> model = ExchangeModel::get_Instance();
    scene.lists->BuildCatalogue(1);
    Ref<ExchangeModel::ItemList> kept = model->ItemsA;
    Ref<ExchangeModel::ItemList> none = managed::New<ExchangeModel::ItemList>();
    for (auto _ : state)
    {
        state.PauseTiming();
        model->ItemsA = none;
        scene.lists->BuildCatalogue(1);
        model->ItemsA = kept;
        state.ResumeTiming();
        scene.lists->BuildCatalogue(1);
    }
}
BENCHMARK(BM_ListPageRebuiltFromParkedRows);

// The first build: every row cloned from the template (the rows made are destroyed again, untimed).
void BM_ListPageFirstBuildWithClones(benchmark::State& state)
{
    MoneyBenchScene& scene = MoneyScene();
    for (auto _ : state)
    {
        state.PauseTiming();
        for (GameObject* parent : {scene.lists->content1.Get(), scene.lists->rowHolder1.Get()})
        {
            Ref<OrvelEngine::Transform> rows = parent->get_transform();
            while (rows->get_childCount() > 0)
            {
                Ref<GameObject> row = rows->GetChild(0)->get_gameObject();
                row->get_transform()->set_parent(nullptr);
                OrvelEngine::Object::DestroyImmediate(row.Get());
            }
        }
        state.ResumeTiming();
        scene.lists->BuildCatalogue(1);
    }
}
BENCHMARK(BM_ListPageFirstBuildWithClones);
} // namespace

ORVEL_BENCHMARK_MAIN();
