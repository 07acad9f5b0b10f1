#pragma once
// A test mesh for CPU skinning with one bone per vertex: bone b scales by b + 1 and translates by
// (b, 2b, 3b). SkinPositions is the serial reference the jobs' results are compared with; NotingSkinJob is
// the skinning job that also notes the threads it ran on.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/Threads/Thread.h"

struct SkinTestMesh
{
    static const int kVertices = 4000;
    static const int kBones = 4;
    std::vector<float> positions, output;
    std::vector<int32_t> bones;
    float matrices[kBones * 16] = {};

    explicit SkinTestMesh(int seed) : positions(kVertices * 3), output(kVertices * 3, -1.0f), bones(kVertices)
    {
        for (int v = 0; v < kVertices; ++v)
        {
            for (int c = 0; c < 3; ++c)
                positions[v * 3 + c] = float((v * 7 + c * 13 + seed) % 101) * 0.25f;
            bones[v] = (v + seed) % kBones;
        }
        for (int b = 0; b < kBones; ++b)
        {
            float* m = matrices + b * 16;
            m[0] = m[5] = m[10] = float(b + 1);
            m[15] = 1.0f;
            m[12] = float(b), m[13] = float(2 * b), m[14] = float(3 * b);
        }
    }
    SkinningJobInfo Record()
    {
        SkinningJobInfo record;
        record.input = positions.data();
        record.matrices = matrices;
        record.influences = bones.data();
        record.vertexCount = kVertices;
        record.inputStride = record.outputStride = 12;
        record.output = output.data();
        record.boneCount = kBones;
        record.bonesPerVertex = 1;
        return record;
    }
};

inline void SkinPositions(const SkinningJobInfo& record)
{
    const float* in = static_cast<const float*>(record.input);
    const int32_t* bones = static_cast<const int32_t*>(record.influences);
    float* out = static_cast<float*>(record.output);
    for (int v = 0; v < record.vertexCount; ++v)
    {
        const float* m = record.matrices + bones[v] * 16;
        for (int r = 0; r < 3; ++r)
            out[v * 3 + r] = m[r] * in[v * 3] + m[4 + r] * in[v * 3 + 1] + m[8 + r] * in[v * 3 + 2] + m[12 + r];
    }
}

namespace skintest
{
inline std::mutex& ThreadsMutex()
{
    static std::mutex mutex;
    return mutex;
}
inline std::set<ThreadId>& Threads()
{
    static std::set<ThreadId> threads;
    return threads;
}
inline std::atomic<int>& WorkerSkins()
{
    static std::atomic<int> count{0};
    return count;
}
// The threads other than the main thread that ran a skinning job.
inline size_t WorkerThreadCount()
{
    std::lock_guard<std::mutex> lock(ThreadsMutex());
    size_t count = 0;
    for (ThreadId id : Threads())
        count += pthread_equal(id, Thread::GetMainThreadID()) ? 0 : 1;
    return count;
}
} // namespace skintest

// On the main thread the job waits (at most 2 s) until a worker has skinned once, so that a fast main thread
// cannot empty a group alone before the workers wake.
inline void NotingSkinJob(SkinningJobInfo& record)
{
    SkinPositions(record);
    {
        std::lock_guard<std::mutex> lock(skintest::ThreadsMutex());
        skintest::Threads().insert(Thread::GetCurrentThreadID());
    }
    if (!Thread::CurrentThreadIsMainThread())
        skintest::WorkerSkins()++;
    else
        for (int wait = 0; wait < 2000 && skintest::WorkerSkins().load() == 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
