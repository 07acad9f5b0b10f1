// Small widgets against their floors: 500 texture widgets refilled in one panel pass (every widget changed, its
// quad rebuilt and batched) against a memcpy of the same vertex bytes; and the frame list of a sprite animation
// rebuilt over a 1,000-sprite atlas (prefix test and the invariant culture's order) against std::sort of the
// same names as std::string.
// Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/MemcpyFloor.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Runtime/Utilities/Log.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Texture2D.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaSpriteFrames.h"
#include "Toolkits/UI/PexaTextureWidget.h"

namespace
{
using managed::Ref;
using System::String;

constexpr int32_t kWidgetsBenchTextures = 500;
constexpr int32_t kWidgetsBenchSprites = 1000;
// What one quad puts in the panel's buffers: four positions, texture coordinates and colours.
constexpr size_t kWidgetsBenchQuadBytes = 4 * (sizeof(OrvelEngine::Vector3) + sizeof(OrvelEngine::Vector2) + sizeof(OrvelEngine::Color32));

pexabench::Engine& WidgetsEngine()
{
    static pexabench::Engine engine("pexa-widgets-bench");
    return engine;
}

// One panel of 500 texture widgets on one texture, built and batched once.
std::vector<Ref<PexaTextureWidget>>& TextureWidgets()
{
    static std::vector<Ref<PexaTextureWidget>> widgets;
    if (!widgets.empty())
        return widgets;
    pexabench::Engine& engine = WidgetsEngine();
    Ref<OrvelEngine::GameObject> panelObject = managed::New<OrvelEngine::GameObject>(String::New("Panel"));
    panelObject->AddComponent<PexaPanel>();
    Ref<OrvelEngine::Transform> panelTransform = panelObject->get_transform();
    Ref<OrvelEngine::Texture2D> texture = managed::New<OrvelEngine::Texture2D>(64, 64);
    for (int32_t i = 0; i < kWidgetsBenchTextures; ++i)
    {
        Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(String::New("Picture"));
        Ref<OrvelEngine::Transform> t = go->get_transform();
        t->set_parent(panelTransform.Get());
        t->set_localPosition(OrvelEngine::Vector3(static_cast<float>(i % 25) * 40.0f, static_cast<float>(i / 25) * 40.0f, 0.0f));
        Ref<PexaTextureWidget> widget = go->AddComponent<PexaTextureWidget>();
        widget->set_mainTexture(texture.Get());
        widget->depth = i;
        widget->SetDimensions(32, 32);
        widgets.push_back(widget);
    }
    SetConsolePrintHook(&pexabench::Silent);  // no shader is loaded: each draw call says so once
    for (int32_t frame = 0; frame < 3; ++frame)
        engine.Frame();
    SetConsolePrintHook(nullptr);
    return widgets;
}

void BM_TextureWidgetsRefilledInOnePanelPass(benchmark::State& state)
{
    std::vector<Ref<PexaTextureWidget>>& widgets = TextureWidgets();
    pexabench::Engine& engine = WidgetsEngine();
    float u = 0.0f;
    for (auto _ : state)
    {
        u = u > 0.25f ? 0.0f : 0.5f;
        for (const Ref<PexaTextureWidget>& w : widgets)
            w->set_uvRect(OrvelEngine::Rect(u, 0.0f, 0.5f, 1.0f));
        engine.time->Update();
        Orvel::GetLateBehaviourManager().Update();
    }
    state.SetItemsProcessed(state.iterations() * kWidgetsBenchTextures);
}
BENCHMARK(BM_TextureWidgetsRefilledInOnePanelPass);

void BM_TextureWidgetVertexBytesMemcpyFloor(benchmark::State& state)
{
    RunMemcpyFloor(state, kWidgetsBenchQuadBytes * kWidgetsBenchTextures);
    state.SetItemsProcessed(state.iterations() * kWidgetsBenchTextures);
}
BENCHMARK(BM_TextureWidgetVertexBytesMemcpyFloor);

std::string FrameName(int32_t i)
{
    // Names in an order of their own: the sort has work to do.
    return "run_" + std::to_string((i * 7919) % kWidgetsBenchSprites);
}

Ref<PexaSpriteFrames> FramesOverBigAtlas()
{
    static Ref<PexaSpriteFrames> frames;
    if (frames != nullptr)
        return frames;
    WidgetsEngine();
    Ref<OrvelEngine::GameObject> atlasObject = managed::New<OrvelEngine::GameObject>(String::New("Atlas"));
    Ref<PexaAtlas> atlas = atlasObject->AddComponent<PexaAtlas>();
    for (int32_t i = 0; i < kWidgetsBenchSprites; ++i)
    {
        Ref<PexaAtlasSprite> s = managed::New<PexaAtlasSprite>();
        s->name = String::New(FrameName(i));
        s->width = s->height = 8;
        atlas->spriteList->Add(s);
    }
    Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(String::New("Animated"));
    Ref<PexaSprite> sprite = go->AddComponent<PexaSprite>();
    sprite->set_atlas(atlas.Get());
    frames = go->AddComponent<PexaSpriteFrames>();
    frames->set_namePrefix(String::New("run_").Borrow());
    return frames;
}

void BM_SpriteFramesRebuiltOverAThousandSprites(benchmark::State& state)
{
    Ref<PexaSpriteFrames> frames = FramesOverBigAtlas();
    for (auto _ : state)
    {
        frames->RebuildFrameList();
        benchmark::DoNotOptimize(frames->frameNames.Get());
    }
    state.SetItemsProcessed(state.iterations() * kWidgetsBenchSprites);
}
BENCHMARK(BM_SpriteFramesRebuiltOverAThousandSprites);

void BM_StdSortOfTheSameNamesFloor(benchmark::State& state)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < kWidgetsBenchSprites; ++i)
        names.push_back(FrameName(i));
    std::vector<std::string> sorted;
    for (auto _ : state)
    {
        sorted = names;
        std::sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidgetsBenchSprites);
}
BENCHMARK(BM_StdSortOfTheSameNamesFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
