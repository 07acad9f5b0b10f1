// The job scheduler against a plain loop calling the same empty jobs (the floor) and against a
// oneTBB task group and oneTBB's parallel_for over the same jobs on as many threads (the peers), both as built
// here and as engine start-up starts it in the player (its start-up slot, its configured workers), and the command
// ring buffer's throughput against memcpy.
#include <benchmark/benchmark.h>
#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <cstring>
#include <vector>

#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Threads/CommandRingBuffer.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Thread.h"

namespace
{
const int kJobCount = 10000;
const uint32_t kStreamBytes = 8u * 1024 * 1024;

void* EmptyJob(void* userData) { return userData; }

// Seconds per job, shown in nanoseconds by the report's unit prefix.
void ReportPerJob(benchmark::State& state)
{
    state.counters["per_job"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kJobCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlainLoop(benchmark::State& state)
{
    JobScheduler::JobFunction function = &EmptyJob;
    std::vector<void*> results(kJobCount);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(function);
        for (int i = 0; i < kJobCount; ++i)
            results[i] = function(&results[i]);
        benchmark::ClobberMemory();
    }
    ReportPerJob(state);
}

void RunEmptyJobs(JobScheduler& scheduler, benchmark::State& state)
{
    std::vector<void*> results(kJobCount);
    for (auto _ : state)
    {
        const int group = scheduler.BeginGroup(kJobCount);
        for (int i = 0; i < kJobCount; ++i)
            scheduler.SubmitJob(group, &EmptyJob, &results[i], &results[i]);
        scheduler.WaitForGroup(group);
        benchmark::ClobberMemory();
    }
    ReportPerJob(state);
}

void BM_JobScheduler(benchmark::State& state)
{
    JobScheduler scheduler(static_cast<int>(state.range(0)), JobScheduler::kDefaultGroupCount);
    RunEmptyJobs(scheduler, state);
}

// The process-wide scheduler, started and stopped through the engine start-up slots the player calls at
// graphics start-up and shutdown.
void BM_StartedScheduler(benchmark::State& state)
{
    const EngineStartupSlots& slots = GetEngineStartupSlots();
    CallSlot(slots.startJobScheduler);
    JobScheduler* scheduler = GetJobScheduler();
    if (scheduler == nullptr)
    {
        state.SkipWithError("engine start-up started no job scheduler");
        return;
    }
    state.counters["workers"] = scheduler->GetWorkerCount();
    RunEmptyJobs(*scheduler, state);
    CallSlot(slots.stopJobScheduler);
}

int ConfiguredWorkers() { return JobScheduler::WorkerCountForProcessors(JobScheduler::GetSystemProcessorCount()); }

// The peer: the same empty jobs through a task group, in an arena of range(0) workers besides the
// calling thread (which joins the work while it waits, as the scheduler's caller does).
void BM_TbbTaskGroup(benchmark::State& state)
{
    oneapi::tbb::task_arena arena(static_cast<int>(state.range(0)) + 1, 1);
    std::vector<void*> results(kJobCount);
    arena.execute([&] {
        for (auto _ : state)
        {
            oneapi::tbb::task_group group;
            for (int i = 0; i < kJobCount; ++i)
            {
                void** slot = &results[i];
                group.run([slot] { *slot = EmptyJob(slot); });
            }
            group.wait();
            benchmark::ClobberMemory();
        }
    });
    ReportPerJob(state);
}

// The parallel-for peer: the same empty jobs as one range split by oneTBB over range(0) workers and the caller.
void BM_TbbParallelFor(benchmark::State& state)
{
    oneapi::tbb::task_arena arena(static_cast<int>(state.range(0)) + 1, 1);
    std::vector<void*> results(kJobCount);
    JobScheduler::JobFunction function = &EmptyJob;
    arena.execute([&] {
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(function);
            oneapi::tbb::parallel_for(oneapi::tbb::blocked_range<int>(0, kJobCount),
                                      [&](const oneapi::tbb::blocked_range<int>& range) {
                                          for (int i = range.begin(); i != range.end(); ++i)
                                              results[size_t(i)] = function(&results[size_t(i)]);
                                      });
            benchmark::ClobberMemory();
        }
    });
    ReportPerJob(state);
}

void BM_Memcpy(benchmark::State& state)
{
    std::vector<uint8_t> source(kStreamBytes, 1), target(kStreamBytes);
    for (auto _ : state)
    {
        memcpy(target.data(), source.data(), kStreamBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStreamBytes);
}

struct ReaderContext
{
    CommandRingBuffer* ring;
    uint8_t* target;
    uint32_t chunkSize;
};

void* ReadBlock(void* userData)
{
    ReaderContext* context = static_cast<ReaderContext*>(userData);
    context->ring->ReadStreamingData(context->target, kStreamBytes, 16, context->chunkSize);
    return nullptr;
}

// 8 MB as one streaming block from this thread to a reader thread; arguments: ring size, chunk size.
void BM_RingBetweenThreads(benchmark::State& state)
{
    std::vector<uint8_t> source(kStreamBytes, 1), target(kStreamBytes);
    CommandRingBuffer ring;
    ring.CreateOwned(CommandRingBuffer::kModeThreadedRing, static_cast<uint32_t>(state.range(0)));
    ReaderContext context = {&ring, target.data(), static_cast<uint32_t>(state.range(1))};
    for (auto _ : state)
    {
        Thread reader;
        reader.Run(&ReadBlock, &context);
        ring.WriteStreamingData(source.data(), kStreamBytes, 16, context.chunkSize);
        reader.WaitForExit(false);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStreamBytes);
}

// 8 MB recorded into a growable buffer (grown once, then reused) and read back on one thread.
void BM_RingGrowable(benchmark::State& state)
{
    std::vector<uint8_t> source(kStreamBytes, 1), target(kStreamBytes);
    CommandRingBuffer ring;
    ring.CreateOwned(CommandRingBuffer::kModeGrowable, 0);
    for (auto _ : state)
    {
        ring.Reset();
        ring.WriteStreamingData(source.data(), kStreamBytes, 16, 64 * 1024);
        ring.ReadStreamingData(target.data(), kStreamBytes, 16, 64 * 1024);
        benchmark::ClobberMemory();
    }
    // Each byte is copied twice, as memcpy would copy it there and back.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStreamBytes);
}
} // namespace

BENCHMARK(BM_PlainLoop);
BENCHMARK(BM_JobScheduler)->Arg(0)->Arg(1)->Arg(3)->Arg(7)->UseRealTime();
BENCHMARK(BM_TbbTaskGroup)->Arg(1)->Arg(3)->Arg(7)->UseRealTime();
BENCHMARK(BM_StartedScheduler)->UseRealTime();
// The peer on as many workers as the started scheduler has.
BENCHMARK(BM_TbbTaskGroup)->Apply([](benchmark::internal::Benchmark* b) { b->Arg(ConfiguredWorkers()); })->UseRealTime();
BENCHMARK(BM_TbbParallelFor)->Arg(1)->Arg(3)->Arg(7)->UseRealTime();
BENCHMARK(BM_Memcpy);
BENCHMARK(BM_RingBetweenThreads)->Args({4096, 1024})->Args({65536, 16384})->UseRealTime();
BENCHMARK(BM_RingGrowable);

BENCHMARK_MAIN();
