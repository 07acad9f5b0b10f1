// Resource path lookup over 50,000 paths: the resource manager's lower-casing ordered lookup against
// std::unordered_multimap keyed by the already lower-case path.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Player/ResourceManager.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
constexpr int kPaths = 50000;

std::vector<std::string> MakePaths()
{
    std::vector<std::string> paths;
    paths.reserve(kPaths);
    for (int i = 0; i < kPaths; ++i)
        paths.push_back("ui/atlas" + std::to_string(i % 97) + "/sprite_" + std::to_string(i));
    return paths;
}

// The queries as scripts ask them, with capitals.
std::vector<std::string> MakeQueries(const std::vector<std::string>& paths)
{
    std::vector<std::string> queries;
    for (size_t i = 0; i < paths.size(); i += 7)
    {
        std::string query = paths[i];
        query[0] = 'U';
        queries.push_back(query);
    }
    return queries;
}

ResourceManager& Manager()
{
    static ResourceManager* manager = [] {
        RunInitializeCallbacks();
        RegisterAllClasses();
        REGISTER_CLASS_CALLBACKS(ResourceManager, nullptr, nullptr, nullptr);
        InitializeAllClasses();
        ResourceManager* created = static_cast<ResourceManager*>(
            Object::CreateObjectByClassID(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        int32_t id = 2;
        for (const std::string& path : MakePaths())
            created->GetContainer().emplace(path, PPtr<Object>(id += 2));
        return created;
    }();
    return *manager;
}

void BM_ResourceManagerPathLookup(benchmark::State& state)
{
    ResourceManager& manager = Manager();
    const std::vector<std::string> queries = MakeQueries(MakePaths());
    for (auto _ : state)
        for (const std::string& query : queries)
            benchmark::DoNotOptimize(manager.GetPathRange(query).first);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(queries.size()));
}
BENCHMARK(BM_ResourceManagerPathLookup);

void BM_UnorderedMultimapPathLookup(benchmark::State& state)
{
    std::unordered_multimap<std::string, PPtr<Object>> container;
    int32_t id = 2;
    for (const std::string& path : MakePaths())
        container.emplace(path, PPtr<Object>(id += 2));
    const std::vector<std::string> queries = MakeQueries(MakePaths());
    for (auto _ : state)
        for (const std::string& query : queries)
        {
            std::string key(query);
            for (char& c : key)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            benchmark::DoNotOptimize(container.equal_range(key).first);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(queries.size()));
}
BENCHMARK(BM_UnorderedMultimapPathLookup);
} // namespace

BENCHMARK_MAIN();
