// Queue and wake throughput of the procedural-texture system: 40 packed materials asked to generate again (their
// kit has nothing to compute, so each job is dispatched and dropped by the worker), the worker woken by one
// Update, and the main thread waiting until the system is idle; beside it the floor, the same 40 jobs handed to
// a thread through a std::mutex and std::deque with a condition variable. The ratio of the two is what to read.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "Bench/Runtime/ProceduralBenchObjects.h"
#include "Platform/Substance/SubstancePackage.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"

namespace
{
constexpr int kQueueJobs = 40;

struct QueueScene
{
    SubstanceArchive* package = nullptr;
    std::vector<ProceduralMaterial*> materials;
    std::vector<Object*> objects;

    template <class T>
    T* Make()
    {
        T* object = MakeProceduralBenchObject<T>();
        objects.push_back(object);
        return object;
    }

    void Make()
    {
        StartProceduralBenchClasses();
        substancekit::Package bytes;
        substancekit::PackageOutput output;
        output.uid = 1;
        bytes.graphs.push_back({"Solid", {output}, {}});
        package = Make<SubstanceArchive>();
        package->SetPackageData(substancekit::WritePackage(bytes));
        for (int i = 0; i < kQueueJobs; ++i)
        {
            ProceduralMaterial* material = Make<ProceduralMaterial>();
            objects.pop_back(); // materials go first, on their own list
            material->SetPrototypeName("Solid");
            material->SetPackageInstanceID(package->GetInstanceID());
            ProceduralTexture* texture = Make<ProceduralTexture>();
            texture->SetSubstanceTextureUID(uint64_t(1) << 32 | 1);
            material->GetTextureReferences().push_back(PPtr<ProceduralTexture>());
            material->GetTextureReferences().back().SetInstanceID(texture->GetInstanceID());
            material->FinishLoad(0);
            materials.push_back(material);
        }
        WaitIdle();
    }

    static void WaitIdle()
    {
        SubstanceSystem& system = *GetSubstanceSystem();
        while (!system.IsIdle())
        {
            system.Update(false);
            std::this_thread::yield();
        }
        system.Update(false);
    }

    ~QueueScene()
    {
        for (ProceduralMaterial* material : materials)
            DeleteObjectImmediately(material);
        for (Object* object : objects)
            DeleteObjectImmediately(object);
    }
};

void BM_ProceduralQueueAndWake(benchmark::State& state)
{
    QueueScene scene;
    scene.Make();
    SubstanceSystem& system = *GetSubstanceSystem();
    for (auto _ : state)
    {
        for (ProceduralMaterial* material : scene.materials)
            system.QueueGeneration(material);
        QueueScene::WaitIdle();
    }
    state.SetItemsProcessed(state.iterations() * kQueueJobs);
}
BENCHMARK(BM_ProceduralQueueAndWake)->UseRealTime();

// The floor: the same hand-off with a plain mutex, deque and condition variable.
void BM_MutexDequeHandOff(benchmark::State& state)
{
    std::mutex mutex;
    std::condition_variable wake, done;
    std::deque<int> jobs;
    int finished = 0;
    bool quit = false;
    std::thread worker([&] {
        std::unique_lock<std::mutex> lock(mutex);
        while (!quit)
        {
            wake.wait(lock, [&] { return quit || !jobs.empty(); });
            while (!jobs.empty())
            {
                jobs.pop_front();
                ++finished;
            }
            done.notify_one();
        }
    });
    for (auto _ : state)
    {
        std::unique_lock<std::mutex> lock(mutex);
        finished = 0;
        for (int i = 0; i < kQueueJobs; ++i)
            jobs.push_back(i);
        wake.notify_one();
        done.wait(lock, [&] { return finished == kQueueJobs; });
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
    }
    wake.notify_one();
    worker.join();
    state.SetItemsProcessed(state.iterations() * kQueueJobs);
}
BENCHMARK(BM_MutexDequeHandOff)->UseRealTime();
} // namespace

ORVEL_BENCHMARK_MAIN();
