// The procedural-texture worker under the thread sanitizer. The main thread queues generations, sets input
// values while the worker generates (a seed of a size-and-seed-linked material relinks it on the worker), and
// integrates; a loading thread waits for the epoch; a material is destroyed while the worker is held inside a
// generation of another material sharing its handle. A recording layer over the kit's output callback counts the
// outputs and can hold a generation.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Platform/Substance/SubstancePackage.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
// Counts the outputs the kit delivers and holds the worker inside a delivery while the gate is shut.
struct RecordingOutputs
{
    static inline substancekit::OutputCompletedCallback original = nullptr;
    static inline std::atomic<int> delivered{0};
    static inline std::atomic<bool> shut{false};
    static inline std::atomic<bool> held{false};

    static void Deliver(substancekit::Handle* handle, uint32_t index)
    {
        while (shut.load())
        {
            held.store(true);
            Thread::Sleep(0.001);
        }
        held.store(false);
        ++delivered;
        original(handle, index);
    }
    static void Install()
    {
        substancekit::Context* context = GetSubstanceSystem()->GetContext();
        if (original == nullptr)
            original = reinterpret_cast<substancekit::OutputCompletedCallback>(
                substancekit::ContextGetCallback(context, substancekit::kCallbackOutputCompleted));
        substancekit::ContextSetCallback(context, substancekit::kCallbackOutputCompleted, reinterpret_cast<void*>(&Deliver));
    }
};

