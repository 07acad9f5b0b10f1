#pragma once
// Small object blocks kept per thread for reuse. A burst of script objects (a tween launch makes
// dozens) would otherwise go through the C library's general allocator for each, whose per-thread
// cache holds only a few blocks of a size. Freed blocks of up to 256 bytes wait in lists by size on
// the thread that freed them, a bounded number per size, and are handed out again first.
#include <cstddef>

namespace managed
{
constexpr size_t kObjectBlockCacheLimit = 256;  // larger blocks always go back to the C library

// A block of at least `bytes` (its contents undefined), or null when the heap is out of memory.
void* TakeObjectBlock(size_t bytes);
// A block from TakeObjectBlock (or the C library's malloc): kept for a request its usable size serves.
void GiveBackObjectBlock(void* block);

// On by default, except under the address sanitizer, whose checks of freed memory a cached block
// would escape. Turning it off frees this thread's cached blocks.
void SetObjectBlockCacheEnabled(bool enabled);
bool IsObjectBlockCacheEnabled();
size_t CachedObjectBlockCount();  // this thread's
void FlushObjectBlockCache();     // this thread's blocks back to the C library
} // namespace managed
