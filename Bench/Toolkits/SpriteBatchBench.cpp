// A static batch of 1,000 sprites. Its build (every entry's quad moved into one mesh) against a plain loop
// writing the same positions, texture coordinates, colours and indices (the floor); and its frame on the
// OpenGL ES 2.0 device over llvmpipe (the camera's cull and render and a finish) against the same 1,000 sprites
// drawn one by one, each its own mesh and renderer. The counter is the device's draw calls of the frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/OrthoBenchScreen.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Utilities/Log.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Shader.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Batching/skrimStaticSpriteBatcher.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteInfo.h"

namespace
{
using managed::Array;
using managed::Ref;
namespace Script = OrvelEngine;
using namespace Skrimkit;

constexpr int kBatchScreen = 640;
constexpr int32_t kBatchSprites = 1000;
constexpr float kBatchSpriteSide = 16.0f;  // units, one unit a pixel
constexpr float kBatchSpriteStep = 20.0f;
constexpr int32_t kBatchColumns = 32;

std::string BatchShaderText()
{
    std::ifstream in(ORVEL_SKRIMKIT_BLEND_SHADER);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sprite i's place on a 32-column grid centred on the screen, in front of the camera.
Script::Vector3 BatchPlace(int32_t i)
{
    const float half = (kBatchColumns - 1) * kBatchSpriteStep / 2.0f;
    return Script::Vector3(static_cast<float>(i % kBatchColumns) * kBatchSpriteStep - half,
                           static_cast<float>(i / kBatchColumns) * kBatchSpriteStep - half, 0.0f);
}

// A 16-unit quad over the whole atlas, centred on its origin.
Ref<skrimSpriteInfo> BatchQuad(Script::Material* material)
{
    Ref<skrimSpriteInfo> sprite = managed::New<skrimSpriteInfo>();
    sprite->name = System::String::New("cell");
    sprite->positions = Array<Script::Vector3>::New(4);
    sprite->uvs = Array<Script::Vector2>::New(4);
    sprite->indices = Array<int32_t>::New(6);
    const float h = kBatchSpriteSide / 2.0f;
    for (int32_t k = 0; k < 4; ++k)
    {
        (*sprite->positions)[k] = Script::Vector3((k & 1) ? h : -h, (k >> 1) ? h : -h, 0.0f);
        (*sprite->uvs)[k] = Script::Vector2(static_cast<float>(k & 1), static_cast<float>(k >> 1));
    }
    const int32_t quad[6] = {0, 3, 1, 2, 3, 0};
    for (int32_t k = 0; k < 6; ++k)
        (*sprite->indices)[k] = quad[k];
    (*sprite->boundsData)[1] = Script::Vector3(kBatchSpriteSide, kBatchSpriteSide, 0.0f);
    (*sprite->untrimmedBoundsData)[1] = Script::Vector3(kBatchSpriteSide, kBatchSpriteSide, 0.0f);
    sprite->material = material;
    return sprite;
}

struct BatchScene
{
    std::unique_ptr<GfxDeviceGLES20> device;
    Ref<skrimStaticSpriteBatcher> batcher;
    std::vector<Ref<Script::GameObject>> singles;
    bool ready = false;
};

pexabench::Engine& BatchEngine()
{
    static pexabench::Engine engine("sprite-batch-bench");
    return engine;
}

// The device, camera, collection, the 1,000 single sprites and the batch of the same 1,000, once for the
// program (kept to its end, as the engine is). Null when this machine has no OpenGL ES or the shader is missing.
BatchScene* Scene()
{
    static BatchScene& scene = *new BatchScene();
    static bool tried = false;
    if (tried)
        return scene.ready ? &scene : nullptr;
    tried = true;
    pexabench::Engine& engine = BatchEngine();
    SetConsolePrintHook(&pexabench::Silent);  // the table fill names the engine classes the script API lacks
    GetMonoManager()->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
    GetMonoManager()->FinishLoad(0);
    SetConsolePrintHook(nullptr);
    if (!pexabench::StartOrthoScreen(scene.device, kBatchScreen, BatchShaderText(), "Skrimkit/Blend Vertex Color"))
        return nullptr;

    Ref<Script::Shader> blend = Script::Shader::Find(System::String::New("Skrimkit/Blend Vertex Color").Borrow());
    if (blend == nullptr)
        return nullptr;
    // An 8 x 8 atlas, red over all of it.
    Ref<Script::Texture2D> texture = managed::New<Script::Texture2D>(8, 8);
    Ref<Array<Script::Color>> texels = Array<Script::Color>::New(8 * 8);
    for (int32_t i = 0; i < 8 * 8; ++i)
        (*texels)[i] = Script::Color(1, 0, 0, 1);
    texture->SetPixels(texels);
    texture->Apply();
    Ref<Script::Material> material = managed::New<Script::Material>(blend.Get());
    material->set_mainTexture(texture.Get());
    Ref<Script::GameObject> library = managed::New<Script::GameObject>(System::String::New("Library"));
    Ref<skrimSpriteCollectionData> collection = library->AddComponent<skrimSpriteCollectionData>();
    collection->collectionName = System::String::New("Cells");
    collection->materials = Array<Script::Material>::New(1);
    (*collection->materials)[0] = material;
    collection->sprites = Array<skrimSpriteInfo>::New(1);
    (*collection->sprites)[0] = BatchQuad(material.Get());

    for (int32_t i = 0; i < kBatchSprites; ++i)
    {
        Ref<Script::GameObject> single = managed::New<Script::GameObject>(System::String::New("Cell"));
        single->get_transform()->set_position(BatchPlace(i));
        single->AddComponent(System::String::New("MeshFilter").Borrow());
        single->AddComponent(System::String::New("MeshRenderer").Borrow());
        Ref<skrimSprite> sprite = single->AddComponent<skrimSprite>();
        sprite->spriteId = -1;
        sprite->SetSprite(collection.Get(), 0);
        sprite->Build();
        scene.singles.push_back(single);
    }

    Ref<Script::GameObject> batchObject = managed::New<Script::GameObject>(System::String::New("Batch"));
    batchObject->AddComponent(System::String::New("MeshFilter").Borrow());
    batchObject->AddComponent(System::String::New("MeshRenderer").Borrow());
    scene.batcher = batchObject->AddComponent<skrimStaticSpriteBatcher>();
    scene.batcher->formatVersion = 2;  // the matrices come from the entries' places
    scene.batcher->batchFlags = 0;
    scene.batcher->entries = Array<skrimBatchEntry>::New(kBatchSprites);
    for (int32_t i = 0; i < kBatchSprites; ++i)
    {
        Ref<skrimBatchEntry> entry = managed::New<skrimBatchEntry>();
        entry->collection = collection;
        entry->localPosition = BatchPlace(i);
        (*scene.batcher->entries)[i] = entry;
    }
    scene.batcher->Build();
    engine.Frame();  // the components start
    scene.ready = scene.batcher->batchMesh != nullptr && scene.batcher->batchMesh->get_vertexCount() == 4 * kBatchSprites;
    return scene.ready ? &scene : nullptr;
}

// Shows the batch or the single sprites, never both; the draws and whether the first sprite's centre is red.
int ShowOnly(BatchScene& scene, bool batched, bool& firstDrawn)
{
    scene.batcher->get_gameObject()->SetActive(batched);
    for (const Ref<Script::GameObject>& single : scene.singles)
        single->SetActive(!batched);
    Renderer::UpdatePendingRenderers();
    scene.device->ResetFrameStats();
    GetRenderManager().RenderCameras();
    const int draws = scene.device->GetLiveStats().drawCalls;
    const Script::Vector3 first = BatchPlace(0);
    uint8_t rgba[4] = {};
    firstDrawn = scene.device->ReadPixelsRGBA(static_cast<int>(first.x) + kBatchScreen / 2,
                                              static_cast<int>(first.y) + kBatchScreen / 2, 1, 1, rgba) &&
                 rgba[0] > 200 && rgba[2] < 50;
    return draws;
}

void BatchFrames(benchmark::State& state, bool batched)
{
    BatchScene* scene = Scene();
    if (scene == nullptr)
    {
        state.SkipWithError("no OpenGL ES device, blended sprite shader or batch");
        return;
    }
    bool drawn = false;
    const int draws = ShowOnly(*scene, batched, drawn);
    if (!drawn)
    {
        state.SkipWithError("the sprites did not reach the screen");
        return;
    }
    for (auto _ : state)
    {
        Renderer::UpdatePendingRenderers();
        GetRenderManager().RenderCameras();
        scene->device->WaitForGpuIdle();
    }
    state.counters["draws"] = draws;
    state.SetItemsProcessed(state.iterations() * kBatchSprites);
}

void BM_StaticBatchOf1000SpritesDrawn(benchmark::State& state)
{
    BatchFrames(state, true);
}
BENCHMARK(BM_StaticBatchOf1000SpritesDrawn)->Unit(benchmark::kMicrosecond);

void BM_TheSame1000SpritesDrawnOneByOne(benchmark::State& state)
{
    BatchFrames(state, false);
}
BENCHMARK(BM_TheSame1000SpritesDrawnOneByOne)->Unit(benchmark::kMicrosecond);

void BM_StaticBatchOf1000SpritesBuilt(benchmark::State& state)
{
    BatchScene* scene = Scene();
    if (scene == nullptr)
    {
        state.SkipWithError("no OpenGL ES device, blended sprite shader or batch");
        return;
    }
    for (auto _ : state)
        scene->batcher->Build();
    state.SetItemsProcessed(state.iterations() * kBatchSprites);
}
BENCHMARK(BM_StaticBatchOf1000SpritesBuilt)->Unit(benchmark::kMicrosecond);

// The floor of the build: the same 4,000 vertices (place plus corner, texture corner, white) and 6,000 indices
// written by a plain loop into arrays sized once.
void BM_PlainLoopWritingTheBatchBytesFloor(benchmark::State& state)
{
    std::vector<Script::Vector3> positions(4 * kBatchSprites);
    std::vector<Script::Vector2> uvs(4 * kBatchSprites);
    std::vector<Script::Color32> colors(4 * kBatchSprites);
    std::vector<uint16_t> indices(6 * kBatchSprites);
    const float h = kBatchSpriteSide / 2.0f;
    const uint16_t quad[6] = {0, 3, 1, 2, 3, 0};
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kBatchSprites; ++i)
        {
            const Script::Vector3 place = BatchPlace(i);
            for (int32_t k = 0; k < 4; ++k)
            {
                const size_t v = static_cast<size_t>(4 * i + k);
                positions[v] = Script::Vector3(place.x + ((k & 1) ? h : -h), place.y + ((k >> 1) ? h : -h), place.z);
                uvs[v] = Script::Vector2(static_cast<float>(k & 1), static_cast<float>(k >> 1));
                colors[v] = Script::Color32(255, 255, 255, 255);
            }
            for (int32_t k = 0; k < 6; ++k)
                indices[static_cast<size_t>(6 * i + k)] = static_cast<uint16_t>(4 * i + quad[k]);
        }
        benchmark::DoNotOptimize(positions.data());
        benchmark::DoNotOptimize(uvs.data());
        benchmark::DoNotOptimize(colors.data());
        benchmark::DoNotOptimize(indices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBatchSprites);
}
BENCHMARK(BM_PlainLoopWritingTheBatchBytesFloor)->Unit(benchmark::kMicrosecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
