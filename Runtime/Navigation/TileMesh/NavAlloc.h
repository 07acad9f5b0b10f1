#pragma once
// The navigation runtime's memory hooks: every block is labelled "Navigation" and 16-byte aligned.
// A failed allocation shows as null.
#include <cstddef>

void* dtAlloc(size_t size);
void* dtRealloc(void* block, size_t size);
void dtFree(void* block);
