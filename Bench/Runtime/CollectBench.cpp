// The unused-asset collection over 10,000 and 100,000 objects (a scene of game objects with renderers,
// each renderer's material and texture loaded from a file; everything is reachable, so nothing is
// destroyed and every run sees the same registry), against one walk of the instance-ID map (the floor).
// With file IDs below 64000 lookups use the flat index, above it the hash map.
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <vector>

#include "Runtime/Objects/ObjectInternal.h"
#include "Runtime/Player/CollectUnusedAssets.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Runtime/Player/CollectTestClasses.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
using namespace collecttest;

int Silent(int, const char*, va_list) { return 0; }

void StartEngine()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    StartEngineForTests(&RegisterCollectTestClasses);
    SetConsolePrintHook(&Silent);  // the collection's console lines would drown the figures
}

// objectCount objects in groups of four: game object, renderer, material (file), texture (file).
class Scene
{
public:
    Scene(int objectCount, int32_t firstFileID)
    {
        StartEngine();
        for (int i = 0; i < objectCount / 4; ++i)
        {
            const int32_t fileID = firstFileID + 4 * i;
            Texture2D* texture = static_cast<Texture2D*>(
                Object::CreateObjectByClassID(Texture2D::kClassID, fileID, kMemBaseObject, kCreateObjectDefault));
            texture->SetIsPersistent(true);
            Material* material = static_cast<Material*>(
                Object::CreateObjectByClassID(Material::kClassID, fileID + 2, kMemBaseObject, kCreateObjectDefault));
            material->SetIsPersistent(true);
            material->m_MainTex = texture;
            MeshRenderer* renderer = static_cast<MeshRenderer*>(
                Object::CreateObjectByClassID(MeshRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            renderer->m_Materials.push_back(PPtr<Object>(material));
            Orvel::GameObject* gameObject = static_cast<Orvel::GameObject*>(
                Object::CreateObjectByClassID(Orvel::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            gameObject->AttachComponent(*renderer);
            m_Objects.insert(m_Objects.end(), {gameObject, renderer, material, texture});
        }
    }
    ~Scene()
    {
        for (Object* object : m_Objects)
            DeleteObjectImmediately(object);
    }

private:
    std::vector<Object*> m_Objects;
};

void BM_CollectUnusedAssets(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state)
        CollectUnusedAssets(true);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Second argument: the first file ID (2: flat index for 10,000 objects; 70000: hash map).
BENCHMARK(BM_CollectUnusedAssets)->Args({10000, 2})->Args({10000, 70000})->Args({100000, 70000})
    ->Unit(benchmark::kMicrosecond);

void BM_InstanceIDMapWalk(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)), 70000);
    for (auto _ : state)
    {
        uint32_t sum = 0;
        BeginObjectCreationLock();
        for (InstanceIDMap::Bucket& bucket : *GetInstanceIDMap())
            sum += bucket.value->GetFlagWord();
        EndObjectCreationLock();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstanceIDMapWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
