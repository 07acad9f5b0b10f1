#include "Runtime/Animation/Torsade/ClipSamplingState.h"

#include <limits>

#include "Runtime/Animation/Torsade/BlockAllocation.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"

namespace Torsade
{
ClipSamplingState* NewClipSamplingState(const Clip& clip, uint32_t totalCurveCount, memory::Allocator& allocator)
{
    ClipSamplingState* state = NewBlock<ClipSamplingState>(allocator, 8);
    if (state == nullptr)
        return nullptr;
    state->streamedCurveCount = clip.m_StreamedClip.curveCount;
    state->cache = NewElements<StreamedSegment>(allocator, state->streamedCurveCount, 4);
    state->cachedTime = -std::numeric_limits<float>::infinity();
    const uint64_t sampled = clip.GetFirstConstantCurve();
    state->constantCount = totalCurveCount > sampled ? uint32_t(totalCurveCount - sampled) : 0;
    return state;
}

void FreeClipSamplingState(ClipSamplingState* state, memory::Allocator& allocator)
{
    if (state == nullptr)
        return;
    FreeBlock(state->cache, allocator);
    FreeBlock(state, allocator);
}

ClipValueBuffer* NewClipValueBuffer(uint32_t count, memory::Allocator& allocator)
{
    ClipValueBuffer* buffer = NewBlock<ClipValueBuffer>(allocator, 8);
    if (buffer != nullptr)
        buffer->values = NewElements<float>(allocator, count, 4);
    return buffer;
}

void FreeClipValueBuffer(ClipValueBuffer* buffer, memory::Allocator& allocator)
{
    if (buffer == nullptr)
        return;
    FreeBlock(buffer->values, allocator);
    FreeBlock(buffer, allocator);
}
} // namespace Torsade
