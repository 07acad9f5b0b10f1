#pragma once
// A mapping function for SetDataBufferMapFunctionGLES30 that refuses every mapping, as a driver out of
// address space would.
#include <cstdint>

inline void* RefuseBufferMappingGLES30(uint32_t, intptr_t, intptr_t, uint32_t) { return nullptr; }
