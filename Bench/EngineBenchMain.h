#pragma once
// The main function of a benchmark program that calls script bodies: the engine started as the tests start it,
// with every internal call registered, then Google Benchmark.
#include <benchmark/benchmark.h>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Tests/Support/EngineTestStart.h"

#define ORVEL_ENGINE_BENCHMARK_MAIN()                           \
    int main(int argc, char** argv)                             \
    {                                                           \
        InitializeThreadMemory();                               \
        StartEngineForTests();                                  \
        RegisterAllInternalCalls();                             \
        benchmark::Initialize(&argc, argv);                     \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) \
            return 1;                                           \
        benchmark::RunSpecifiedBenchmarks();                    \
        benchmark::Shutdown();                                  \
        StopEngineForTests();                                   \
        return 0;                                               \
    }
