#pragma once
// How many allocation and reallocation requests the calling thread has made through the memory
// manager since it started: two readings around a piece of work show whether it allocated at all.
#include <cstdint>

uint64_t GetThreadAllocationRequestCount();
