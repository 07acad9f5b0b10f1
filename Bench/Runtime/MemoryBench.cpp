// Labelled allocation against the system heap: batches of small blocks of mixed sizes allocated and
// released, on one thread and on four.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Runtime/Memory/MemoryMacros.h"

namespace
{
const size_t kSizes[] = {16, 24, 48, 64, 100, 128, 256, 512};
const int kBatch = 64;

void SystemMallocFree(benchmark::State& state)
{
    void* blocks[kBatch];
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            blocks[i] = malloc(kSizes[i & 7]);
        benchmark::DoNotOptimize(blocks);
        for (int i = 0; i < kBatch; ++i)
            free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// range(0) is the label: 0 Default ("ALLOC_DEFAULT"), 2 NewDelete ("IOS new_delete").
void LabelledMallocFree(benchmark::State& state)
{
    const MemLabelId label = static_cast<MemLabelId>(state.range(0));
    void* blocks[kBatch];
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            blocks[i] = MallocWithLabel(kSizes[i & 7], kDefaultMemoryAlignment, label, 0, "", 0);
        benchmark::DoNotOptimize(blocks);
        for (int i = 0; i < kBatch; ++i)
            FreeWithLabel(blocks[i], label);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
} // namespace

BENCHMARK(SystemMallocFree)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(LabelledMallocFree)->Arg(kMemDefault)->Arg(kMemNewDelete)->Threads(1)->Threads(4)->UseRealTime();

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
