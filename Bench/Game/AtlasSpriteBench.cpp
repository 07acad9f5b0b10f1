// Setting a sprite by name through the atlas manager (a name it knows) against its floor: two
// std::unordered_map look-ups and the widget's two setters. Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Game/Shell/AtlasManager.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaAtlasSprite.h"

namespace
{
using managed::Ref;
using System::String;

constexpr int kAtlasBenchSprites = 64;

struct AtlasBenchSetup
{
    Ref<AtlasManager> manager;
    Ref<PexaSprite> widget;
    std::vector<Ref<String>> names;
    Ref<PexaAtlas> atlas;
    std::unordered_map<std::string, std::string> atlasOfSprite;
    std::unordered_map<std::string, PexaAtlas*> atlasByName;
    std::vector<std::string> plainNames;
};

AtlasBenchSetup& AtlasBench()
{
    static pexabench::Engine engine("atlas-sprite-bench");
    static AtlasBenchSetup setup = [] {
        AtlasBenchSetup s;
        Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>(String::New("BenchAtlas"));
        s.atlas = holder->AddComponent<PexaAtlas>();
        for (int i = 0; i < kAtlasBenchSprites; ++i)
        {
            Ref<PexaAtlasSprite> entry = managed::New<PexaAtlasSprite>();
            entry->name = String::New("sprite" + std::to_string(i));
            s.atlas->spriteList->Add(entry);
            s.names.push_back(entry->name);
            s.plainNames.push_back("sprite" + std::to_string(i));
            s.atlasOfSprite.emplace(s.plainNames.back(), "BenchAtlas");
        }
        s.atlasByName.emplace("BenchAtlas", s.atlas.Get());
        s.manager = managed::New<AtlasManager>();
        s.manager->AddAtlas(holder);
        Ref<OrvelEngine::GameObject> widgetObject = managed::New<OrvelEngine::GameObject>(String::New("BenchWidget"));
        s.widget = widgetObject->AddComponent<PexaSprite>();
        return s;
    }();
    return setup;
}

void BM_AtlasManagerSetSpriteHit(benchmark::State& state)
{
    AtlasBenchSetup& s = AtlasBench();
    size_t next = 0;
    for (auto _ : state)
    {
        s.manager->SetSprite(s.widget, s.names[next], false);
        next = (next + 1) % s.names.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AtlasManagerSetSpriteHit);

void BM_TwoMapFindsAndSettersFloor(benchmark::State& state)
{
    AtlasBenchSetup& s = AtlasBench();
    size_t next = 0;
    for (auto _ : state)
    {
        auto name = s.atlasOfSprite.find(s.plainNames[next]);
        auto atlas = s.atlasByName.find(name->second);
        s.widget->set_atlas(atlas->second);
        s.widget->set_spriteName(s.names[next]);
        next = (next + 1) % s.names.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TwoMapFindsAndSettersFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
