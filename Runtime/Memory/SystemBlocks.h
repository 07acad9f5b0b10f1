#pragma once
// Memory straight from the system for the allocators that sit below the memory manager: heap
// pools, large heap blocks, thread stacks and their records. Never labelled and never routed,
// so it is safe before the manager exists. Results are 16-aligned.
#include <cstdlib>

inline void* SystemBlockMalloc(size_t size) { return malloc(size); }
inline void* SystemBlockRealloc(void* block, size_t size) { return realloc(block, size); }
inline void SystemBlockFree(void* block) { free(block); }
