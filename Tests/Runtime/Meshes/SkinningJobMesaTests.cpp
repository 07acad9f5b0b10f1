// CPU skinning jobs against the OpenGL ES 3.0 device's transform-feedback skinning on Mesa: the same vertices,
// influences and bones give the same skinned buffer. The OpenGL ES 2.0 device offers no GPU skinning, so its
// skinned meshes take the CPU jobs.
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GLES30/SkinningProgramsGLES30.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/Meshes/SkinningJob.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"
#include "Tests/Runtime/GfxDevice/GLES30/SkinnedBufferReadback.h"

namespace
{
class SkinningJobMesaTest : public GLESDeviceTest
{
protected:
    // A buffer whose dynamic stream 0 holds count vertices of position, normal and tangent.
    GLES3VBO* NewDestination(int count)
    {
        auto* buffer = static_cast<GLES3VBO*>(Device().NewVertexBuffer());
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        data.channels[kShaderChannelNormal] = {0, 12, 0, 3};
        data.channels[kShaderChannelTangent] = {0, 24, 0, 4};
        data.streams[0] = {1u << kShaderChannelVertex | 1u << kShaderChannelNormal | 1u << kShaderChannelTangent, 0, 40};
        data.vertexCount = uint32_t(count);
        buffer->SetStreamMode(0, VBO::kStreamModeDynamic);
        buffer->SetVertexData(data);
        return buffer;
    }
};

// Rigid bones: a turn about z by 0.3 b and a move, so that blended directions stay close to unit length.
std::vector<float> RigidBones(int count)
{
    std::vector<float> bones;
    for (int b = 0; b < count; ++b)
    {
        const float c = std::cos(0.3f * b), s = std::sin(0.3f * b);
        bones.insert(bones.end(), {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0.5f * b, -0.25f * b, 0.125f * b, 1});
    }
    return bones;
}
} // namespace

TEST_P(SkinningJobMesaTest, TransformFeedbackGivesWhatTheCPUJobWrites)
{
    GPUSkinningInfo* info = Device().NewGpuSkinning();
    if (!IsES3())
    {
        EXPECT_EQ(info, nullptr) << "OpenGL ES 2.0 skins on the CPU";
        return;
    }
    ASSERT_NE(info, nullptr);
    const int kVertices = 24, kBones = 6;
    const std::vector<float> bones = RigidBones(kBones);
    for (int bonesPerVertex : {1, 2, 4})
    {
        SCOPED_TRACE(bonesPerVertex);
        std::vector<float> source;
        std::vector<uint8_t> influences;
        for (int v = 0; v < kVertices; ++v)
        {
            source.insert(source.end(), {0.1f * v - 1.0f, 0.05f * float(v % 5), 0.3f, 0, 0, 1, 1, 0, 0, -1});
            const float w2[2] = {0.75f, 0.25f}, w4[4] = {0.4f, 0.3f, 0.2f, 0.1f};
            const int32_t indices[4] = {v % kBones, (v + 1) % kBones, (v + 2) % kBones, (v + 4) % kBones};
            const uint8_t* w = reinterpret_cast<const uint8_t*>(bonesPerVertex == 2 ? w2 : w4);
            if (bonesPerVertex > 1)
                influences.insert(influences.end(), w, w + bonesPerVertex * 4);
            const uint8_t* i = reinterpret_cast<const uint8_t*>(indices);
            influences.insert(influences.end(), i, i + bonesPerVertex * 4);
        }
        GLES3VBO* destination = NewDestination(kVertices);
        info->SetChannelMap(kSkinPositionBit | kSkinNormalBit | kSkinTangentBit);
        info->SetBonesPerVertex(bonesPerVertex);
        info->SetStride(40);
        info->SetVertexCount(kVertices);
        info->SetDestination(destination);
        Device().SetGpuSkinSource(info, source.data(), influences.data(), true);
        Device().SetGpuSkinBones(info, kBones, bones.data());
        Device().RunGpuSkinning(info, true);
        const std::vector<float> gpu = ReadSkinnedStream(*destination, source.size());

        std::vector<float> cpu(source.size(), 0.0f), matrices = bones;
        SkinningJobInfo job;
        job.bonesPerVertex = bonesPerVertex;
        job.influences = influences.data();
        job.boneCount = kBones;
        job.input = source.data();
        job.output = cpu.data();
        job.inputStride = job.outputStride = 40;
        job.normalOffset = 12;
        job.tangentOffset = 24;
        job.hasNormals = job.hasTangents = true;
        job.vertexCount = kVertices;
        job.matrices = matrices.data();
        SkinningJob::Run(job);

        ASSERT_EQ(gpu.size(), cpu.size());
        for (int v = 0; v < kVertices; ++v)
        {
            const float* g = &gpu[size_t(v) * 10];
            const float* c = &cpu[size_t(v) * 10];
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(g[i], c[i], 1e-4f) << "vertex " << v << " position " << i;
            // The GPU program normalises the directions; the CPU job leaves blended lengths as they are.
            for (int d : {3, 6})
            {
                const float length = std::sqrt(c[d] * c[d] + c[d + 1] * c[d + 1] + c[d + 2] * c[d + 2]);
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(g[d + i], c[d + i] / length, 1e-4f) << "vertex " << v << " float " << d + i;
            }
            EXPECT_EQ(g[9], c[9]);
        }
        info->SetDestination(nullptr);
        Device().DeleteVertexBuffer(destination);
    }
    Device().DeleteGpuSkinning(info);
}

INSTANTIATE_GLES_DEVICE_TESTS(SkinningJobMesaTest);
