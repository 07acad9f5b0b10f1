// The mesh renderer's batch drawer on llvmpipe (OpenGL ES 2.0 device): 200 cubes of 24 vertices drawn as one
// dynamic run against the same 200 drawn one by one, and against the bare vertex transform of the same vertices
// (the floor of the batched path, without the driver). Counters: draw calls per frame; the time is per frame,
// with the driver finished each frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Meshes/VertexTransforms.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/BuildSettings.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
const int kMeshes = 200;
const float kUnit[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A cube of half size 0.02: four vertices a face, two triangles a face.
void MakeBenchCube(Mesh& mesh)
{
    std::vector<Vector3f> vertices;
    std::vector<uint32_t> indices;
    const float h = 0.02f;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = -1; side <= 1; side += 2)
        {
            const uint32_t first = uint32_t(vertices.size());
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& corner : corners)
            {
                float p[3];
                p[axis] = float(side) * h;
                p[(axis + 1) % 3] = corner[0] * h;
                p[(axis + 2) % 3] = corner[1] * h;
                vertices.emplace_back(p[0], p[1], p[2]);
            }
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(first + i);
        }
    mesh.SetVertices(vertices.data(), uint32_t(vertices.size()));
    mesh.SetTriangles(indices.data(), uint32_t(indices.size()), 0);
}

// 200 renderers on cubes of their own in a grid, with the device, the engine and the build settings they need.
struct MeshBatchScene
{
    std::unique_ptr<GfxDeviceGLES20> device;
    std::vector<Mesh*> meshes;
    std::vector<MeshRenderer*> renderers;
    std::vector<DrawBatchEntry> entries;
    Object* settings = nullptr;
    VertexChannelBinding binding;

    MeshBatchScene()
    {
        StartEngineForTests();
        device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 128, 128));
        if (device == nullptr)
            return;
        device->SetProjectionMatrix(kUnit);
        device->SetViewMatrix(kUnit);
        device->SetViewport(0, 0, 128, 128);
        SetGfxDevice(device.get());
        settings = Object::CreateObjectByClassID(BuildSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        settings->Reset();
        SetGlobalManager(kBuildSettings, settings);
        binding.Bind(kShaderChannelVertex, 1);
        for (int i = 0; i < kMeshes; ++i)
        {
            auto* mesh = static_cast<Mesh*>(
                Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
            mesh->Reset();
            mesh->FinishLoad(4);
            MakeBenchCube(*mesh);
            auto* renderer = static_cast<MeshRenderer*>(
                Object::CreateObjectByClassID(MeshRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            renderer->Reset();
            renderer->SetSharedMesh(mesh->GetInstanceID());
            Matrix4x4f transform;
            transform.SetIdentity();
            transform.GetPtr()[12] = float(i % 20) / 10.0f - 0.95f;
            transform.GetPtr()[13] = float(i / 20) / 5.0f - 0.9f;
            entries.push_back(DrawBatchEntry{transform, renderer, 0, 0});
            meshes.push_back(mesh);
            renderers.push_back(renderer);
        }
    }
    ~MeshBatchScene()
    {
        for (MeshRenderer* renderer : renderers)
            DeleteObjectImmediately(renderer);
        for (Mesh* mesh : meshes)
            DeleteObjectImmediately(mesh);
        if (settings != nullptr)
        {
            SetGlobalManager(kBuildSettings, nullptr);
            DeleteObjectImmediately(settings);
        }
        SetGfxDevice(nullptr);
        device.reset();
        StopEngineForTests();
    }
};

// Made once for the program (the engine starts once), and taken down before the program's statics go.
std::unique_ptr<MeshBatchScene> s_MeshBatchScene;

MeshBatchScene& Scene()
{
    if (s_MeshBatchScene == nullptr)
        s_MeshBatchScene.reset(new MeshBatchScene());
    return *s_MeshBatchScene;
}

void RunMeshFrames(benchmark::State& state, bool dynamicBatching)
{
    MeshBatchScene& scene = Scene();
    if (scene.device == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    static_cast<BuildSettings*>(scene.settings)->enableDynamicBatching = dynamicBatching;
    int drawCalls = 0;
    for (auto _ : state)
    {
        scene.device->GetLiveStats().ResetCounters();
        MeshRenderer::DrawBatch(scene.entries.data(), int(scene.entries.size()), scene.binding);
        GetGL().glFinish();
        drawCalls = scene.device->GetLiveStats().drawCalls;
    }
    state.counters["drawCalls"] = drawCalls;
}

void BM_TwoHundredMeshesInOneDynamicRun(benchmark::State& state) { RunMeshFrames(state, true); }
void BM_TwoHundredMeshesOneByOne(benchmark::State& state) { RunMeshFrames(state, false); }

// The same 200 x 24 positions through the batch transform into plain memory.
void BM_TwoHundredMeshesBareVertexTransform(benchmark::State& state)
{
    MeshBatchScene& scene = Scene();
    if (scene.device == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    std::vector<uint8_t> output(size_t(kMeshes) * 24 * 12);
    for (auto _ : state)
    {
        uint8_t* out = output.data();
        for (int i = 0; i < kMeshes; ++i)
        {
            uint32_t stride = 0;
            StridedVertexSource sources[kShaderChannelCount];
            sources[kShaderChannelVertex].data =
                scene.meshes[i]->GetVertexData().GetChannelData(kShaderChannelVertex, stride);
            sources[kShaderChannelVertex].stride = stride;
            const uint32_t count = scene.meshes[i]->GetVertexCount();
            TransformVerticesForBatch(sources, out, scene.entries[i].transform.GetPtr(), count, false);
            out += size_t(count) * 12;
        }
        benchmark::DoNotOptimize(output.data());
    }
}
} // namespace

BENCHMARK(BM_TwoHundredMeshesInOneDynamicRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoHundredMeshesOneByOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoHundredMeshesBareVertexTransform)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    s_MeshBatchScene.reset();
    return 0;
}
