// The feature models' merges against the same result through a hash index: the exchange catalogue's merge
// of 500 records into the 500 it holds (each record's item looked up by id) against an
// std::unordered_map<int, index> over the same items (both read the item table's row); the bag's item list of 300
// items (each item looked up by id, then the view rebuilt and sorted) against counts updated through an
// std::unordered_map and the view rebuilt the same way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "Bench/Game/SampleTablesBench.h"
#include "Game/Data/BagModel.h"
#include "Game/Data/ExchangeModel.h"

using managed::Ref;

namespace
{
constexpr int32_t kCatalogueSize = 500;
constexpr int32_t kBagSize = 300;

Ref<managed::Array<CatalogueRecord>> ModelsCatalogue()
{
    Ref<managed::Array<CatalogueRecord>> records = managed::Array<CatalogueRecord>::New(kCatalogueSize);
    for (int32_t i = 0; i < kCatalogueSize; ++i)
    {
        Ref<CatalogueRecord> record = managed::New<CatalogueRecord>();
        record->id = 1000 + i;
        record->cost = i;
        record->factor = 1.5f;
        record->stock = i;
        (*records)[i] = record;
    }
    return records;
}

void ExchangeMergeLinear(benchmark::State& state)
{
    TablesBenchSetup();
    TableManager::get_Instance()->LoadAll();
    Ref<ExchangeModel> model = ExchangeModel::get_Instance();
    Ref<managed::Array<CatalogueRecord>> records = ModelsCatalogue();
    model->OnMessage48(records);  // the catalogue is held: every record merges in place
    for (auto _ : state)
    {
        model->OnMessage48(records);
        benchmark::DoNotOptimize(model->CountA());
    }
    if (model->CountA() != kCatalogueSize)
        state.SkipWithError("the catalogue did not merge");
}
BENCHMARK(ExchangeMergeLinear);

// The peer: the same items, found through a hash index, filled from the same records and the same table rows.
struct IndexedItem
{
    int32_t id;
    int32_t cost;
    float factor;
    int64_t stock;
    Ref<ExchangeItemRow> row;
};

void ExchangeMergeHashIndex(benchmark::State& state)
{
    TablesBenchSetup();
    TableManager::get_Instance()->LoadAll();
    Ref<ExchangeItemTable> table = TableManager::get_Instance()->exchangeItemTable;
    Ref<managed::Array<CatalogueRecord>> records = ModelsCatalogue();
    std::vector<IndexedItem> items;
    std::unordered_map<int32_t, size_t> index;
    for (auto _ : state)
    {
        for (int32_t i = 0; i < records->get_Length(); ++i)
        {
            Ref<CatalogueRecord> record = (*records)[i];
            auto [at, added] = index.try_emplace(record->id, items.size());
            if (added)
                items.push_back({});
            items[at->second] = {record->id, record->cost, record->factor, record->stock, table->GetItem(record->id)};
        }
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(ExchangeMergeHashIndex);

Ref<managed::Array<int32_t>> ModelsBagIds(int32_t countBase, bool counts)
{
    Ref<managed::Array<int32_t>> values = managed::Array<int32_t>::New(kBagSize);
    for (int32_t i = 0; i < kBagSize; ++i)
        (*values)[i] = counts ? countBase + i : 41 + (i % 5) * 1000 + i;  // a few tagged rows, most without one
    return values;
}

void BagItemListLinear(benchmark::State& state)
{
    TablesBenchSetup();
    TableManager::get_Instance()->LoadAll();
    Ref<BagModel> bag = BagModel::get_Instance();
    Ref<managed::Array<int32_t>> ids = ModelsBagIds(0, false);
    Ref<managed::Array<int32_t>> counts = ModelsBagIds(1, true);
    bag->OnItemList(ids, counts);  // the items are held: every update finds its item
    for (auto _ : state)
    {
        bag->OnItemList(ids, counts);
        benchmark::DoNotOptimize(bag->Items->get_Count());
    }
    if (bag->Items->get_Count() != kBagSize)
        state.SkipWithError("the bag did not fill");
}
BENCHMARK(BagItemListLinear);

void BagItemListHashIndex(benchmark::State& state)
{
    TablesBenchSetup();
    TableManager::get_Instance()->LoadAll();
    Ref<BagModel> bag = BagModel::get_Instance();
    Ref<managed::Array<int32_t>> ids = ModelsBagIds(0, false);
    Ref<managed::Array<int32_t>> counts = ModelsBagIds(1, true);
    bag->OnItemList(ids, counts);
    std::unordered_map<int32_t, Ref<BagItem>> index;
    for (Ref<BagItem> item : *bag->Items)
        index.emplace(item->get_ItemId(), item);
    Ref<System::String> tag = System::String::New(BagModel::kBagTag);
    for (auto _ : state)
    {
        for (int32_t i = 0; i < ids->get_Length(); ++i)
            index.find((*ids)[i])->second->set_Count((*counts)[i]);
        bag->RebuildView(tag);
        benchmark::DoNotOptimize(bag->Items->get_Count());
    }
}
BENCHMARK(BagItemListHashIndex);
} // namespace

BENCHMARK_MAIN();
