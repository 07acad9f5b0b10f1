#pragma once
// The float array script audio filters are handed for each mixing block: one pooled array of the
// mixer's block size, so the common case allocates nothing on the mixer thread.
#include <cstdint>

#include "Platform/Managed/Array.h"

class ScriptBufferPool
{
public:
    explicit ScriptBufferPool(int32_t length);
    // The pooled array when its length is n, else a new array of n elements for this one call.
    managed::Ref<managed::Array<float>> GetFilterArray(int32_t n);
    int32_t GetPooledLength() const;

private:
    managed::Ref<managed::Array<float>> m_FilterArray;
};
