// The fast lock against the standard mutex: one thread alone, and two threads contending.
#include <benchmark/benchmark.h>

#include <mutex>

#include "Runtime/Threads/FastSemaphore.h"

namespace
{
FastSemaphore s_FastSemaphore;
std::mutex s_StdMutex;
long s_FastCounter = 0;
long s_StdCounter = 0;

void BM_FastSemaphore(benchmark::State& state)
{
    for (auto _ : state)
    {
        s_FastSemaphore.Wait();
        benchmark::DoNotOptimize(++s_FastCounter);
        s_FastSemaphore.Signal();
    }
}

void BM_StdMutex(benchmark::State& state)
{
    for (auto _ : state)
    {
        s_StdMutex.lock();
        benchmark::DoNotOptimize(++s_StdCounter);
        s_StdMutex.unlock();
    }
}
} // namespace

BENCHMARK(BM_FastSemaphore)->Threads(1)->Threads(2)->UseRealTime();
BENCHMARK(BM_StdMutex)->Threads(1)->Threads(2)->UseRealTime();

BENCHMARK_MAIN();
