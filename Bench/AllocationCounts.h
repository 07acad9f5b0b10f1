#pragma once
// The engine's allocation requests by memory label and the script objects made, read at one moment, and the
// benchmark counters of what happened between two readings ("alloc_<label>" per step for every label that saw
// requests); the sum of the requests is returned.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "Platform/Managed/Collector.h"
#include "Runtime/Memory/AllocationCounter.h"
#include "Runtime/Memory/MemoryLabels.h"

struct AllocationSnapshot
{
    uint64_t byLabel[kMemLabelCount + 1] = {};
    uint64_t scriptObjects = 0;
};

inline AllocationSnapshot TakeAllocationSnapshot()
{
    AllocationSnapshot snapshot;
    for (int32_t label = 0; label <= kMemLabelCount; ++label)
        snapshot.byLabel[label] = GetThreadAllocationRequestCount(label);
    snapshot.scriptObjects = managed::AllocationCount();
    return snapshot;
}

inline uint64_t AddAllocationCounters(benchmark::State& state, const AllocationSnapshot& before,
                                      const AllocationSnapshot& after, double steps)
{
    uint64_t engineRequests = 0;
    for (int32_t label = 0; label <= kMemLabelCount; ++label)
        if (const uint64_t requests = after.byLabel[label] - before.byLabel[label]; requests != 0)
        {
            engineRequests += requests;
            state.counters[std::string("alloc_") + GetMemoryLabelName(label)] += double(requests) / steps;
        }
    return engineRequests;
}
