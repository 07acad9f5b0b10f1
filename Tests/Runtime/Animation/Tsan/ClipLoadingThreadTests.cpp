// Muscle clips read on a loading thread, each into its own chained allocator, and handed to the main thread,
// which meanwhile hashes bone paths and walks the clips already finished (following their blob references
// from both threads at once). Run under the thread sanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"

namespace
{
using namespace Torsade;

struct LoadedClip
{
    memory::ChainedAllocator allocator{4096};
    ClipMuscleConstant* muscle = nullptr;
};

std::vector<UInt8> StoredClip(uint32_t curves)
{
    memory::ChainedAllocator allocator(4096);
    ClipMuscleConstant muscle;
    Clip& clip = *EnsureBlobRecord(allocator, muscle.m_Clip);
    float* constants = AllocateBlobArray(allocator, clip.m_ConstantClip.data, curves);
    for (uint32_t i = 0; i < curves; ++i)
        constants[i] = float(i);
    ValueArrayConstant& values = *EnsureBlobRecord(allocator, clip.m_Binding);
    ValueConstant* value = AllocateBlobArray(allocator, values.m_ValueArray, curves);
    for (uint32_t i = 0; i < curves; ++i)
        value[i] = {CRC32::Hash("curve" + std::to_string(i)), 0, 0, i};
    AllocateBlobArray(allocator, muscle.m_ValueArrayDelta, curves);
    std::vector<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer writer;
    writer.SetBlobAllocator(&allocator);
    writer.GetCacheWriter().InitWrite(sink);
    writer.Transfer(muscle, "m_MuscleClip");
    writer.GetCacheWriter().CompleteWriting();
    return bytes;
}

float Walk(const ClipMuscleConstant& muscle)
{
    float sum = 0.0f;
    const Clip& clip = *muscle.m_Clip;
    for (float constant : clip.m_ConstantClip.data)
        sum += constant;
    for (const ValueConstant& value : clip.m_Binding->m_ValueArray)
        sum += float(value.m_Index);
    return sum;
}

TEST(ClipLoadingThread, ClipsReadOnTheLoadingThreadAreWalkedOnTheMainThreadWhileItHashes)
{
    constexpr int kClips = 40;
    const std::vector<UInt8> stored = StoredClip(64);
    std::vector<std::unique_ptr<LoadedClip>> finished;
    std::mutex lock;
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int i = 0; i < kClips; ++i)
        {
            auto loaded = std::make_unique<LoadedClip>();
            loaded->allocator.Reserve(stored.size());
            loaded->muscle = new (loaded->allocator.Allocate(sizeof(ClipMuscleConstant), 16)) ClipMuscleConstant();
            MemoryCacheReader source(stored);
            BinaryReadTransfer reader;
            reader.SetBlobAllocator(&loaded->allocator);
            reader.GetCacheReader().InitRead(source, 0, stored.size());
            reader.Transfer(*loaded->muscle, "m_MuscleClip");
            EXPECT_EQ(CheckClipMuscleConstant(*loaded->muscle), "");
            std::lock_guard<std::mutex> guard(lock);
            finished.push_back(std::move(loaded));
        }
        done = true;
    });
    // A second reader of finished clips beside the main thread: resolving references only reads.
    std::atomic<int> walkedElsewhere{0};
    std::thread walker([&] {
        while (!done)
        {
            std::vector<const ClipMuscleConstant*> snapshot;
            {
                std::lock_guard<std::mutex> guard(lock);
                for (const auto& clip : finished)
                    snapshot.push_back(clip->muscle);
            }
            for (const ClipMuscleConstant* muscle : snapshot)
                if (Walk(*muscle) > 0.0f)
                    ++walkedElsewhere;
        }
    });
    uint32_t hashes = 0;
    size_t walked = 0;
    while (!done || walked < size_t(kClips))
    {
        uint32_t running = CRC32::kEmptyPath;
        for (const char* component : {"Root", "Hips", "Spine", "Head"})
            running = CRC32::AppendPathComponent(running, component);
        hashes += ~running == CRC32::Hash("Root/Hips/Spine/Head") ? 1 : 0;
        std::vector<const ClipMuscleConstant*> snapshot;
        {
            std::lock_guard<std::mutex> guard(lock);
            for (size_t i = walked; i < finished.size(); ++i)
                snapshot.push_back(finished[i]->muscle);
        }
        for (const ClipMuscleConstant* muscle : snapshot)
        {
            EXPECT_EQ(Walk(*muscle), 2016.0f + 2016.0f);
            ++walked;
        }
    }
    loader.join();
    walker.join();
    EXPECT_GT(hashes, 0u);
    EXPECT_EQ(walked, size_t(kClips));
}
} // namespace
