// Compressed meshes: quantisation per level, normals and signs, skin weights in 31ths, colours, the UV1-only
// refusal and records whose counts do not fit.
#include <cmath>
#include <cstring>
#include <functional>

#include "Runtime/Meshes/CompressedMesh.h"
#include "Tests/Runtime/Meshes/MeshTestSupport.h"

namespace
{
class CompressedMeshTest : public MeshTest
{
protected:
    // A 4 x 4 grid in x and y with heights in z, normals, UV0 and colours.
    Mesh* GridMesh()
    {
        Mesh* mesh = NewMesh();
        std::vector<Vector3f> positions, normals;
        std::vector<Vector2f> uv;
        std::vector<ColorRGBA32> colors;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
            {
                positions.emplace_back(float(x) * 1.25f - 2.0f, float(y) * 0.5f, float((x * 7 + y * 3) % 5) * 0.3f);
                normals.push_back(Normalize(Vector3f(float(x) - 1.5f, float(y) - 1.5f, float(x + y) - 2.5f)));
                uv.emplace_back(float(x) / 3.0f, float(y) / 3.0f);
                colors.emplace_back(uint8_t(x * 60), uint8_t(y * 60), 7, 255);
            }
        mesh->SetVertices(positions.data(), 16);
        mesh->SetNormals(normals.data(), 16);
        mesh->SetUV(0, uv.data(), 16);
        mesh->SetColors32(colors.data(), 16);
        std::vector<uint32_t> indices;
        for (uint32_t y = 0; y < 3; ++y)
            for (uint32_t x = 0; x < 3; ++x)
                for (uint32_t corner : {0u, 1u, 5u, 0u, 5u, 4u})
                    indices.push_back(y * 4 + x + corner);
        EXPECT_TRUE(mesh->SetTriangles(indices.data(), uint32_t(indices.size()), 0));
        return mesh;
    }
    static Vector3f At(const Mesh& mesh, int channel, uint32_t v)
    {
        uint32_t stride = 0;
        const uint8_t* data = mesh.GetVertexData().GetChannelData(channel, stride);
        Vector3f value;
        std::memcpy(&value, data + size_t(v) * stride, sizeof(value));
        return value;
    }
};

TEST_F(CompressedMeshTest, PositionsComeBackWithinOneStepOfTheirLevelAndIndicesExactly)
{
    Mesh* source = GridMesh();
    const int positionBits[] = {20, 16, 10};
    for (int level = 1; level <= 3; ++level)
    {
        CompressedMesh record;
        record.Compress(*source, level);
        EXPECT_EQ(record.m_Vertices.m_BitSize, positionBits[level - 1]);
        Mesh* target = NewMesh();
        std::string problem;
        ASSERT_TRUE(record.Decompress(*target, problem)) << problem;
        ASSERT_EQ(target->GetVertexCount(), 16u);
        // One quantisation step, plus the rounding of the float arithmetic at these magnitudes (below 4).
        const float allowed = record.m_Vertices.m_Range / float((1u << positionBits[level - 1]) - 1) + 4 * 4.8e-7f;
        for (uint32_t v = 0; v < 16; ++v)
            for (int c = 0; c < 3; ++c)
                EXPECT_LE(std::fabs(At(*target, kShaderChannelVertex, v)[c] - At(*source, kShaderChannelVertex, v)[c]),
                          allowed)
                    << level;
        EXPECT_EQ(target->GetIndexBuffer(), source->GetIndexBuffer());
        EXPECT_EQ(target->GetAvailableChannels(), source->GetAvailableChannels());
        // Colours are stored whole.
        uint32_t stride = 0, sourceStride = 0;
        const uint8_t* colors = target->GetVertexData().GetChannelData(kShaderChannelColor, stride);
        const uint8_t* sourceColors = source->GetVertexData().GetChannelData(kShaderChannelColor, sourceStride);
        for (uint32_t v = 0; v < 16; ++v)
            EXPECT_EQ(std::memcmp(colors + v * stride, sourceColors + v * sourceStride, 4), 0);
    }
}

TEST_F(CompressedMeshTest, NormalsKeepTheirSideAndPairsOutsideTheCircleAreNormalised)
{
    Mesh* source = NewMesh();
    const std::vector<Vector3f> positions = Ramp(3);
    // Unit normals facing +z and -z, and a pair (0.8, 0.8) whose square sum is above 1.
    const Vector3f normals[3] = {Vector3f(0.6f, 0.0f, 0.8f), Vector3f(0.0f, 0.6f, -0.8f), Vector3f(0.8f, 0.8f, 0.0f)};
    const Vector4f tangents[3] = {Vector4f(1, 0, 0, 1), Vector4f(0, 0, 1, -1), Vector4f(0, -1, 0, 1)};
    source->SetVertices(positions.data(), 3);
    source->SetNormals(normals, 3);
    source->SetTangents(tangents, 3);
    CompressedMesh record;
    record.Compress(*source, 2);
    EXPECT_EQ(record.m_NormalSigns.m_NumItems, 3u);
    EXPECT_EQ(record.m_TangentSigns.m_NumItems, 6u);
    Mesh* target = NewMesh();
    std::string problem;
    ASSERT_TRUE(record.Decompress(*target, problem)) << problem;
    EXPECT_GT(At(*target, kShaderChannelNormal, 0).z, 0.7f);
    EXPECT_LT(At(*target, kShaderChannelNormal, 1).z, -0.7f);
    const Vector3f outside = At(*target, kShaderChannelNormal, 2);
    EXPECT_NEAR(outside.x, 0.7071f, 0.01f);
    EXPECT_NEAR(outside.y, 0.7071f, 0.01f);
    EXPECT_EQ(outside.z, 0.0f);
    EXPECT_TRUE(std::signbit(outside.z)); // sign 0: z negated, -0
    uint32_t stride = 0;
    const uint8_t* data = target->GetVertexData().GetChannelData(kShaderChannelTangent, stride);
    Vector4f tangent;
    std::memcpy(&tangent, data + stride, sizeof(tangent));
    EXPECT_NEAR(tangent.z, 1.0f, 0.01f);
    EXPECT_EQ(tangent.w, -1.0f);
    std::memcpy(&tangent, data, sizeof(tangent));
    EXPECT_EQ(tangent.w, 1.0f);
}

TEST_F(CompressedMeshTest, SkinWeightsAreStoredInThirtyFirsts)
{
    struct Case
    {
        BoneInfluence influence;
        std::vector<uint32_t> weights;
        size_t boneCount;
        float back[4];
    } cases[] = {
        {{{1, 0, 0, 0}, {2, 0, 0, 0}}, {31}, 1, {1, 0, 0, 0}},
        {{{0.5f, 0.5f, 0, 0}, {1, 2, 0, 0}}, {15, 16}, 2, {15 / 31.0f, 16 / 31.0f, 0, 0}},
        {{{0.25f, 0.25f, 0.25f, 0.25f}, {3, 1, 2, 5}}, {7, 7, 7}, 4, {7 / 31.0f, 7 / 31.0f, 7 / 31.0f, 10 / 31.0f}},
    };
    for (const Case& c : cases)
    {
        Mesh* source = NewMesh();
        const std::vector<Vector3f> positions = Ramp(1);
        source->SetVertices(positions.data(), 1);
        source->GetSkin().assign(1, c.influence);
        CompressedMesh record;
        record.Compress(*source, 2);
        std::vector<uint32_t> weights(record.m_Weights.m_NumItems);
        record.m_Weights.UnpackInts(weights.data());
        EXPECT_EQ(weights, c.weights);
        EXPECT_EQ(record.m_BoneIndices.m_NumItems, c.boneCount);

        Mesh* target = NewMesh();
        std::string problem;
        ASSERT_TRUE(record.Decompress(*target, problem)) << problem;
        ASSERT_EQ(target->GetSkin().size(), 1u);
        for (int j = 0; j < 4; ++j)
        {
            EXPECT_FLOAT_EQ(target->GetSkin()[0].weight[j], c.back[j]) << j;
            if (c.back[j] > 0)
            {
                EXPECT_EQ(target->GetSkin()[0].boneIndex[j], c.influence.boneIndex[j]);
            }
        }
    }
}

TEST_F(CompressedMeshTest, UV1WithoutUV0IsReportedAndDropped)
{
    Mesh* source = NewMesh();
    const std::vector<Vector3f> positions = Ramp(2);
    const Vector2f uv[2] = {Vector2f(0, 0), Vector2f(1, 1)};
    source->SetVertices(positions.data(), 2);
    source->SetUV(1, uv, 2);
    CompressedMesh record;
    LogCapture log;
    record.Compress(*source, 1);
    EXPECT_TRUE(log.Contains("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 "
                             "channel. UVs will be dropped."));
    EXPECT_TRUE(record.m_UV.IsEmpty());
    EXPECT_EQ(record.m_Vertices.m_NumItems, 6u);
}

TEST_F(CompressedMeshTest, BothUVSetsShareOneVectorAndComeBack)
{
    Mesh* source = GridMesh();
    std::vector<Vector2f> uv2(16);
    for (uint32_t v = 0; v < 16; ++v)
        uv2[v] = Vector2f(float(v) * 0.5f, 1.0f);
    source->SetUV(1, uv2.data(), 16);
    CompressedMesh record;
    record.Compress(*source, 3);
    EXPECT_EQ(record.m_UV.m_NumItems, 64u);
    Mesh* target = NewMesh();
    std::string problem;
    ASSERT_TRUE(record.Decompress(*target, problem)) << problem;
    std::vector<Vector2f> back(16);
    target->GetUV(1, back.data());
    const float step = record.m_UV.m_Range / float((1u << record.m_UV.m_BitSize) - 1);
    for (uint32_t v = 0; v < 16; ++v)
        EXPECT_NEAR(back[v].x, uv2[v].x, step * 1.001f);
}

TEST_F(CompressedMeshTest, RecordsWhoseCountsDoNotFitAreRefusedAndTheMeshKept)
{
    Mesh* source = GridMesh();
    source->GetSkin().assign(16, BoneInfluence{{0.25f, 0.25f, 0.25f, 0.25f}, {0, 1, 2, 3}});
    CompressedMesh valid;
    valid.Compress(*source, 2);
    const std::pair<const char*, std::function<void(CompressedMesh&)>> cases[] = {
        {"bit size above 32", [](CompressedMesh& r) { r.m_Triangles.m_BitSize = 40; }},
        {"bytes short of the items", [](CompressedMesh& r) { r.m_Vertices.m_Data.resize(3); }},
        {"positions not three per vertex", [](CompressedMesh& r) { r.m_Vertices.m_NumItems = 47; }},
        {"UVs neither 2n nor 4n", [](CompressedMesh& r) { r.m_UV.m_NumItems = 30; }},
        {"normal signs short", [](CompressedMesh& r) { r.m_NormalSigns.m_NumItems = 15; }},
        {"more colours than vertices", [](CompressedMesh& r) {
             const std::vector<uint32_t> words(17, 0xFFu);
             r.m_Colors.PackInts(words.data(), 17);
         }},
        {"weights beyond the vertices", [](CompressedMesh& r) {
             const std::vector<uint32_t> weights(16 * 3 + 3, 7), bones(16 * 4 + 1, 1);
             r.m_Weights.PackInts(weights.data(), uint32_t(weights.size()));
             r.m_BoneIndices.PackInts(bones.data(), uint32_t(bones.size()));
         }},
        {"too few bone indices", [](CompressedMesh& r) {
             const std::vector<uint32_t> bones(20, 1);
             r.m_BoneIndices.PackInts(bones.data(), 20);
         }},
        {"vast zero-bit index list", [](CompressedMesh& r) {
             r.m_Triangles.m_BitSize = 0;
             r.m_Triangles.m_NumItems = 0x7FFFFFFF;
         }},
    };
    for (const auto& c : cases)
    {
        CompressedMesh broken = valid;
        c.second(broken);
        Mesh* target = GridMesh();
        const Mesh::IndexBuffer before = target->GetIndexBuffer();
        std::string problem;
        EXPECT_FALSE(broken.Decompress(*target, problem)) << c.first;
        EXPECT_FALSE(problem.empty()) << c.first;
        EXPECT_EQ(target->GetVertexCount(), 16u) << c.first;
        EXPECT_EQ(target->GetIndexBuffer(), before) << c.first;
        EXPECT_TRUE(target->GetSkin().empty()) << c.first;
    }
    Mesh* target = NewMesh();
    std::string problem;
    EXPECT_TRUE(valid.Decompress(*target, problem)) << problem;
    EXPECT_EQ(target->GetSkin().size(), 16u);
}
} // namespace
