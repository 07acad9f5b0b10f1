// Animation clips: reading a 1 MiB muscle clip with the check after reading against memcpy of its stored
// bytes (the floor; the check alone is reported too, as its share); and hashing 10,000 bone paths component
// by component against zlib's crc32 of the joined path texts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "Bench/BenchMain.h"
#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"

namespace
{
using namespace Torsade;

// A muscle clip of about 1 MiB: 64 streamed curves keyed every 1/30 s for 24 s, 256 dense curves over the
// same frames, 32 constants.
const std::vector<UInt8>& BenchClipBytes()
{
    static std::vector<UInt8> bytes;
    if (!bytes.empty())
        return bytes;
    static memory::ChainedAllocator allocator(1 << 16);
    ClipMuscleConstant muscle;
    Clip& clip = *EnsureBlobRecord(allocator, muscle.m_Clip);
    const uint32_t streamedCurves = 64, denseCurves = 256, constants = 32, frames = 720;
    std::vector<uint32_t> words;
    for (uint32_t frame = 0; frame <= frames; ++frame)
    {
        float time = frame == frames ? INFINITY : float(frame) / 30.0f;
        uint32_t bits;
        std::memcpy(&bits, &time, 4);
        words.push_back(bits);
        const uint32_t keys = frame == frames ? 0 : (frame % 4 == 0 ? streamedCurves : 4);
        words.push_back(keys);
        for (uint32_t k = 0; k < keys; ++k)
        {
            words.push_back(frame % 4 == 0 ? k : (frame + k) % streamedCurves);
            for (int c = 0; c < 4; ++c)
            {
                const float value = std::sin(float(frame + k + c));
                std::memcpy(&bits, &value, 4);
                words.push_back(bits);
            }
        }
    }
    // Keys of a frame must name distinct curves in a real clip; here only their bounds matter.
    std::copy(words.begin(), words.end(), AllocateBlobArray(allocator, clip.m_StreamedClip.data, words.size()));
    clip.m_StreamedClip.curveCount = streamedCurves;
    clip.m_DenseClip.m_FrameCount = int32_t(frames);
    clip.m_DenseClip.m_CurveCount = denseCurves;
    clip.m_DenseClip.m_SampleRate = 30.0f;
    float* samples = AllocateBlobArray(allocator, clip.m_DenseClip.m_SampleArray, size_t(frames) * denseCurves);
    for (size_t i = 0; i < size_t(frames) * denseCurves; ++i)
        samples[i] = float(i % 97) * 0.01f;
    AllocateBlobArray(allocator, clip.m_ConstantClip.data, constants);
    const uint32_t curves = streamedCurves + denseCurves + constants;
    ValueArrayConstant& values = *EnsureBlobRecord(allocator, clip.m_Binding);
    ValueConstant* value = AllocateBlobArray(allocator, values.m_ValueArray, curves);
    for (uint32_t i = 0; i < curves; ++i)
        value[i] = {i, 0, 0, i};
    AllocateBlobArray(allocator, muscle.m_ValueArrayDelta, curves);
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer writer;
    writer.SetBlobAllocator(&allocator);
    writer.GetCacheWriter().InitWrite(sink);
    writer.Transfer(muscle, "m_MuscleClip");
    writer.GetCacheWriter().CompleteWriting();
    return bytes;
}

void ReadMuscleClip(benchmark::State& state, bool check)
{
    const std::vector<UInt8>& bytes = BenchClipBytes();
    for (auto _ : state)
    {
        memory::ChainedAllocator allocator(4096);
        allocator.Reserve(bytes.size() + 4096);
        ClipMuscleConstant* muscle = new (allocator.Allocate(sizeof(ClipMuscleConstant), 16)) ClipMuscleConstant();
        MemoryCacheReader source(bytes);
        BinaryReadTransfer reader;
        reader.SetBlobAllocator(&allocator);
        reader.GetCacheReader().InitRead(source, 0, bytes.size());
        reader.Transfer(*muscle, "m_MuscleClip");
        if (check && !CheckClipMuscleConstant(*muscle).empty())
            state.SkipWithError("the bench clip is refused");
        benchmark::DoNotOptimize(muscle);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_ReadMuscleClipWithCheck(benchmark::State& state)
{
    ReadMuscleClip(state, true);
}
BENCHMARK(BM_ReadMuscleClipWithCheck);

void BM_ReadMuscleClipWithoutCheck(benchmark::State& state)
{
    ReadMuscleClip(state, false);
}
BENCHMARK(BM_ReadMuscleClipWithoutCheck);

void BM_CopyMuscleClipBytes(benchmark::State& state)
{
    const std::vector<UInt8>& bytes = BenchClipBytes();
    std::vector<UInt8> copy(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_CopyMuscleClipBytes);

// 10,000 bone paths of a deep rig: "Root/Hips/Spine1/.../BoneN".
const std::vector<std::vector<std::string>>& BonePaths()
{
    static std::vector<std::vector<std::string>> paths;
    if (paths.empty())
        for (int i = 0; i < 10000; ++i)
        {
            std::vector<std::string> path = {"Root", "Hips"};
            for (int depth = 0; depth < 2 + i % 6; ++depth)
                path.push_back("Spine" + std::to_string(depth) + "_" + std::to_string(i % 37));
            path.push_back("Bone" + std::to_string(i));
            paths.push_back(path);
        }
    return paths;
}

void BM_HashBonePathsByComponent(benchmark::State& state)
{
    const auto& paths = BonePaths();
    for (auto _ : state)
    {
        uint32_t sum = 0;
        for (const auto& path : paths)
        {
            uint32_t running = CRC32::kEmptyPath;
            for (const std::string& component : path)
                running = CRC32::AppendPathComponent(running, component);
            sum += ~running;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(paths.size()));
}
BENCHMARK(BM_HashBonePathsByComponent);

void BM_ZlibCrcOfJoinedPaths(benchmark::State& state)
{
    std::vector<std::string> joined;
    for (const auto& path : BonePaths())
    {
        std::string text;
        for (const std::string& component : path)
            text += (text.empty() ? "" : "/") + component;
        joined.push_back(text);
    }
    for (auto _ : state)
    {
        uint32_t sum = 0;
        for (const std::string& text : joined)
            sum += uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(joined.size()));
}
BENCHMARK(BM_ZlibCrcOfJoinedPaths);
} // namespace

ORVEL_BENCHMARK_MAIN();