class SubstanceWorkerThread : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static const bool started = [] {
            Thread::SetMainThreadID(Thread::GetCurrentThreadID());
            RunInitializeCallbacks();
            RegisterAllClasses();
            InitializeAllClasses();
            CallInitializeClassCallbacks();
            CallPostInitializeClassCallbacks();
            return true;
        }();
        (void)started;
    }
    void SetUp() override
    {
        ASSERT_NE(GetSubstanceSystem(), nullptr);
        RecordingOutputs::Install();
        substancekit::Package package;
        using substancekit::PackageInput;
        using substancekit::PackageOutput;
        PackageOutput rings, noise;
        rings.uid = 1;
        rings.width = rings.height = 32;
        rings.pattern = substancekit::kPatternRings;
        rings.param = 4;
        noise.uid = 2;
        noise.width = noise.height = 32;
        noise.pattern = substancekit::kPatternNoise;
        noise.param = 8;
        package.graphs.push_back({"Rings", {rings}, {PackageInput{10, 0 | substancekit::kRoleTime << 8, {0, 0, 0, 0}}}});
        package.graphs.push_back({"Noise", {noise}, {PackageInput{11, 4 | substancekit::kRoleRandomSeed << 8, {1, 0, 0, 0}}}});
        m_Package = Make<SubstanceArchive>();
        m_Package->SetPackageData(substancekit::WritePackage(package));
    }
    void TearDown() override
    {
        RecordingOutputs::shut.store(false);
        for (ProceduralMaterial* material : m_Materials)
            DeleteObjectImmediately(material);
        for (Object* object : m_Objects)
            DeleteObjectImmediately(object);
        m_Materials.clear();
        m_Objects.clear();
    }
    template <class T>
    T* Make()
    {
        T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        object->Reset();
        m_Objects.push_back(object);
        return object;
    }
    ProceduralMaterial* MakeMaterial(const char* graph, uint32_t output, const char* input, int32_t type, uint32_t flags)
    {
        auto* material = static_cast<ProceduralMaterial*>(
            Object::CreateObjectByClassID(ProceduralMaterial::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        material->Reset();
        material->SetName(graph);
        material->SetPrototypeName(graph);
        material->SetFlags(flags);
        material->SetPackageInstanceID(m_Package->GetInstanceID());
        ProceduralTexture* texture = Make<ProceduralTexture>();
        texture->SetFormatSetting(1);
        texture->SetSubstanceTextureUID(uint64_t(output) << 32 | output);
        texture->SetMaterialInstanceID(material->GetInstanceID());
        texture->FinishLoad(0);
        material->GetTextureReferences().push_back(PPtr<ProceduralTexture>());
        material->GetTextureReferences().back().SetInstanceID(texture->GetInstanceID());
        SubstanceInput value;
        value.name = input;
        value.internalType = type;
        value.internalIndex = output - 1; // in a link of the whole package
        value.alteredTexturesUID = {output};
        material->GetInputs().push_back(value);
        material->FinishLoad(0);
        m_Materials.push_back(material);
        return material;
    }
    static void UpdateUntilIdle()
    {
        SubstanceSystem& system = *GetSubstanceSystem();
        for (int i = 0; i < 120000 && !system.IsIdle(); ++i)  // two minutes at most: a bound against a hang only
        {
            system.Update(false);
            Thread::Sleep(0.001);
        }
        system.Update(false);
    }

    SubstanceArchive* m_Package = nullptr;
    std::vector<ProceduralMaterial*> m_Materials;
    std::vector<Object*> m_Objects;
};

TEST_F(SubstanceWorkerThread, ValuesRelinksAndWaitsWhileTheWorkerGenerates)
{
    std::vector<ProceduralMaterial*> rings, noise;
    for (int i = 0; i < 4; ++i)
    {
        rings.push_back(MakeMaterial("Rings", 1, "$time", 0, 0));
        noise.push_back(MakeMaterial("Noise", 2, "$randomseed", 4, kProceduralSizeAndSeedLinked));
    }
    SubstanceSystem& system = *GetSubstanceSystem();
    std::atomic<bool> done{false};
    std::atomic<int> waits{0};
    std::thread loading([&] {
        while (!done.load())
        {
            SubstanceProgress progress;
            float shown = 0;
            progress.output = &shown;
            system.WaitForEpoch(&progress);
            ++waits;
        }
    });
    const int before = RecordingOutputs::delivered.load();
    for (int frame = 0; frame < 150; ++frame)
    {
        const float time[4] = {frame * 0.02f, 0, 0, 0};
        for (ProceduralMaterial* material : rings)
        {
            material->SetInputValue("$time", time);
            system.QueueGeneration(material);
        }
        if (frame % 30 == 10)
        {
            const float seed[4] = {float(frame), 0, 0, 0};
            ProceduralMaterial* relinked = noise[size_t(frame / 30) % noise.size()];
            relinked->SetInputValue("$randomseed", seed);
            system.QueueGeneration(relinked);
        }
        system.Update(false);
        Thread::Sleep(0.0005);
    }
    UpdateUntilIdle();
    done.store(true);
    loading.join();
    EXPECT_GT(RecordingOutputs::delivered.load() - before, 8);
    EXPECT_GT(waits.load(), 0);
    for (ProceduralMaterial* material : noise)
        EXPECT_FALSE(material->HasFlag(kProceduralBroken));
    int relinked = 0;
    for (ProceduralMaterial* material : noise)
        relinked += material->HasFlag(kProceduralSizeAndSeedLinked) ? 0 : 1;
    EXPECT_GT(relinked, 0) << "a seed change relinks its material";
}

TEST_F(SubstanceWorkerThread, DestroyingAMaterialWaitsForTheWorkerHeldInsideASiblingsGeneration)
{
    ProceduralMaterial* kept = MakeMaterial("Rings", 1, "$time", 0, 0);
    ProceduralMaterial* doomed = MakeMaterial("Rings", 1, "$time", 0, 0);
    UpdateUntilIdle();
    ASSERT_NE(kept->GetHandleHolder(), nullptr);
    ASSERT_EQ(kept->GetHandleHolder(), doomed->GetHandleHolder());
    RecordingOutputs::shut.store(true);
    const float time[4] = {0.5f, 0, 0, 0};
    kept->SetInputValue("$time", time);
    GetSubstanceSystem()->QueueGeneration(kept);
    GetSubstanceSystem()->Update(false);
    for (int i = 0; i < 120000 && !RecordingOutputs::held.load(); ++i)
        Thread::Sleep(0.001);
    ASSERT_TRUE(RecordingOutputs::held.load()) << "the worker is inside the generation";
    std::atomic<bool> destroyed{false};
    std::thread opener([&] {
        Thread::Sleep(0.05);
        EXPECT_FALSE(destroyed.load()) << "the destructor waits for the worker";
        RecordingOutputs::shut.store(false);
    });
    m_Materials.erase(std::find(m_Materials.begin(), m_Materials.end(), doomed));
    DeleteObjectImmediately(doomed);
    destroyed.store(true);
    opener.join();
    UpdateUntilIdle();
    EXPECT_FALSE(kept->HasFlag(kProceduralBroken));
}
} // namespace
