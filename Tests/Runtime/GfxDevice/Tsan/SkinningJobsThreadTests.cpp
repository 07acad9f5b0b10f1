// CPU skinning jobs on the scheduler that engine start-up starts, as the device runs them each frame: one
// group per frame, one job per mesh writing its own output, shared bone matrices that the main thread
// changes between frames, and a wait that hands every result back to the main thread; then the real job
// bodies over shared meshes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SkinningJob.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Support/SkinTestMesh.h"

TEST(SkinningJobs, RunOnTheStartedSchedulerFrameAfterFrame)
{
    Thread::SetMainThreadID(Thread::GetCurrentThreadID());
    ASSERT_NE(GetEngineStartupSlots().startJobScheduler, nullptr);
    CallSlot(GetEngineStartupSlots().startJobScheduler);
    JobScheduler* scheduler = GetJobScheduler();
    ASSERT_NE(scheduler, nullptr);
    const int workers = scheduler->GetWorkerCount();
    SetSkinMeshJob(&NotingSkinJob);

    const int kMeshes = 16;
    std::vector<SkinTestMesh> meshes, serial;
    for (int i = 0; i < kMeshes; ++i)
    {
        meshes.emplace_back(i);
        serial.emplace_back(i);
    }
    std::vector<SkinningJobInfo> records(kMeshes);
    for (int frame = 0; frame < 30; ++frame)
    {
        // The main thread moves the bones between frames; the jobs of the frame read them.
        for (int i = 0; i < kMeshes; ++i)
        {
            meshes[i].matrices[12] = serial[i].matrices[12] = float(frame);
            records[i] = meshes[i].Record();
        }
        const int group = scheduler->BeginGroup(kMeshes);
        ASSERT_GE(group, 0);
        for (SkinningJobInfo& record : records)
            ASSERT_TRUE(scheduler->SubmitJob(group, &SkinMeshJob, &record, nullptr));
        scheduler->WaitForGroup(group);
        for (int i = 0; i < kMeshes; ++i)
        {
            SkinPositions(serial[i].Record());
            ASSERT_EQ(meshes[i].output, serial[i].output) << "frame " << frame << ", mesh " << i;
        }
    }
    SetSkinMeshJob(nullptr);
    EXPECT_LE(int(skintest::WorkerThreadCount()), workers);
    if (workers > 0)
        EXPECT_GE(skintest::WorkerThreadCount(), 1u) << "no job ran on a worker";
    CallSlot(GetEngineStartupSlots().stopJobScheduler);
    EXPECT_EQ(GetJobScheduler(), nullptr);
}

namespace
{
// Meshes the jobs share read-only: vertices of one layout, influences for 1, 2 and 4 bones, bone matrices and
// blend-shape deltas; each job writes only its own output.
struct SharedSkin
{
    static const int kVertices = 512, kBones = 6;
    int strideFloats;
    std::vector<float> vertices, matrices;
    std::vector<uint8_t> influences[5];
    // On the heap, so the records' tables stay put while the meshes' vector grows.
    std::unique_ptr<MeshBlendShapeTables> blendTables = std::make_unique<MeshBlendShapeTables>();
    BlendShapeData& shapes = blendTables->tables;
    float weight = 40.0f;

