// The CPU skinning job body: copies, blend shapes without bones, blended bones, the packed and scalar kernels
// agreeing, odd strides and records whose channels leave bytes of the output vertex to the job.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SkinningJob.h"

namespace
{
// A job over count vertices of stride floats each, with matrices and influences kept by the fixture.
struct JobFixture
{
    std::vector<float> input, output;
    std::vector<uint8_t> influences;
    std::vector<float> matrices;
    SkinningJobInfo job;

    JobFixture(int count, int strideFloats) : input(size_t(count) * strideFloats), output(input.size(), -7.0f)
    {
        for (size_t i = 0; i < input.size(); ++i)
            input[i] = float(i % 13) * 0.5f - 2.0f;
        job.input = input.data();
        job.output = output.data();
        job.inputStride = job.outputStride = strideFloats * 4;
        job.vertexCount = count;
    }
    void Bones(int bonesPerVertex, const std::vector<Matrix4x4f>& bones, const std::vector<uint8_t>& records)
    {
        matrices.resize(bones.size() * 16);
        for (size_t b = 0; b < bones.size(); ++b)
            memcpy(&matrices[b * 16], bones[b].GetPtr(), 64);
        influences = records;
        job.bonesPerVertex = bonesPerVertex;
        job.boneCount = int32_t(bones.size());
        job.matrices = matrices.data();
        job.influences = influences.data();
    }
    void Channels(bool normals, bool tangents, int normalOffset, int tangentOffset)
    {
        job.hasNormals = normals;
        job.hasTangents = tangents;
        job.normalOffset = normalOffset;
        job.tangentOffset = tangentOffset;
    }
};

template <class T>
void Append(std::vector<uint8_t>& bytes, T value)
{
    const size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    memcpy(&bytes[at], &value, sizeof(T));
}

// Influences for count vertices: vertex v uses bones v % boneCount and (v + 1) % boneCount ... with weights that
// sum to 1.
std::vector<uint8_t> Influences(int bonesPerVertex, int count, int boneCount)
{
    std::vector<uint8_t> bytes;
    for (int v = 0; v < count; ++v)
    {
        if (bonesPerVertex == 1)
        {
            Append(bytes, int32_t(v % boneCount));
            continue;
        }
        const float weights4[4] = {0.4f, 0.3f, 0.2f, 0.1f};
        for (int b = 0; b < bonesPerVertex; ++b)
            Append(bytes, bonesPerVertex == 2 ? (b == 0 ? 0.75f : 0.25f) : weights4[b]);
        for (int b = 0; b < bonesPerVertex; ++b)
            Append(bytes, int32_t((v + b) % boneCount));
    }
    return bytes;
}

// One vertex's influences: bone 0 and bone 1 with the weights.
std::vector<uint8_t> TwoBoneRecord(float w0, float w1)
{
    std::vector<uint8_t> record;
    Append(record, w0);
    Append(record, w1);
    Append(record, int32_t(0));
    Append(record, int32_t(1));
    return record;
}

std::vector<Matrix4x4f> TurningBones(int count)
{
    std::vector<Matrix4x4f> bones(count);
    for (int b = 0; b < count; ++b)
    {
        Quaternionf q = AxisAngleToQuaternion(Normalize(Vector3f(0.3f, 1.0f, 0.2f)), 0.4f * float(b + 1));
        bones[b].SetTRS(Vector3f(float(b), -2.0f * float(b), 0.5f), q, Vector3f(1.0f + 0.1f * b, 1, 1));
    }
    return bones;
}
} // namespace

TEST(SkinningJob, WithoutBonesOrWeightsTheVerticesAreCopied)
{
    JobFixture f(5, 6);
    SkinningJob::Run(f.job);
    EXPECT_EQ(f.output, f.input);
}

TEST(SkinningJob, TwoBonesBlendTheirTranslations)
{
    JobFixture f(1, 3);
    f.input = {0, 0, 0};
    Matrix4x4f a, b;
    a.SetTranslate(Vector3f(4, 0, 0));
    b.SetTranslate(Vector3f(0, 8, 0));
    const std::vector<uint8_t> record = TwoBoneRecord(0.75f, 0.25f);
    f.Bones(2, {a, b}, record);
    SkinningJob::Run(f.job);
    EXPECT_FLOAT_EQ(f.output[0], 3.0f);
    EXPECT_FLOAT_EQ(f.output[1], 2.0f);
    EXPECT_FLOAT_EQ(f.output[2], 0.0f);
}

TEST(SkinningJob, BlendedNormalsAreNotRenormalised)
{
    JobFixture f(1, 6);
    f.input = {0, 0, 0, 1, 0, 0};
    Matrix4x4f a, b;
    a.SetTRS(Vector3f(0, 0, 0), AxisAngleToQuaternion(Vector3f(0, 0, 1), 1.0f), Vector3f(1, 1, 1));
    b.SetTRS(Vector3f(0, 0, 0), AxisAngleToQuaternion(Vector3f(0, 0, 1), -1.0f), Vector3f(1, 1, 1));
    const std::vector<uint8_t> record = TwoBoneRecord(0.5f, 0.5f);
    f.Bones(2, {a, b}, record);
    f.Channels(true, false, 12, 0);
    SkinningJob::Run(f.job);
    EXPECT_NEAR(f.output[3], std::cos(1.0f), 1e-5f);
    EXPECT_NEAR(f.output[4], 0.0f, 1e-5f);
}

