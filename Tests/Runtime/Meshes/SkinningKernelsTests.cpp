// The packed skinning kernels against a double-precision reference of the blend-then-transform formulas, and
// their edge cases: one-hot four-bone weights, weights summing to two, mirrored tangents.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Meshes/SkinningKernels.h"

namespace
{
constexpr int kKernelBones = 5;

struct KernelCase
{
    int bones, channels;
};
const KernelCase kKernelCases[] = {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {4, 0}, {4, 1}, {4, 2}};

size_t PackedSize(int channels) { return channels == 0 ? 12 : channels == 1 ? 24 : 40; }
size_t RecordSize(int bones) { return bones == 1 ? 4 : size_t(bones) * 8; }

// The reference: B = sum of w x M[i] over all 16 elements, then B x (p, 1), B's 3x3 x n and t, t.w copied.
std::vector<float> ReferenceSkin(const std::vector<float>& bones, const std::vector<uint8_t>& vertices,
                                 const std::vector<uint8_t>& records, int boneCount, int channels, size_t count)
{
    const size_t floats = PackedSize(channels) / 4;
    std::vector<float> out(floats * count);
    for (size_t v = 0; v < count; ++v)
    {
        float weights[4] = {1, 0, 0, 0};
        uint32_t indices[4] = {0, 0, 0, 0};
        const uint8_t* record = records.data() + v * RecordSize(boneCount);
        if (boneCount == 1)
            memcpy(indices, record, 4);
        else
        {
            memcpy(weights, record, size_t(boneCount) * 4);
            memcpy(indices, record + boneCount * 4, size_t(boneCount) * 4);
        }
        double b[16] = {};
        for (int k = 0; k < boneCount; ++k)
            for (int e = 0; e < 16; ++e)
                b[e] += double(weights[k]) * bones[indices[k] * 16 + e];
        float in[10];
        memcpy(in, vertices.data() + v * PackedSize(channels), PackedSize(channels));
        float* o = out.data() + v * floats;
        for (int r = 0; r < 3; ++r)
        {
            o[r] = float(b[r] * in[0] + b[4 + r] * in[1] + b[8 + r] * in[2] + b[12 + r]);
            if (channels >= 1)
                o[3 + r] = float(b[r] * in[3] + b[4 + r] * in[4] + b[8 + r] * in[5]);
            if (channels == 2)
                o[6 + r] = float(b[r] * in[6] + b[4 + r] * in[7] + b[8 + r] * in[8]);
        }
        if (channels == 2)
            o[9] = in[9];
    }
    return out;
}

std::vector<uint8_t> MakeRecords(std::mt19937& random, int bones, size_t count)
{
    std::uniform_real_distribution<float> weight(0.0f, 1.0f);
    std::uniform_int_distribution<uint32_t> index(0, kKernelBones - 1);
    std::vector<uint8_t> records(RecordSize(bones) * count);
    for (size_t v = 0; v < count; ++v)
    {
        uint8_t* r = records.data() + v * RecordSize(bones);
        if (bones == 1)
        {
            const uint32_t i = index(random);
            memcpy(r, &i, 4);
            continue;
        }
        for (int k = 0; k < bones; ++k)
        {
            const float w = weight(random);
            const uint32_t i = index(random);
            memcpy(r + k * 4, &w, 4);
            memcpy(r + bones * 4 + k * 4, &i, 4);
        }
    }
    return records;
}

std::vector<float> RunKernel(int bones, int channels, const std::vector<float>& matrices, const std::vector<uint8_t>& in,
                       const std::vector<uint8_t>& records)
{
    std::vector<float> out(in.size() / 4, -7.0f);
    GetPackedSkinningKernel(bones, channels)(matrices.data(), in.data(), in.data() + in.size(), records.data(),
                                             out.data());
    return out;
}

std::vector<uint8_t> PackVertex(const std::vector<float>& floats)
{
    std::vector<uint8_t> bytes(floats.size() * 4);
    memcpy(bytes.data(), floats.data(), bytes.size());
    return bytes;
}
} // namespace

TEST(SkinningKernels, EveryKernelMatchesTheReferenceOnRandomBonesAndVertices)
{
    std::mt19937 random(126);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    std::vector<float> bones(kKernelBones * 16);
    for (float& f : bones)
        f = value(random);
    const size_t count = 37;
    for (const KernelCase& c : kKernelCases)
    {
        SCOPED_TRACE(testing::Message() << c.bones << " bones, channels " << c.channels);
        std::vector<float> floats(PackedSize(c.channels) / 4 * count);
        for (float& f : floats)
            f = value(random);
        const std::vector<uint8_t> in = PackVertex(floats);
        const std::vector<uint8_t> records = MakeRecords(random, c.bones, count);
        const std::vector<float> out = RunKernel(c.bones, c.channels, bones, in, records);
        const std::vector<float> expected = ReferenceSkin(bones, in, records, c.bones, c.channels, count);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], expected[i], 1e-5 * (1.0 + std::fabs(expected[i]))) << "float " << i;
        // In place gives the same.
        std::vector<uint8_t> inPlace = in;
        GetPackedSkinningKernel(c.bones, c.channels)(bones.data(), inPlace.data(), inPlace.data() + inPlace.size(),
                                                     records.data(), inPlace.data());
        EXPECT_EQ(memcmp(inPlace.data(), out.data(), inPlace.size()), 0);
    }
    EXPECT_EQ(GetPackedSkinningKernel(3, 0), nullptr);
    EXPECT_EQ(GetPackedSkinningKernel(0, 1), nullptr);
}

TEST(SkinningKernels, FourBonesWithOneHotWeightsEqualOneBoneAndWeightsSummingToTwoDouble)
{
    std::vector<float> bones(kKernelBones * 16, 0.0f);
    for (int b = 0; b < kKernelBones; ++b)
    {
        // A rotation of 90 degrees about z and a translation per bone.
        float* m = bones.data() + b * 16;
        m[1] = 1;
        m[4] = -1;
        m[10] = 1;
        m[12] = float(b);
        m[13] = 2;
        m[15] = 1;
    }
    const std::vector<uint8_t> vertex = PackVertex({1, 2, 3, 0, 1, 0, 1, 0, 0, -1});
    uint32_t one = 3;
    std::vector<uint8_t> oneRecord(4);
    memcpy(oneRecord.data(), &one, 4);
    const std::vector<float> single = RunKernel(1, 2, bones, vertex, oneRecord);

    struct Case
    {
        const char* what;
        float weights[4];
        float factor;
    } cases[] = {{"weights (1, 0, 0, 0)", {1, 0, 0, 0}, 1}, {"weights summing to 2", {0.5f, 0.5f, 0.5f, 0.5f}, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> record(32);
        const uint32_t indices[4] = {3, 3, 3, 3};
        memcpy(record.data(), c.weights, 16);
        memcpy(record.data() + 16, indices, 16);
        const std::vector<float> four = RunKernel(4, 2, bones, vertex, record);
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(four[i], c.factor * single[i]) << i;
        // The mirrored tangent keeps w = -1 whatever the weights.
        EXPECT_EQ(four[9], -1.0f);
    }
    EXPECT_EQ(single[9], -1.0f);
    EXPECT_FLOAT_EQ(single[0], 3 - 2); // x' = -y + 3
    EXPECT_FLOAT_EQ(single[1], 1 + 2); // y' = x + 2
}
