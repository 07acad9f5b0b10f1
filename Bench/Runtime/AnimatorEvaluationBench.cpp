// The Animator's evaluation core: blending 4,000 values (1,000 each of positions, rotations, scales and
// floats) from 4 inputs, against memcpy of the bytes the blend reads and writes (the memory-bandwidth
// floor); two layers over 60 transforms, the first a 3-clip blend in transition, against memcpy of the same
// value arrays and a bare nlerp loop over the same rotations (floors); one human clip leaf's pose and
// root motion against reading its 134 channels into a pose alone (floor); and sampling 200 streamed curves at a forward-moving time, against a bare loop over the same 200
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
#include "Runtime/Animation/Torsade/HumanClipMotion.h"
#include "Runtime/Animation/Torsade/LayerEvaluation.h"
#include "Runtime/Animation/Torsade/MuscleChannels.h"
#include "Runtime/Animation/Torsade/ValueArrayBlending.h"
#include "Runtime/Animation/Torsade/ValueArrayCopy.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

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

constexpr uint32_t kTransforms = 60;
constexpr uint32_t kLayerEntries = 3;

// Three clip entries and a second layer over 60 transforms (position, rotation, scale each).
struct LayerSet
{
    memory::ChainedAllocator allocator{1 << 16};
    ValueArrayConstant* constant = nullptr;
    ValueArray* entries[kLayerEntries] = {};
    ValueArray* defaults = nullptr;
    ValueArray* layer = nullptr;
    ValueArray* output = nullptr;
    ValueArray* second = nullptr;
    ValueArray* snapshot = nullptr;
    ValueArrayMask* mask = nullptr;
    ValueArrayMask* snapshotMask = nullptr;
    ValueArrayMask* unwritten = nullptr;

    LayerSet()
    {
        std::vector<ValueConstant> values;
        for (uint32_t type : {uint32_t(kPositionType), uint32_t(kQuaternionType), uint32_t(kScaleType)})
            for (uint32_t i = 0; i < kTransforms; ++i)
                values.push_back({uint32_t(values.size()), 0, type, i});
        constant = CreateValueArrayConstant(values.data(), uint32_t(values.size()), allocator);
        for (uint32_t n = 0; n < kLayerEntries; ++n)
        {
            entries[n] = CreateValueArray(constant, allocator);
            for (uint32_t i = 0; i < kTransforms; ++i)
            {
                const float angle = 0.01f * float(i + 5 * n);
                entries[n]->m_PositionValues[i] = float4(float(i), float(n), 0.5f, 0.0f);
                entries[n]->m_QuaternionValues[i] = float4(0.0f, std::sin(angle), 0.0f, std::cos(angle));
            }
        }
        defaults = CreateValueArray(constant, allocator);
        layer = CreateValueArray(constant, allocator);
        output = CreateValueArray(constant, allocator);
        second = CreateValueArray(constant, allocator);
        snapshot = CreateValueArray(constant, allocator);
        mask = CreateValueArrayMask(constant, allocator);
        snapshotMask = CreateValueArrayMask(constant, allocator);
        unwritten = CreateValueArrayMask(constant, allocator);
        FillValueArrayMask(*mask, 1);
    }
    static size_t Bytes() { return (kLayerEntries + 4) * kTransforms * 3 * sizeof(float4); }
};

void BM_TwoLayersThreeClipTransition60Transforms(benchmark::State& state)
{
    LayerSet set;
    const float weights[kLayerEntries] = {0.42f, 0.28f, 0.3f};
    for (auto _ : state)
    {
        FillValueArrayMask(*set.unwritten, 1);
        // Layer 0: the transition's three entries, entry 0 living in the output, the snapshot kept.
        CopyValueArrayElements(*set.entries[0], *set.output);
        BlendLayerValues(*set.defaults, *set.mask, set.entries, weights, kLayerEntries, *set.layer, set.snapshot,
                         set.snapshotMask, set.output, false);
        ApplyLayerValues(*set.defaults, *set.layer, *set.mask, false, *set.output, *set.unwritten, 1.0f);
        // Layer 1: one clip at half weight.
        ApplyLayerValues(*set.defaults, *set.entries[2], *set.mask, false, *set.output, *set.unwritten, 0.5f);
        benchmark::DoNotOptimize(set.output->m_QuaternionValues.begin());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(LayerSet::Bytes()));
}
BENCHMARK(BM_TwoLayersThreeClipTransition60Transforms);