TEST(SkinningJob, ACountOfZeroWritesNothing)
{
    JobFixture f(2, 3);
    f.Bones(1, TurningBones(1), Influences(1, 2, 1));
    f.job.vertexCount = 0;
    SkinningJob::Run(f.job);
    for (float v : f.output)
        EXPECT_EQ(v, -7.0f);
}

// Every bones-per-vertex count and channel set: the packed kernels and the scalar ones give the same vertices.
TEST(SkinningJob, PackedAndScalarKernelsAgree)
{
    const struct
    {
        int floats;
        bool normals, tangents;
    } kLayouts[] = {{3, false, false}, {6, true, false}, {10, true, true}};
    for (int bones : {1, 2, 4})
        for (const auto& layout : kLayouts)
        {
            const int kCount = 37;
            JobFixture packed(kCount, layout.floats), scalar(kCount, layout.floats);
            for (JobFixture* f : {&packed, &scalar})
            {
                f->Bones(bones, TurningBones(5), Influences(bones, kCount, 5));
                f->Channels(layout.normals, layout.tangents, 12, 24);
            }
            ASSERT_TRUE(SkinningJob::RunPackedKernels(packed.job));
            SkinningJob::RunStridedKernels(scalar.job);
            for (size_t i = 0; i < packed.output.size(); ++i)
                ASSERT_NEAR(packed.output[i], scalar.output[i], 1e-4f) << bones << " bones, " << layout.floats
                                                                       << " floats, element " << i;
            EXPECT_NE(packed.output, packed.input);
        }
}

// Stride 44: a 4-byte channel between normal and tangent. The scalar kernels skin; the extra bytes are the
// source's (the mapped output holds nothing worth keeping), and the packed kernels refuse the layout.
TEST(SkinningJob, AnOddStrideTakesTheScalarKernelsAndKeepsTheOtherBytes)
{
    const int kCount = 9;
    JobFixture odd(kCount, 11), packed(kCount, 10);
    odd.Bones(4, TurningBones(3), Influences(4, kCount, 3));
    odd.Channels(true, true, 12, 28);
    EXPECT_FALSE(SkinningJob::RunPackedKernels(odd.job));
    SkinningJob::Run(odd.job);
    packed.Bones(4, TurningBones(3), Influences(4, kCount, 3));
    packed.Channels(true, true, 12, 24);
    for (int v = 0; v < kCount; ++v)
    {
        memcpy(&packed.input[v * 10], &odd.input[v * 11], 24);
        memcpy(&packed.input[v * 10 + 6], &odd.input[v * 11 + 7], 16);
    }
    SkinningJob::Run(packed.job);
    for (int v = 0; v < kCount; ++v)
    {
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(odd.output[v * 11 + i], packed.output[v * 10 + i], 1e-4f);
        EXPECT_EQ(odd.output[v * 11 + 6], odd.input[v * 11 + 6]) << "the extra channel is copied";
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(odd.output[v * 11 + 7 + i], packed.output[v * 10 + 6 + i], 1e-4f);
    }
}

// Tangents without normals skin positions only; the tangents of the output are the source's, not what the
// buffer held before.
TEST(SkinningJob, TangentsWithoutNormalsAreCopiedFromTheSource)
{
    const int kCount = 4;
    JobFixture f(kCount, 7);
    f.Bones(1, TurningBones(2), Influences(1, kCount, 2));
    f.Channels(false, true, 0, 12);
    SkinningJob::Run(f.job);
    for (int v = 0; v < kCount; ++v)
        for (int i = 3; i < 7; ++i)
            EXPECT_EQ(f.output[v * 7 + i], f.input[v * 7 + i]) << v << " " << i;
    EXPECT_NE(f.output[0], f.input[0]) << "positions are skinned";
}

// Blend shapes without bones: input plus the weighted deltas, whole vertices (the colour-like extra floats too).
TEST(SkinningJob, BlendShapesWithoutBonesAddTheDeltasToWholeVertices)
{
    JobFixture f(3, 8);
    BlendShapeData data;
    BlendShapeVertex delta;
    delta.vertex = Vector3f(1, 2, 3);
    delta.index = 2;
    data.vertices.push_back(delta);
    MeshBlendShape frame;
    frame.vertexCount = 1;
    data.shapes.push_back(frame);
    data.fullWeights.push_back(100.0f);
    data.channels.push_back(MeshBlendShapeChannel{"Swell", 0, 0, 1});
    float weight = 50.0f;
    f.job.weights = &weight;
    f.job.weightCount = 1;
    SharedBlendShapeData tables(&data);
    f.job.blendData = &tables;
    SkinningJob::Run(f.job);
    std::vector<float> expected = f.input;
    expected[16] += 0.5f;
    expected[17] += 1.0f;
    expected[18] += 1.5f;
    ASSERT_EQ(f.output.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(f.output[i], expected[i]) << i;
}

TEST(SkinningJob, TheRecordsBlockHoldsMatricesThenWeights)
{
    SkinningJobInfo job;
    ASSERT_TRUE(SkinningJobInfo::Allocate(job));
    EXPECT_EQ(job.block, nullptr) << "nothing for size 0";
    job.boneCount = 3;
    job.weightCount = 2;
    ASSERT_TRUE(SkinningJobInfo::Allocate(job));
    ASSERT_NE(job.block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(job.block) % 64, 0u);
    EXPECT_EQ(static_cast<void*>(job.matrices), job.block);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(job.weights), static_cast<uint8_t*>(job.block) + 3 * 64);
    SkinningJobInfo::Release(job);
    EXPECT_EQ(job.block, nullptr);
    SkinningJobInfo::Release(job);
}