    explicit SharedSkin(int stride) : strideFloats(stride), vertices(size_t(kVertices) * stride), matrices(kBones * 16)
    {
        for (size_t i = 0; i < vertices.size(); ++i)
            vertices[i] = float(int(i % 29) - 14) * 0.1f;
        for (int b = 0; b < kBones; ++b)
        {
            float* m = &matrices[size_t(b) * 16];
            m[0] = m[5] = m[10] = 1.0f + 0.1f * b;
            m[1] = 0.2f * b, m[4] = -0.2f * b;
            m[12] = float(b), m[13] = -float(b), m[15] = 1.0f;
        }
        for (int v = 0; v < kVertices; ++v)
        {
            const int32_t one = v % kBones;
            const float two[2] = {0.7f, 0.3f}, four[4] = {0.4f, 0.3f, 0.2f, 0.1f};
            const int32_t pair[2] = {v % kBones, (v + 1) % kBones};
            const int32_t quad[4] = {v % kBones, (v + 1) % kBones, (v + 2) % kBones, (v + 3) % kBones};
            Append(influences[1], &one, 4);
            Append(influences[2], two, 8);
            Append(influences[2], pair, 8);
            Append(influences[4], four, 16);
            Append(influences[4], quad, 16);
        }
        for (uint32_t v = 0; v < kVertices; v += 3)
        {
            BlendShapeVertex delta;
            delta.vertex = Vector3f(0.5f, 0.25f, 0);
            delta.index = v;
            shapes.vertices.push_back(delta);
        }
        MeshBlendShape frame;
        frame.vertexCount = uint32_t(shapes.vertices.size());
        shapes.shapes.push_back(frame);
        shapes.fullWeights.push_back(100.0f);
        shapes.channels.push_back(MeshBlendShapeChannel{"Swell", 0, 0, 1});
    }
    static void Append(std::vector<uint8_t>& bytes, const void* data, size_t size)
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    // A record for bones per vertex, blend shapes or not, writing to output; its block holds a copy of the
    // matrices and the weight.
    SkinningJobInfo Record(int bones, bool blend, std::vector<float>& output)
    {
        SkinningJobInfo job;
        job.bonesPerVertex = bones;
        job.influences = influences[bones].data();
        job.boneCount = kBones;
        job.input = vertices.data();
        job.output = output.data();
        job.inputStride = job.outputStride = strideFloats * 4;
        job.hasNormals = strideFloats >= 6;
        job.hasTangents = strideFloats >= 10;
        job.normalOffset = 12;
        job.tangentOffset = strideFloats == 11 ? 28 : 24;
        job.vertexCount = kVertices;
        job.weightCount = blend ? 1 : 0;
        job.blendData = blendTables.get();
        EXPECT_TRUE(SkinningJobInfo::Allocate(job));
        memcpy(job.matrices, matrices.data(), matrices.size() * sizeof(float));
        if (blend)
            job.weights[0] = weight;
        return job;
    }
};
} // namespace

// 64 records over packed and strided layouts, 1, 2 and 4 bones, with and without blend shapes, through the real
// job body on 4 workers for three frames: every output equals the same record skinned on this thread.
TEST(SkinningJobs, RealJobBodiesShareTheirMeshesAcrossFourWorkers)
{
    Thread::SetMainThreadID(Thread::GetCurrentThreadID());
    SetSkinMeshJob(&SkinningJob::Run);
    std::vector<SharedSkin> meshes;
    for (int stride : {3, 6, 10, 11})
        meshes.emplace_back(stride);
    const int kJobs = 64;
    std::vector<std::vector<float>> outputs(kJobs), serial(kJobs);
    std::vector<SkinningJobInfo> records(kJobs);
    JobScheduler scheduler(4, JobScheduler::kDefaultGroupCount);
    for (int frame = 0; frame < 3; ++frame)
    {
        for (int i = 0; i < kJobs; ++i)
        {
            SharedSkin& mesh = meshes[size_t(i) % meshes.size()];
            const int bones = (i / 4) % 3 == 0 ? 1 : (i / 4) % 3 == 1 ? 2 : 4;
            const bool blend = (i / 12) % 2 == 1;
            outputs[size_t(i)].assign(mesh.vertices.size(), -1.0f);
            serial[size_t(i)].assign(mesh.vertices.size(), -1.0f);
            records[size_t(i)] = mesh.Record(bones, blend, outputs[size_t(i)]);
            SkinningJobInfo reference = mesh.Record(bones, blend, serial[size_t(i)]);
            SkinningJob::Run(reference);
            SkinningJobInfo::Release(reference);
        }
        const int group = scheduler.BeginGroup(kJobs);
        ASSERT_GE(group, 0);
        for (SkinningJobInfo& record : records)
            ASSERT_TRUE(scheduler.SubmitJob(group, &SkinMeshJob, &record, nullptr));
        scheduler.WaitForGroup(group);
        for (int i = 0; i < kJobs; ++i)
        {
            ASSERT_EQ(outputs[size_t(i)], serial[size_t(i)]) << "frame " << frame << ", job " << i;
            SkinningJobInfo::Release(records[size_t(i)]);
        }
        for (SharedSkin& mesh : meshes)
            mesh.weight += 10.0f; // the main thread changes what the next frame's jobs read
    }
    SetSkinMeshJob(nullptr);
}
