#include "Runtime/Animation/Torsade/ClipSampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <xmmintrin.h>

#include "Runtime/Animation/Torsade/FloatToInt.h"

namespace Torsade
{
namespace
{
constexpr uint32_t kFrameHeaderWords = 2;
constexpr uint32_t kKeyWords = 5;

float WordAsFloat(uint32_t word)
{
    float value;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}

// Streamed curves the state can hold: none when its cache was never made.
uint32_t CachedCurveCount(const ClipSamplingState& state) { return state.cache != nullptr ? state.streamedCurveCount : 0; }

float EvaluateSegment(const StreamedSegment& segment, float time)
{
    const float x = time - segment.time;
    const float* c = segment.coefficients;
    return c[3] + x * (c[2] + x * (x * c[0] + c[1]));
}

float DenseValue(const DenseClip& dense, const DenseFrames& frames, uint32_t curve)
{
    if (frames.first < 0)
        return 0.0f;
    const float* samples = dense.m_SampleArray.begin();
    const float v0 = samples[uint64_t(frames.first) * dense.m_CurveCount + curve];
    const float v1 = samples[uint64_t(frames.second) * dense.m_CurveCount + curve];
    return v0 + frames.fraction * (v1 - v0);
}
} // namespace

void AdvanceStreamedClip(const StreamedClip& stream, ClipSamplingState& state, float time)
{
    if (time == state.cachedTime || std::isnan(time))
        return;
    if (time < state.cachedTime)
    {
        // A fresh start: segments read for later times must not stand for curves not keyed yet.
        state.readOffset = 0;
        state.cachedTime = -std::numeric_limits<float>::infinity();
        std::fill(state.cache, state.cache + CachedCurveCount(state), StreamedSegment());
    }
    // The stream ends with a frame later than any sampled time; the word count bounds the walk as well,
    // so an infinite time or a stream without its end frame stops at the last whole frame.
    const uint32_t* words = stream.data.begin();
    const uint64_t wordCount = stream.data.size;
    const uint32_t curves = CachedCurveCount(state);
    uint64_t position = state.readOffset / 4;
    while (position + kFrameHeaderWords <= wordCount)
    {
        const float frameTime = WordAsFloat(words[position]);
        if (!(frameTime <= time))
            break;
        const uint64_t keys = words[position + 1];
        const uint64_t end = position + kFrameHeaderWords + keys * kKeyWords;
        if (end > wordCount)
            break;
        for (uint64_t key = position + kFrameHeaderWords; key < end; key += kKeyWords)
        {
            const uint32_t curve = words[key];
            if (curve >= curves)
                continue;
            StreamedSegment& segment = state.cache[curve];
            segment.time = frameTime;
            std::memcpy(segment.coefficients, &words[key + 1], sizeof(segment.coefficients));
        }
        position = end;
    }
    state.readOffset = uint32_t(std::min<uint64_t>(position * 4, UINT32_MAX));
    state.cachedTime = time;
}

void SampleStreamedCurves(const Clip& clip, ClipSamplingState& state, float* output, float time)
{
    AdvanceStreamedClip(clip.m_StreamedClip, state, time);
    const uint32_t curves = CachedCurveCount(state);
    const StreamedSegment* cache = state.cache;
    const __m128 t = _mm_set1_ps(time);
    uint32_t i = 0;
    for (; i + 4 <= curves; i += 4)
    {
        const StreamedSegment* s = cache + i;
        const __m128 x = _mm_sub_ps(t, _mm_setr_ps(s[0].time, s[1].time, s[2].time, s[3].time));
        const __m128 a = _mm_setr_ps(s[0].coefficients[0], s[1].coefficients[0], s[2].coefficients[0], s[3].coefficients[0]);
        const __m128 b = _mm_setr_ps(s[0].coefficients[1], s[1].coefficients[1], s[2].coefficients[1], s[3].coefficients[1]);
        const __m128 c = _mm_setr_ps(s[0].coefficients[2], s[1].coefficients[2], s[2].coefficients[2], s[3].coefficients[2]);
        const __m128 d = _mm_setr_ps(s[0].coefficients[3], s[1].coefficients[3], s[2].coefficients[3], s[3].coefficients[3]);
        const __m128 inner = _mm_add_ps(_mm_mul_ps(x, a), b);
        const __m128 value = _mm_add_ps(d, _mm_mul_ps(x, _mm_add_ps(c, _mm_mul_ps(x, inner))));
        _mm_storeu_ps(output + i, value);
    }
    for (; i < curves; ++i)
        output[i] = EvaluateSegment(cache[i], time);
    for (; i < state.streamedCurveCount; ++i)
        output[i] = 0.0f;
}

float SampleStreamedCurve(const Clip& clip, ClipSamplingState& state, uint32_t index, float time)
{
    AdvanceStreamedClip(clip.m_StreamedClip, state, time);
    return index < CachedCurveCount(state) ? EvaluateSegment(state.cache[index], time) : 0.0f;
}

DenseFrames LocateDenseFrames(const DenseClip& dense, float time)
{
    DenseFrames frames;
    if (dense.m_FrameCount <= 0)
        return frames;
    const float u = (time - dense.m_BeginTime) * dense.m_SampleRate;
    const int64_t whole = FloatToInt32(u);
    frames.fraction = std::isfinite(u) ? u - std::trunc(u) : 0.0f;
    const int64_t last = dense.m_FrameCount - 1;
    frames.first = int32_t(std::clamp<int64_t>(whole, 0, last));
    frames.second = int32_t(std::clamp<int64_t>(whole + 1, 0, last));
    return frames;
}

void SampleDenseCurves(const DenseClip& dense, float* output, float time)
{
    const DenseFrames frames = LocateDenseFrames(dense, time);
    for (uint32_t k = 0; k < dense.m_CurveCount; ++k)
        output[k] = DenseValue(dense, frames, k);
}

float SampleDenseCurve(const DenseClip& dense, uint32_t index, float time)
{
    return index < dense.m_CurveCount ? DenseValue(dense, LocateDenseFrames(dense, time), index) : 0.0f;
}

void SampleConstantCurves(const ConstantClip& constants, uint32_t count, float* output)
{
    const uint32_t stored = std::min(count, constants.data.size);
    if (stored != 0)
        std::memcpy(output, constants.data.begin(), size_t(stored) * sizeof(float));
    std::fill(output + stored, output + count, 0.0f);
}

float SampleConstantCurve(const ConstantClip& constants, uint32_t index)
{
    return index < constants.data.size ? constants.data[index] : 0.0f;
}

void SampleClip(const Clip& clip, float time, ClipSamplingState& state, ClipValueBuffer& buffer)
{
    float* output = buffer.values;
    if (output == nullptr)
        return;
    SampleStreamedCurves(clip, state, output, time);
    output += state.streamedCurveCount;
    SampleDenseCurves(clip.m_DenseClip, output, time);
    output += clip.m_DenseClip.m_CurveCount;
    SampleConstantCurves(clip.m_ConstantClip, state.constantCount, output);
}

float SampleClipCurve(const Clip& clip, float time, ClipSamplingState& state, uint32_t index)
{
    const uint64_t streamed = clip.m_StreamedClip.curveCount;
    const uint64_t dense = clip.m_DenseClip.m_CurveCount;
    if (index < streamed)
        return SampleStreamedCurve(clip, state, index, time);
    if (index < streamed + dense)
        return SampleDenseCurve(clip.m_DenseClip, uint32_t(index - streamed), time);
    return SampleConstantCurve(clip.m_ConstantClip, uint32_t(index - streamed - dense));
}
} // namespace Torsade
