#pragma once
// The main function of a benchmark program: the engine's per-thread memory first, then Google Benchmark.
#include <benchmark/benchmark.h>

#include "Runtime/Memory/MemoryMacros.h"

#define ORVEL_BENCHMARK_MAIN()                                  \
    int main(int argc, char** argv)                             \
    {                                                           \
        InitializeThreadMemory();                               \
        benchmark::Initialize(&argc, argv);                     \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) \
            return 1;                                           \
        benchmark::RunSpecifiedBenchmarks();                    \
        benchmark::Shutdown();                                  \
        return 0;                                               \
    }
