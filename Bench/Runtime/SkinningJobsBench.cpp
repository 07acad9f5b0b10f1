// A frame's CPU skinning: 64 meshes of 4,096 vertices (positions, normals and tangents, four bones each), one
// job each through the job body, in one group on the job scheduler with 1, 2 and all workers, against the same
// jobs run one after another on this thread (the serial peer: scaling and per-job overhead) and against a copy
// of the bytes the jobs move (the memory floor: 112 bytes a vertex). Read the ratios within one run. Counters:
// bytes per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Meshes/SkinningJob.h"
#include "Runtime/Threads/JobScheduler.h"

namespace
{
constexpr int kPassMeshes = 64;
constexpr int kPassVertices = 4096;
constexpr int kPassBones = 32;
constexpr int64_t kPassBytes = int64_t(kPassMeshes) * kPassVertices * 112;

struct PassBenchData
{
    std::vector<float> vertices, matrices;
    std::vector<uint8_t> influences;
    std::vector<std::vector<float>> outputs;
    std::vector<SkinningJobInfo> records;
    PassBenchData()
        : vertices(size_t(kPassVertices) * 10), matrices(kPassBones * 16), influences(size_t(kPassVertices) * 32),
          outputs(kPassMeshes, std::vector<float>(size_t(kPassVertices) * 10)), records(kPassMeshes)
    {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        std::uniform_int_distribution<int32_t> bone(0, kPassBones - 1);
        for (float& f : vertices)
            f = value(random);
        for (float& f : matrices)
            f = value(random);
        for (int v = 0; v < kPassVertices; ++v)
        {
            const float weights[4] = {0.4f, 0.3f, 0.2f, 0.1f};
            const int32_t indices[4] = {bone(random), bone(random), bone(random), bone(random)};
            memcpy(&influences[size_t(v) * 32], weights, 16);
            memcpy(&influences[size_t(v) * 32 + 16], indices, 16);
        }
        for (int m = 0; m < kPassMeshes; ++m)
        {
            SkinningJobInfo& job = records[size_t(m)];
            job.bonesPerVertex = 4;
            job.influences = influences.data();
            job.boneCount = kPassBones;
            job.input = vertices.data();
            job.output = outputs[size_t(m)].data();
            job.inputStride = job.outputStride = 40;
            job.normalOffset = 12;
            job.tangentOffset = 24;
            job.hasNormals = job.hasTangents = true;
            job.vertexCount = kPassVertices;
            job.matrices = matrices.data();
        }
    }
};

PassBenchData& PassData()
{
    static PassBenchData data;
    return data;
}

void* RunSkinningJob(void* record)
{
    SkinningJob::Run(*static_cast<SkinningJobInfo*>(record));
    return nullptr;
}

// Argument: workers (-1: one per processor besides this thread's).
void BM_SkinningPassOnWorkers(benchmark::State& state)
{
    PassBenchData& d = PassData();
    const int workers = state.range(0) < 0 ? JobScheduler::WorkerCountForProcessors(JobScheduler::GetSystemProcessorCount())
                                           : int(state.range(0));
    JobScheduler scheduler(workers, JobScheduler::kDefaultGroupCount);
    for (auto _ : state)
    {
        const int group = scheduler.BeginGroup(kPassMeshes);
        for (SkinningJobInfo& record : d.records)
            scheduler.SubmitJob(group, &RunSkinningJob, &record, nullptr);
        scheduler.WaitForGroup(group);
        benchmark::ClobberMemory();
    }
    state.counters["workers"] = workers;
    state.SetBytesProcessed(int64_t(state.iterations()) * kPassBytes);
}

void BM_SkinningPassSerialLoop(benchmark::State& state)
{
    PassBenchData& d = PassData();
    for (auto _ : state)
    {
        for (SkinningJobInfo& record : d.records)
            SkinningJob::Run(record);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kPassBytes);
}

// The bytes the pass moves, copied on this thread: vertices and influences read, vertices written.
void BM_SkinningPassMemoryFloor(benchmark::State& state)
{
    PassBenchData& d = PassData();
    std::vector<uint8_t> sink(d.influences.size());
    for (auto _ : state)
    {
        for (int m = 0; m < kPassMeshes; ++m)
        {
            memcpy(d.outputs[size_t(m)].data(), d.vertices.data(), d.vertices.size() * sizeof(float));
            memcpy(sink.data(), d.influences.data(), sink.size());
        }
        benchmark::DoNotOptimize(sink.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kPassBytes);
}
} // namespace

BENCHMARK(BM_SkinningPassOnWorkers)->Arg(1)->Arg(2)->Arg(-1)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkinningPassSerialLoop)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkinningPassMemoryFloor)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
