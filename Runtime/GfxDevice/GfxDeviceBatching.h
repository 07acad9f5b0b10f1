#pragma once
// Limits of the device's batching operations, and the release of their shared index list.
#include <cstdint>

enum { kMaxBatchIndices = 0xC000 };

// The largest index count a mesh batch merges; mesh batch drawers stop adding meshes before it is exceeded.
inline uint32_t GetMaxBatchIndices() { return kMaxBatchIndices; }

// Frees the index list mesh batches share (made on the first mesh batch); device destruction calls it.
void FreeBatchIndexList();
