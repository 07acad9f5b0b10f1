// Sampling a clip's curves: the streamed cursor (same time twice, going back, a segment read long after
// its key, a stream without its end frame or an infinite time), dense rows and fractions, constants, and
// the order of the sampled buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Animation/Torsade/BlobTransfer.h"
#include "Runtime/Animation/Torsade/ClipSampling.h"

using namespace Torsade;

namespace
{
struct Key
{
    uint32_t curve;
    float a, b, c, d;
};

struct Frame
{
    float time;
    std::vector<Key> keys;
};

uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

struct ClipFixture
{
    memory::ChainedAllocator allocator{4096};
    Clip clip;

    void Stream(uint32_t curves, const std::vector<Frame>& frames)
    {
        std::vector<uint32_t> words;
        for (const Frame& frame : frames)
        {
            words.push_back(Bits(frame.time));
            words.push_back(uint32_t(frame.keys.size()));
            for (const Key& key : frame.keys)
                words.insert(words.end(), {key.curve, Bits(key.a), Bits(key.b), Bits(key.c), Bits(key.d)});
        }
        std::copy(words.begin(), words.end(), AllocateBlobArray(allocator, clip.m_StreamedClip.data, words.size()));
        clip.m_StreamedClip.curveCount = curves;
    }
    // frames rows of curves samples, sample (f, k) = 10 f + k.
    void Dense(int32_t frames, uint32_t curves, float rate, float begin)
    {
        DenseClip& dense = clip.m_DenseClip;
        dense.m_FrameCount = frames;
        dense.m_CurveCount = curves;
        dense.m_SampleRate = rate;
        dense.m_BeginTime = begin;
        float* samples = AllocateBlobArray(allocator, dense.m_SampleArray, size_t(frames) * curves);
        for (int32_t f = 0; f < frames; ++f)
            for (uint32_t k = 0; k < curves; ++k)
                samples[f * curves + k] = float(10 * f + k) + (f == 1 ? 5.0f : 0.0f);
    }
    void Constants(const std::vector<float>& values)
    {
        std::copy(values.begin(), values.end(), AllocateBlobArray(allocator, clip.m_ConstantClip.data, values.size()));
    }
    ClipSamplingState& State() { return *NewClipSamplingState(clip, uint32_t(clip.GetCurveCount()), allocator); }
};

constexpr float kEnd = std::numeric_limits<float>::infinity();

// Curve 0: 1 + t from 0, then 5 + 2 (t - 1) from 1. Curve 1: a cubic keyed at 0 only. Curves 2..5 keyed at 0
// with constants 2..5, so that the four-lane evaluation and the rest both run.
std::vector<Frame> SixCurves()
{
    std::vector<Key> first = {{0, 0, 0, 1, 1}, {1, 1, -2, 0.5f, 3}};
    for (uint32_t k = 2; k < 6; ++k)
        first.push_back({k, 0, 0, 0, float(k)});
    return {{0.0f, first}, {1.0f, {{0, 0, 0, 2, 5}}}, {2.0f, {}}, {kEnd, {}}};
}

float Cubic(float x) { return 3 + x * (0.5f + x * (x * 1 - 2)); }
} // namespace

TEST(TorsadeClipSampling, StreamedCursorReadsForwardOnceAndRestartsWhenTimeGoesBack)
{
    ClipFixture fixture;
    fixture.Stream(6, SixCurves());
    ClipSamplingState& state = fixture.State();
    std::vector<float> values(6);
    ClipValueBuffer buffer{values.data()};

    SampleClip(fixture.clip, 1.5f, state, buffer);
    EXPECT_FLOAT_EQ(values[0], 6.0f);
    EXPECT_FLOAT_EQ(values[1], Cubic(1.5f));  // keyed at 0 only: x keeps growing
    EXPECT_FLOAT_EQ(values[5], 5.0f);
    const uint32_t offset = state.readOffset;
    EXPECT_EQ(offset, 4u * (2 + 6 * 5 + 2 + 5));

    SampleClip(fixture.clip, 1.5f, state, buffer);  // the same time reads nothing new
    EXPECT_EQ(state.readOffset, offset);
    EXPECT_FLOAT_EQ(values[0], 6.0f);

    SampleClip(fixture.clip, 40.0f, state, buffer);
    EXPECT_FLOAT_EQ(values[1], Cubic(40.0f));

    // Earlier than before: the same values as a fresh state gives.
    for (float earlier : {0.5f, -1.0f})
    {
        std::vector<float> fresh(6);
        ClipValueBuffer freshBuffer{fresh.data()};
        SampleClip(fixture.clip, earlier, fixture.State(), freshBuffer);
        SampleClip(fixture.clip, earlier, state, buffer);
        EXPECT_EQ(values, fresh) << earlier;
    }
    EXPECT_FLOAT_EQ(values[0], 0.0f);  // before the first frame nothing is keyed yet
}

