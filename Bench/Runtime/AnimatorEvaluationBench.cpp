// The Animator's evaluation core: blending 4,000 values (1,000 each of positions, rotations, scales and
// floats) from 4 inputs, against memcpy of the bytes the blend reads and writes (the memory-bandwidth
// floor); and sampling 200 streamed curves at a forward-moving time, against a bare loop over the same 200
// cubics in a flat array (the floor), and the same from a reset cursor every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/MemcpyFloor.h"
#include "Runtime/Animation/Torsade/BlobTransfer.h"
#include "Runtime/Animation/Torsade/ClipSampling.h"
#include "Runtime/Animation/Torsade/ValueArrayBlending.h"

namespace
{
using namespace Torsade;

constexpr uint32_t kPerKind = 1000;
constexpr uint32_t kInputs = 4;

struct BlendSet
{
    memory::ChainedAllocator allocator{1 << 16};
    ValueArrayConstant* constant = nullptr;
    std::vector<ValueArray*> inputs;
    ValueArray* output = nullptr;
    ValueArrayMask* mask = nullptr;

    BlendSet()
    {
        std::vector<ValueConstant> entries;
        for (uint32_t type : {uint32_t(kPositionType), uint32_t(kQuaternionType), uint32_t(kScaleType), uint32_t(kFloatType)})
            for (uint32_t i = 0; i < kPerKind; ++i)
                entries.push_back({uint32_t(entries.size()), 0, type, i});
        constant = CreateValueArrayConstant(entries.data(), uint32_t(entries.size()), allocator);
        for (uint32_t n = 0; n < kInputs; ++n)
        {
            ValueArray* values = CreateValueArray(constant, allocator);
            for (uint32_t i = 0; i < kPerKind; ++i)
            {
                const float angle = 0.001f * float(i + 7 * n);
                values->m_PositionValues[i] = float4(float(i), float(n), 1.0f, 0.0f);
                values->m_QuaternionValues[i] = float4(0.0f, std::sin(angle), 0.0f, std::cos(angle));
                values->m_ScaleValues[i] = float4(1.0f + 0.1f * float(n), 1.0f, 1.0f, 1.0f);
                values->m_FloatValues[i] = float(i % 13);
            }
            inputs.push_back(values);
        }
        output = CreateValueArray(constant, allocator);
        mask = CreateValueArrayMask(constant, allocator);
        FillValueArrayMask(*mask, 1);
    }

    // What one blend reads (every input, the mask) and writes (the output).
    static size_t Bytes()
    {
        const size_t array = kPerKind * (3 * sizeof(float4) + sizeof(float));
        return (kInputs + 1) * array + 4 * kPerKind;
    }
};

void BM_BlendValueArrays4000From4(benchmark::State& state)
{
    BlendSet set;
    const float weights[kInputs] = {0.4f, 0.3f, 0.2f, 0.1f};
    for (auto _ : state)
    {
        BlendValueArrays(nullptr, *set.output, set.inputs.data(), weights, kInputs, *set.mask);
        benchmark::DoNotOptimize(set.output->m_FloatValues.begin());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(BlendSet::Bytes()));
}
BENCHMARK(BM_BlendValueArrays4000From4);

void BM_BlendBytesMemcpy_Floor(benchmark::State& state)
{
    RunMemcpyFloor(state, BlendSet::Bytes());
}
BENCHMARK(BM_BlendBytesMemcpy_Floor);

constexpr uint32_t kCurves = 200;
constexpr float kFrameRate = 30.0f;
constexpr uint32_t kFrames = 3000;  // 100 s: the forward runs never wrap within a measurement
constexpr float kStep = 1.0f / 60.0f;

uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

float Coefficient(uint32_t frame, uint32_t curve, uint32_t c) { return std::sin(float(frame * 3 + curve * 7 + c)); }

// Every curve keyed on every frame: the densest stream a clip builder makes.
struct StreamedSet
{
    memory::ChainedAllocator allocator{1 << 16};
    Clip clip;
    ClipSamplingState* state = nullptr;
    std::vector<float> output = std::vector<float>(kCurves);

    StreamedSet()
    {
        std::vector<uint32_t> words;
        for (uint32_t frame = 0; frame <= kFrames; ++frame)
        {
            const bool last = frame == kFrames;
            words.push_back(Bits(last ? std::numeric_limits<float>::infinity() : float(frame) / kFrameRate));
            words.push_back(last ? 0 : kCurves);
            for (uint32_t curve = 0; !last && curve < kCurves; ++curve)
            {
                words.push_back(curve);
                for (uint32_t c = 0; c < 4; ++c)
                    words.push_back(Bits(Coefficient(frame, curve, c)));
            }
        }
        std::copy(words.begin(), words.end(), AllocateBlobArray(allocator, clip.m_StreamedClip.data, words.size()));
        clip.m_StreamedClip.curveCount = kCurves;
        state = NewClipSamplingState(clip, kCurves, allocator);
    }
};

void BM_SampleStreamedClipForward(benchmark::State& state)
{
    StreamedSet set;
    ClipValueBuffer buffer{set.output.data()};
    float time = 0.0f;
    for (auto _ : state)
    {
        time += kStep;
        if (time >= float(kFrames - 1) / kFrameRate)
            time = 0.0f;
        SampleClip(set.clip, time, *set.state, buffer);
        benchmark::DoNotOptimize(set.output.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SampleStreamedClipForward);

// From a reset cursor: every frame rereads the stream up to 1 s in.
void BM_SampleStreamedClipFromReset(benchmark::State& state)
{
    StreamedSet set;
    ClipValueBuffer buffer{set.output.data()};
    for (auto _ : state)
    {
        set.state->readOffset = 0;
        set.state->cachedTime = -std::numeric_limits<float>::infinity();
        SampleClip(set.clip, 1.0f, *set.state, buffer);
        benchmark::DoNotOptimize(set.output.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SampleStreamedClipFromReset);

// The least a frame of sampling can cost: 200 cubics in a flat array evaluated at one time.
void BM_FlatCubics_Floor(benchmark::State& state)
{
    struct Cubic
    {
        float start, a, b, c, d;
    };
    std::vector<Cubic> cubics(kCurves);
    for (uint32_t curve = 0; curve < kCurves; ++curve)
        cubics[curve] = {0.0f, Coefficient(0, curve, 0), Coefficient(0, curve, 1), Coefficient(0, curve, 2),
                         Coefficient(0, curve, 3)};
    std::vector<float> output(kCurves);
    float time = 0.0f;
    for (auto _ : state)
    {
        time += kStep;
        if (time >= 1.0f)
            time = 0.0f;
        for (uint32_t i = 0; i < kCurves; ++i)
        {
            const float x = time - cubics[i].start;
            output[i] = cubics[i].d + x * (cubics[i].c + x * (x * cubics[i].a + cubics[i].b));
        }
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FlatCubics_Floor);
} // namespace

ORVEL_BENCHMARK_MAIN();