void BM_TwoLayersMemcpy_Floor(benchmark::State& state) { RunMemcpyFloor(state, LayerSet::Bytes()); }
BENCHMARK(BM_TwoLayersMemcpy_Floor);

// The rotations alone: a weighted sum of the three entries and one normalize each, then the second layer.
void BM_TwoLayersNlerp_Floor(benchmark::State& state)
{
    LayerSet set;
    const float weights[kLayerEntries] = {0.42f, 0.28f, 0.3f};
    for (auto _ : state)
    {
        for (uint32_t i = 0; i < kTransforms; ++i)
        {
            float4 sum;
            for (uint32_t n = 0; n < kLayerEntries; ++n)
                sum = sum + set.entries[n]->m_QuaternionValues[i] * weights[n];
            const float4 base = normalize(sum);
            set.output->m_QuaternionValues[i] =
                normalize(base + (set.entries[2]->m_QuaternionValues[i] - base) * 0.5f);
        }
        benchmark::DoNotOptimize(set.output->m_QuaternionValues.begin());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(LayerSet::Bytes()));
}
BENCHMARK(BM_TwoLayersNlerp_Floor);

// A human clip animating all 134 channels with dense curves.
struct HumanLeaf
{
    memory::ChainedAllocator allocator{1 << 16};
    Clip clip;
    ClipMuscleConstant muscle;
    ClipSamplingState* cache = nullptr;
    std::vector<float> values;

    HumanLeaf()
    {
        DenseClip& dense = clip.m_DenseClip;
        dense.m_FrameCount = 2;
        dense.m_CurveCount = kMuscleChannelCount;
        dense.m_SampleRate = 1.0f;
        float* samples = AllocateBlobArray(allocator, dense.m_SampleArray, 2 * kMuscleChannelCount);
        for (uint32_t k = 0; k < 2 * kMuscleChannelCount; ++k)
            samples[k] = 0.001f * float(k % 97) + ((k % kMuscleChannelCount) % 7 == 6 ? 1.0f : 0.0f);
        for (uint32_t k = 0; k < kMuscleChannelCount; ++k)
            muscle.m_IndexArray[k] = int32_t(k);
        for (uint32_t k = 0; k < kMotionQChannel + 4; ++k)
            muscle.m_IndexArray[k] = -1;  // the body root carries the motion
        muscle.m_Clip.Set(&clip);
        muscle.m_LoopTime = muscle.m_LoopBlend = muscle.m_HeightFromFeet = true;
        cache = NewClipSamplingState(clip, kMuscleChannelCount, allocator);
        values.assign(kMuscleChannelCount, 0.0f);
        for (uint32_t k = 0; k < kMuscleChannelCount; ++k)
            values[k] = samples[k];
    }
};

void BM_HumanClipMotionPerLeaf(benchmark::State& state)
{
    HumanLeaf leaf;
    MotionTransforms motion;
    HumanPose pose;
    ClipMotionInput input;
    float time = 0.0f;
    for (auto _ : state)
    {
        input.previousTime = time;
        time = time >= 1.0f ? 0.0f : time + 0.016f;
        input.time = time;
        ComputePreviousHumanFrames(leaf.muscle, input, motion, *leaf.cache);
        ComputeHumanClipMotion(leaf.muscle, input, leaf.values.data(), motion, pose, *leaf.cache);
        benchmark::DoNotOptimize(&pose);
        benchmark::DoNotOptimize(&motion);
    }
}
BENCHMARK(BM_HumanClipMotionPerLeaf);

void BM_HumanChannelReads_Floor(benchmark::State& state)
{
    HumanLeaf leaf;
    HumanPose pose;
    for (auto _ : state)
    {
        HumanPoseFromCurveValues(leaf.muscle, leaf.values.data(), pose);
        benchmark::DoNotOptimize(&pose);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HumanChannelReads_Floor);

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