TEST(TorsadeClipSampling, TheWalkEndsAtTheWordsWithoutAnEndFrameOrAtAnInfiniteTime)
{
    ClipFixture fixture;
    std::vector<Frame> frames = SixCurves();
    frames.pop_back();  // no terminating frame
    fixture.Stream(6, frames);
    ClipSamplingState& state = fixture.State();
    AdvanceStreamedClip(fixture.clip.m_StreamedClip, state, 100.0f);
    EXPECT_EQ(state.readOffset, 4u * fixture.clip.m_StreamedClip.data.size);
    AdvanceStreamedClip(fixture.clip.m_StreamedClip, state, kEnd);
    EXPECT_EQ(state.readOffset, 4u * fixture.clip.m_StreamedClip.data.size);
    EXPECT_FLOAT_EQ(SampleStreamedCurve(fixture.clip, state, 0, 3.0f), 9.0f);  // went back: restarted

    // A NaN time moves nothing, so the times after it still read right.
    AdvanceStreamedClip(fixture.clip.m_StreamedClip, state, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(SampleStreamedCurve(fixture.clip, state, 0, 0.5f), 1.5f);
}

TEST(TorsadeClipSampling, DenseFramesInterpolateClampAndExtrapolateLessThanOneFrameBack)
{
    ClipFixture fixture;
    fixture.Dense(4, 2, 10.0f, 0.5f);
    const DenseClip& dense = fixture.clip.m_DenseClip;
    const float f0 = 0.0f, f1 = 15.0f, f3 = 30.0f;
    struct Case
    {
        float time, expected;
    } cases[] = {{0.9f, f3}, {2.0f, f3}, {0.45f, f0 - 0.5f * (f1 - f0)}, {0.2f, f0}, {0.55f, 7.5f}, {kEnd, f3},
                 {-kEnd, f0}, {std::numeric_limits<float>::quiet_NaN(), f0}, {1e30f, f3}};
    for (const Case& c : cases)
        EXPECT_NEAR(SampleDenseCurve(dense, 0, c.time), c.expected, 1e-4f) << c.time;
    EXPECT_EQ(LocateDenseFrames(dense, 0.9f).first, 3);

    ClipFixture empty;
    empty.Dense(0, 2, 10.0f, 0.0f);
    EXPECT_EQ(LocateDenseFrames(empty.clip.m_DenseClip, 1.0f).first, -1);
    float values[2] = {7, 7};
    SampleDenseCurves(empty.clip.m_DenseClip, values, 1.0f);
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_EQ(values[1], 0.0f);
}

TEST(TorsadeClipSampling, TheBufferHoldsStreamedDenseThenConstantCurves)
{
    ClipFixture fixture;
    fixture.Stream(6, SixCurves());
    fixture.Dense(4, 2, 10.0f, 0.0f);
    fixture.Constants({-1.0f, -2.0f});
    ClipSamplingState& state = fixture.State();
    std::vector<float> values(10, 99.0f);
    ClipValueBuffer buffer{values.data()};
    SampleClip(fixture.clip, 0.0f, state, buffer);
    EXPECT_EQ(values, (std::vector<float>{1, 3, 2, 3, 4, 5, 0, 1, -1, -2}));

    const uint32_t offset = state.readOffset;
    EXPECT_EQ(SampleClipCurve(fixture.clip, 9.0f, state, 9), -2.0f);  // a constant leaves the state alone
    EXPECT_EQ(state.readOffset, offset);
    EXPECT_EQ(state.cachedTime, 0.0f);
    EXPECT_FLOAT_EQ(SampleClipCurve(fixture.clip, 0.1f, state, 7), 16.0f);

    // Sampled for fewer curves, the constants past the budget are not written.
    std::vector<float> budget(10, 99.0f);
    ClipValueBuffer budgetBuffer{budget.data()};
    SampleClip(fixture.clip, 0.0f, *NewClipSamplingState(fixture.clip, 9, fixture.allocator), budgetBuffer);
    EXPECT_EQ(budget[8], -1.0f);
    EXPECT_EQ(budget[9], 99.0f);
}

TEST(TorsadeClipSampling, AClipWithoutStreamedCurvesHasNoCache)
{
    ClipFixture fixture;
    fixture.Constants({4.0f});
    ClipSamplingState& state = fixture.State();
    EXPECT_EQ(state.cache, nullptr);
    float value = 0.0f;
    ClipValueBuffer buffer{&value};
    SampleClip(fixture.clip, 1.0f, state, buffer);
    EXPECT_EQ(value, 4.0f);
}
