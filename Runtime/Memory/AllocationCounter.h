#pragma once
// How many allocation and reallocation requests the calling thread has made through the memory
// manager since it started: two readings around a piece of work show whether it allocated at all.
#include <cstdint>

#include "Runtime/Memory/MemoryLabels.h"

uint64_t GetThreadAllocationRequestCount();
// The same, for requests that named the label (labels outside 0..86 share one count).
uint64_t GetThreadAllocationRequestCount(MemLabelId label);
