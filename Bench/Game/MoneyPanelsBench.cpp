// The lobby's money panels against their floors: the bag panel's grid rebuilt for 300 items (BagPanel.RebuildGrid:
// each cell found by name, its parts shown, its collider and sprites set, its count written) against 300 bare
// SetActive calls and sprite sets on the same cells; a 200-entry paired-list page rebuilt from its parked rows
// (re-parented, placed and re-bound) against its first build, which clones every row; the bag window's item list
// laid out over 100 item rows (ItemActionPanel.Layout: each row's view found, its owned count looked up and written)
// against 100 bare label sets. Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Game/Data/ExchangeModel.h"
#include "Game/Data/GameState.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Shell/AtlasManager.h"
#include "Platform/Bcl/Formatting.h"
#include "Tests/Game/Shell/ItemPanelsTestSupport.h"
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
constexpr int32_t kBenchItemRows = 100;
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
    Ref<ItemActionPanel> itemList;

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
        // The item list: the table's rows, then clones of its slot template up to 100 rows.
        itemList = itempanelstest::PlaceFilled<ItemActionPanel>(nullptr, itempanelstest::FillActionList);
        Ref<OrvelEngine::Transform> grid = itemList->slotGrid->get_transform();
        for (int32_t row = grid->get_childCount() + 1; row <= kBenchItemRows; ++row)
        {
            Ref<GameObject> slot = managed::As<GameObject>(OrvelEngine::Object::Instantiate(itemList->slotTemplate.Get()));
            slot->SetActive(true);
            slot->get_transform()->set_parent(grid.Get());
            slot->GetComponent<ItemSlotView>()->SetItem(row);
        }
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

void BM_ItemListLayoutOf100Rows(benchmark::State& state)
{
    MoneyBenchScene& scene = MoneyScene();
    for (auto _ : state)
        scene.itemList->Layout();
}
BENCHMARK(BM_ItemListLayoutOf100Rows);

// The floor: the 100 rows' count labels set directly.
void BM_100BareLabelSets(benchmark::State& state)
{
    MoneyBenchScene& scene = MoneyScene();
    Ref<OrvelEngine::Transform> grid = scene.itemList->slotGrid->get_transform();
    std::vector<Ref<UILabel>> labels;
    for (int32_t k = 0; k < grid->get_childCount(); ++k)
        labels.push_back(grid->GetChild(k)->get_gameObject()->GetComponent<ItemSlotView>()->countLabel);
    for (auto _ : state)
        for (size_t k = 0; k < labels.size(); ++k)
            labels[k]->set_text(bcl::Int32ToString(int32_t(k % 7)).Borrow());
}
BENCHMARK(BM_100BareLabelSets);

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
