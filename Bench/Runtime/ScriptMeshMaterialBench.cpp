// Script mesh and material edits against their floors. Mesh.vertices of 65,535 vertices (the stub, the
// binding's checks and the copy into the mesh) against one memcpy of the same 786,420 bytes. And
// Material.SetColor by name (the name mapped to its ID on every call) against SetColor by ID, and against a
// std::unordered_map<std::string, int> look-up of the name followed by the native set.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Shader.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
constexpr int32_t kMeshBenchVertices = 65535;

// A script wrapper bound to the native object, as a script holds it.
template <class Wrapper>
managed::Ref<Wrapper> MeshMaterialBenchWrapper(Object* native)
{
    ScriptingObjectRef object = NewScriptingObject(Wrapper::Class());
    SetInstanceIDOnScriptingWrapper(object.Get(), native->GetInstanceID());
    SetCachedPtrOnScriptingWrapper(object.Get(), native);
    return managed::Ref<Wrapper>(reinterpret_cast<Wrapper*>(object.Get()));
}

void BM_ScriptMeshVertices(benchmark::State& state)
{
    Mesh* native = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    managed::Ref<OrvelEngine::Mesh> mesh = MeshMaterialBenchWrapper<OrvelEngine::Mesh>(native);
    managed::Ref<managed::Array<OrvelEngine::Vector3>> vertices = managed::Array<OrvelEngine::Vector3>::New(kMeshBenchVertices);
    for (int32_t i = 0; i < kMeshBenchVertices; ++i)
        (*vertices)[i] = OrvelEngine::Vector3(float(i % 256), float(i / 256), 0.0f);
    for (auto _ : state)
    {
        mesh->set_vertices(vertices);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kMeshBenchVertices) * 12);
    DeleteObjectImmediately(native);
}
BENCHMARK(BM_ScriptMeshVertices);

void BM_MemcpyOfTheVertices(benchmark::State& state)
{
    std::vector<float> source(size_t(kMeshBenchVertices) * 3, 1.0f);
    std::vector<float> target(source.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(float));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(source.size() * sizeof(float)));
}
BENCHMARK(BM_MemcpyOfTheVertices);

struct MaterialBenchState
{
    Orvel::Material* native = nullptr;
    managed::Ref<OrvelEngine::Material> material;
    managed::Ref<System::String> name;
    MaterialBenchState()
    {
        native = Orvel::Material::CreateMaterial(nullptr, 0);
        material = MeshMaterialBenchWrapper<OrvelEngine::Material>(native);
        name = System::String::New("_Color");
    }
    ~MaterialBenchState() { DeleteObjectImmediately(native); }
};

void BM_ScriptSetColorByName(benchmark::State& state)
{
    MaterialBenchState bench;
    const OrvelEngine::Color colour(0.25f, 0.5f, 0.75f, 1.0f);
    for (auto _ : state)
    {
        bench.material->SetColor(bench.name.Get(), colour);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScriptSetColorByName);

void BM_ScriptSetColorByID(benchmark::State& state)
{
    MaterialBenchState bench;
    const int32_t id = OrvelEngine::Shader::PropertyToID(bench.name.Get());
    const OrvelEngine::Color colour(0.25f, 0.5f, 0.75f, 1.0f);
    for (auto _ : state)
    {
        bench.material->SetColor(id, colour);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScriptSetColorByID);

void BM_MapLookupThenNativeSetColor(benchmark::State& state)
{
    MaterialBenchState bench;
    std::unordered_map<std::string, int> ids;
    for (const char* name : {"_MainTex", "_Color", "_Cutoff", "_Shininess", "_SpecColor", "_BumpMap"})
        ids.emplace(name, Vitrail::FastPropertyName(name).index);
    const std::string name = "_Color";
    const ColorRGBAf colour(0.25f, 0.5f, 0.75f, 1.0f);
    for (auto _ : state)
    {
        bench.native->SetColor(ids.find(name)->second, colour);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MapLookupThenNativeSetColor);
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    StartEngineForTests();
    RegisterAllInternalCalls();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopEngineForTests();
    return 0;
}
