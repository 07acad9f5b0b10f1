// One Update of the procedural-texture system integrating 41 finished jobs (one 256 x 256 RGBA output each) into
// their textures on the OpenGL ES 2.0 device over llvmpipe, beside 41 bare glTexImage2D calls of the same bytes
// into one texture. The worker's generation is not timed; both finish the uploads, so the ratio is what to read.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <GLES2/gl2.h>

#include <memory>
#include <thread>
#include <vector>

#include "Bench/Runtime/ProceduralBenchObjects.h"
#include "Platform/Substance/SubstancePackage.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"

namespace
{
constexpr int kIntegratedJobs = SubstanceSystem::kWorkerBatchSize + 1;
constexpr uint16_t kIntegratedEdge = 256;

struct IntegrationScene
{
    std::unique_ptr<GfxDeviceGLES20> device;
    std::vector<ProceduralMaterial*> materials;
    std::vector<Object*> others;

    bool Make()
    {
        StartProceduralBenchClasses();
        device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 64, 64));
        if (device == nullptr)
            return false;
        SetGfxDevice(device.get());
        substancekit::Package bytes;
        substancekit::PackageOutput output;
        output.uid = 1;
        output.width = output.height = kIntegratedEdge;
        output.pattern = substancekit::kPatternChecker;
        output.param = 8;
        bytes.graphs.push_back({"Checker", {output}, {}});
        SubstanceArchive* package = MakeProceduralBenchObject<SubstanceArchive>();
        package->SetPackageData(substancekit::WritePackage(bytes));
        others.push_back(package);
        for (int i = 0; i < kIntegratedJobs; ++i)
        {
            ProceduralMaterial* material = MakeProceduralBenchObject<ProceduralMaterial>();
            material->SetPrototypeName("Checker");
            material->SetPackageInstanceID(package->GetInstanceID());
            ProceduralTexture* texture = MakeProceduralBenchObject<ProceduralTexture>();
            texture->SetFormatSetting(1);
            texture->SetSubstanceTextureUID(uint64_t(1) << 32 | 1);
            texture->FinishLoad(0);
            others.push_back(texture);
            material->GetTextureReferences().push_back(PPtr<ProceduralTexture>());
            material->GetTextureReferences().back().SetInstanceID(texture->GetInstanceID());
            material->FinishLoad(0);
            materials.push_back(material);
        }
        SubstanceSystem& system = *GetSubstanceSystem();
        while (!system.IsIdle())
        {
            system.Update(false);
            std::this_thread::yield();
        }
        return true;
    }

    // Asks every material to generate and waits until all their jobs are finished.
    void GenerateAllUnintegrated()
    {
        SubstanceSystem& system = *GetSubstanceSystem();
        // A texture marked as not generated makes its material compute it again (and re-create it on upload).
        for (ProceduralMaterial* material : materials)
        {
            material->GetResolvedTextures()[0]->MarkNotGenerated();
            system.QueueGeneration(material);
        }
        // The worker takes 40 jobs a wake: wake it again, without integrating, until all are finished.
        while (system.CountFinishedJobs() < size_t(kIntegratedJobs))
        {
            system.WakeWorker();
            std::this_thread::yield();
        }
    }

    ~IntegrationScene()
    {
        for (ProceduralMaterial* material : materials)
            DeleteObjectImmediately(material);
        for (Object* object : others)
            DeleteObjectImmediately(object);
        SetGfxDevice(nullptr);
    }
};

void BM_ProceduralIntegrate41Outputs(benchmark::State& state)
{
    IntegrationScene scene;
    if (!scene.Make())
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    SubstanceSystem& system = *GetSubstanceSystem();
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.GenerateAllUnintegrated();
        state.ResumeTiming();
        system.Update(false);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kIntegratedJobs);
}
BENCHMARK(BM_ProceduralIntegrate41Outputs)->UseRealTime();

void BM_Bare41TexImage2D(benchmark::State& state)
{
    IntegrationScene scene; // for the context only
    scene.device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 64, 64));
    if (scene.device == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    SetGfxDevice(scene.device.get());
    substancekit::PackageOutput output;
    output.width = output.height = kIntegratedEdge;
    output.pattern = substancekit::kPatternChecker;
    std::vector<uint8_t> pixels(substancekit::ChainBytes(kIntegratedEdge, kIntegratedEdge, 1));
    substancekit::GeneratePattern(output, 1, pixels.data());
    GLuint textures[kIntegratedJobs];
    glGenTextures(kIntegratedJobs, textures);
    for (auto _ : state)
    {
        for (GLuint texture : textures)
        {
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kIntegratedEdge, kIntegratedEdge, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         pixels.data());
        }
        glFinish();
    }
    glDeleteTextures(kIntegratedJobs, textures);
    state.SetItemsProcessed(state.iterations() * kIntegratedJobs);
}
BENCHMARK(BM_Bare41TexImage2D)->UseRealTime();
} // namespace

ORVEL_BENCHMARK_MAIN()
