// GPU skinning through transform feedback on Mesa: the bone-upload method the limits choose, the generated
// program text and its sharing, skinned output against a plain reference loop for every method and layout,
// and a skinned mesh drawn on screen.
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES30/BoneUploadGLES30.h"
#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES30/GLES3VBO.h"
#include "Runtime/GfxDevice/GLES30/SkinningProgramsGLES30.h"
#include "Runtime/GfxDevice/GLES30/TransformFeedbackSkinningGLES30.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"
#include "Tests/Runtime/GfxDevice/GLES30/GLES30TestDevice.h"
#include "Tests/Runtime/GfxDevice/GLES30/SkinnedBufferReadback.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
const uint32_t kFullMap = kSkinPositionBit | kSkinNormalBit | kSkinTangentBit;

int SkinnedBytes(uint32_t map) { return (map & kSkinTangentBit) != 0 ? 40 : (map & kSkinNormalBit) != 0 ? 24 : 12; }

// Column-major rotation about z by angle, scaled, then translated.
std::vector<float> BoneMatrix(float angle, float scale, float tx, float ty, float tz)
{
    const float c = std::cos(angle) * scale, s = std::sin(angle) * scale;
    return {c, s, 0, 0, -s, c, 0, 0, 0, 0, scale, 0, tx, ty, tz, 1};
}

// The skinned vertices of a mesh, computed plainly: the weighted sum of the bone matrices applied to the
// position, and to normal and tangent direction (normalised; the tangent keeps its w).
std::vector<float> ReferenceSkin(const std::vector<float>& source, const std::vector<uint8_t>& weights, int vertices,
                                 uint32_t map, int bonesPerVertex, const std::vector<float>& bones)
{
    const int floats = SkinnedBytes(map) / 4;
    const size_t weightBytes = bonesPerVertex == 1 ? 4 : bonesPerVertex == 2 ? 16 : 32;
    std::vector<float> out;
    for (int v = 0; v < vertices; ++v)
    {
        float w[4] = {1, 0, 0, 0};
        int32_t idx[4] = {};
        const uint8_t* record = weights.data() + size_t(v) * weightBytes;
        if (bonesPerVertex == 1)
            memcpy(idx, record, 4);
        else
        {
            memcpy(w, record, size_t(bonesPerVertex) * 4);
            memcpy(idx, record + bonesPerVertex * 4, size_t(bonesPerVertex) * 4);
        }
        double m[16] = {};
        for (int b = 0; b < bonesPerVertex; ++b)
            for (int i = 0; i < 16; ++i)
                m[i] += double(bones[size_t(idx[b]) * 16 + i]) * w[b];
        const float* in = &source[size_t(v) * floats];
        auto transform = [&](const float* p, double wComponent, double* result) {
            for (int row = 0; row < 3; ++row)
                result[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row] * wComponent;
        };
        double position[3];
        transform(in, 1, position);
        out.insert(out.end(), {float(position[0]), float(position[1]), float(position[2])});
        for (int direction = 0; direction < 2; ++direction)
        {
            const bool present = direction == 0 ? (map & kSkinNormalBit) != 0 : (map & kSkinTangentBit) != 0;
            if (!present)
                continue;
            double d[3];
            transform(in + 3 + direction * 3, 0, d);
            const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            out.insert(out.end(), {float(d[0] / length), float(d[1] / length), float(d[2] / length)});
            if (direction == 1)
                out.push_back(in[9]);
        }
    }
    return out;
}

class TransformFeedbackSkinningTest : public GLES30DeviceTest
{
protected:
    void SetUp() override
    {
        GLES30DeviceTest::SetUp();
        m_SavedCaps = GetDeviceCapabilities();
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            for (GPUSkinningInfo* info : m_Infos)
                Device().DeleteGpuSkinning(info);
            for (VBO* buffer : m_Buffers)
                Device().DeleteVertexBuffer(buffer);
        }
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.maxVertexUniformComponents = m_SavedCaps.maxVertexUniformComponents;
        caps.maxUniformBlockSize = m_SavedCaps.maxUniformBlockSize;
        caps.uniformBuffersUsable = m_SavedCaps.uniformBuffersUsable;
        caps.bufferMappingUsable = m_SavedCaps.bufferMappingUsable;
        GLES30DeviceTest::TearDown();
    }

    TransformFeedbackSkinningInfo& NewInfo(uint32_t map, int bonesPerVertex, int vertices)
    {
        GPUSkinningInfo* info = Device().NewGpuSkinning();
        EXPECT_NE(info, nullptr);
        m_Infos.push_back(info);
        info->SetChannelMap(map);
        info->SetBonesPerVertex(bonesPerVertex);
        info->SetStride(SkinnedBytes(map));
        info->SetVertexCount(uint32_t(vertices));
        return static_cast<TransformFeedbackSkinningInfo&>(*info);
    }
    // A buffer whose stream 0 takes the skinned vertices (dynamic, no data yet).
    GLES3VBO& NewDestination(uint32_t map, int vertices)
    {
        GLES3VBO* buffer = static_cast<GLES3VBO*>(Device().NewVertexBuffer());
        m_Buffers.push_back(buffer);
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        uint32_t mask = 1u << kShaderChannelVertex;
        if ((map & kSkinNormalBit) != 0)
        {
            data.channels[kShaderChannelNormal] = {0, 12, 0, 3};
            mask |= 1u << kShaderChannelNormal;
        }
        if ((map & kSkinTangentBit) != 0)
        {
            data.channels[kShaderChannelTangent] = {0, 24, 0, 4};
            mask |= 1u << kShaderChannelTangent;
        }
        data.streams[0] = {mask, 0, uint8_t(SkinnedBytes(map))};
        data.vertexCount = uint32_t(vertices);
        buffer->SetStreamMode(0, VBO::kStreamModeDynamic);
        buffer->SetVertexData(data);
        return *buffer;
    }

    std::vector<GPUSkinningInfo*> m_Infos;
    std::vector<VBO*> m_Buffers;
    DeviceCapabilities m_SavedCaps;
};

// Affine bones whose entries are multiples of 1/64 below 2: a 16-bit float holds them exactly. The texture
// method's sampler has the vertex language's default lowp precision, which this driver honours with 16-bit
// texel values; bones it can hold exactly keep the comparison at full float precision for every method.
std::vector<float> DyadicBones(int count)
{
    std::vector<float> bones;
    for (int b = 0; b < count; ++b)
    {
        float m[16] = {};
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                m[column * 4 + row] = float((row == column ? 56 : 0) + ((b * 7 + row * 5 + column * 3) % 17) - 8) / 64;
        m[12] = float(b % 5) / 16;
        m[13] = -float(b % 3) / 16;
        m[14] = float(b % 4) / 32;
        m[15] = 1;
        bones.insert(bones.end(), m, m + 16);
    }
    return bones;
}

std::vector<float> Bones(int count)
{
    std::vector<float> bones;
    for (int b = 0; b < count; ++b)
    {
        const std::vector<float> m = BoneMatrix(0.3f * float(b), 1.0f + 0.05f * float(b), 0.1f * float(b), -0.05f * float(b),
                                                0.02f * float(b));
        bones.insert(bones.end(), m.begin(), m.end());
    }
    return bones;
}
} // namespace

TEST_F(TransformFeedbackSkinningTest, LimitsChooseTheBoneUploadMethod)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    caps.maxVertexUniformComponents = 1024; // (1024 / 4 - 10) / 3 = 82 bones in plain uniforms
    caps.uniformBuffersUsable = true;
    caps.maxUniformBlockSize = 65536;
    struct Case
    {
        int bones, rounded, blockSize, kind;
    };
    const Case cases[] = {
        {13, 16, 65536, TFMethod::kUniforms},
        {80, 80, 65536, TFMethod::kUniforms},
        {81, 88, 65536, TFMethod::kUniformBuffer},
        {81, 88, 88 * 48 - 1, TFMethod::kTexture},
    };
    for (const Case& c : cases)
    {
        caps.maxUniformBlockSize = c.blockSize;
        TransformFeedbackSkinningInfo& info = NewInfo(kSkinPositionBit, 1, 4);
        const std::vector<float> bones = Bones(c.bones);
        info.SetBones(c.bones, bones.data());
        EXPECT_EQ(info.GetBoneCount(), c.rounded) << c.bones;
        ASSERT_NE(info.GetMethod(), nullptr);
        EXPECT_EQ(info.GetMethod()->GetKind(), c.kind) << c.bones << " " << c.blockSize;
        EXPECT_NE(info.GetProgram(), nullptr) << c.bones;
    }
    // Growing past the uniform limit moves an object on to the next method.
    caps.maxUniformBlockSize = 65536;
    TransformFeedbackSkinningInfo& growing = NewInfo(kSkinPositionBit, 1, 4);
    const std::vector<float> bones = Bones(81);
    growing.SetBones(80, bones.data());
    EXPECT_EQ(growing.GetMethod()->GetKind(), TFMethod::kUniforms);
    growing.SetBones(81, bones.data());
    EXPECT_EQ(growing.GetMethod()->GetKind(), TFMethod::kUniformBuffer);
}

TEST_F(TransformFeedbackSkinningTest, ProgramTextsAndSharing)
{
    EXPECT_NE(SkinningVertexShaderTextGLES30(kSkinPositionBit, 4, TFMethod::kUniforms, 16)
                  .find("const int max_bone_count = 16;"),
              std::string::npos);
    const std::string golden =
        "#version 300 es\n\nconst int max_bone_count = 8;\nconst highp float max_bone_count_inv = 1.0 / "
        "float(max_bone_count); \nconst highp float half_texel = 0.5 * max_bone_count_inv; \nin vec3 in_vertex;\n"
        "in ivec2 in_boneIndices;\nin vec2  in_boneWeights;\nout vec3 out_pos;\n\nuniform vec4 "
        "bones[max_bone_count*3];\n#define GET_MATRIX(idx) mat4( bones[int(idx)*3 + 0], bones[int(idx)*3 + 1], "
        "bones[int(idx)*3 + 2], vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, "
        "1.0);\n mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n\tif(in_boneWeights[1] "
        "> 0.0)\n\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.y) * in_boneWeights[1] ;\n \tout_pos = (inpos * "
        "localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n}\n";
    EXPECT_EQ(SkinningVertexShaderTextGLES30(kSkinPositionBit, 2, TFMethod::kUniforms, 8), golden);
    EXPECT_EQ(SkinningProgramKeyGLES30(0x23, 4, 2, 16), 0x23u + 4u * 0x10000u + 2u * 0x80000u + 16u * 0x2000000u);

    const std::vector<float> bones = Bones(10);
    const size_t before = GetSkinningProgramCountGLES30();
    TransformFeedbackSkinningInfo& first = NewInfo(kFullMap, 2, 3);
    TransformFeedbackSkinningInfo& second = NewInfo(kFullMap, 2, 7);
    first.SetBones(10, bones.data());
    second.SetBones(9, bones.data()); // also 16 after rounding
    ASSERT_NE(first.GetProgram(), nullptr);
    EXPECT_EQ(first.GetProgram(), second.GetProgram());
    EXPECT_EQ(GetSkinningProgramCountGLES30(), before + 1);
}

// Every method with 1, 2 and 4 bones per vertex, with positions only and with normals and tangents, gives the
// reference loop's vertices.
TEST_F(TransformFeedbackSkinningTest, SkinnedVerticesMatchTheReferenceLoop)
{
    const int kVertices = 9, kBones = 10;
    const std::vector<float> bones = DyadicBones(kBones);
    DeviceCapabilities& caps = GetDeviceCapabilities();
    for (const int kind : {TFMethod::kUniforms, TFMethod::kUniformBuffer, TFMethod::kTexture})
    {
        // Lowered limits steer the choice away from uniforms, then from uniform buffers.
        caps.maxVertexUniformComponents = kind == TFMethod::kUniforms ? m_SavedCaps.maxVertexUniformComponents : 64;
        caps.uniformBuffersUsable = kind == TFMethod::kUniformBuffer;
        caps.maxUniformBlockSize = m_SavedCaps.maxUniformBlockSize;
        for (const int bonesPerVertex : {1, 2, 4})
            for (const uint32_t map : {uint32_t(kSkinPositionBit), kFullMap})
            {
                const int floats = SkinnedBytes(map) / 4;
                std::vector<float> source;
                std::vector<uint8_t> weights;
                for (int v = 0; v < kVertices; ++v)
                {
                    const float x = 0.1f * float(v) - 0.4f, y = 0.05f * float(v * v % 7) - 0.2f;
                    source.insert(source.end(), {x, y, 0.3f});
                    if ((map & kSkinNormalBit) != 0)
                        source.insert(source.end(), {0.0f, 0.6f, 0.8f, 1.0f, 0.0f, 0.0f, v % 2 == 0 ? 1.0f : -1.0f});
                    const float w[4] = {0.4f, 0.3f, 0.2f, 0.1f}, w2[2] = {0.7f, 0.3f};
                    const int32_t idx[4] = {v % kBones, (v + 3) % kBones, (v + 5) % kBones, (v + 7) % kBones};
                    const uint8_t* wBytes = reinterpret_cast<const uint8_t*>(bonesPerVertex == 2 ? w2 : w);
                    const uint8_t* iBytes = reinterpret_cast<const uint8_t*>(idx);
                    if (bonesPerVertex > 1)
                        weights.insert(weights.end(), wBytes, wBytes + bonesPerVertex * 4);
                    weights.insert(weights.end(), iBytes, iBytes + bonesPerVertex * 4);
                }
                TransformFeedbackSkinningInfo& info = NewInfo(map, bonesPerVertex, kVertices);
                GLES3VBO& destination = NewDestination(map, kVertices);
                info.SetDestination(&destination);
                Device().SetGpuSkinSource(&info, source.data(), weights.data(), true);
                Device().SetGpuSkinBones(&info, kBones, bones.data());
                ASSERT_NE(info.GetMethod(), nullptr);
                ASSERT_EQ(info.GetMethod()->GetKind(), kind);
                Device().RunGpuSkinning(&info, true);
                EXPECT_EQ(TransformFeedbackSkinningInfo::GetPendingCount(), 0u);

                const std::vector<float> expected =
                    ReferenceSkin(source, weights, kVertices, map, bonesPerVertex, bones);
                const std::vector<float> skinned = ReadSkinnedStream(destination, size_t(kVertices) * floats);
                ASSERT_EQ(skinned.size(), expected.size()) << kind << " " << bonesPerVertex << " " << map;
                for (size_t i = 0; i < expected.size(); ++i)
                    ASSERT_NEAR(skinned[i], expected[i], 1e-5)
                        << "method " << kind << ", " << bonesPerVertex << " bones, map " << map << ", float " << i;
            }
    }
}

// A lost context takes the skinning's source buffer and program with it (here deleted behind the device's back):
// after the device's reload the next skin, with other bones and without the source handed in again, makes them
// again and writes what the reference loop gives, for every bone-upload method, without a GL error.
TEST_F(TransformFeedbackSkinningTest, ALostContextRemakesTheSkinningObjects)
{
    const int kVertices = 5, kBones = 10;
    const std::vector<float> before = DyadicBones(kBones);
    std::vector<float> after = DyadicBones(kBones + 3);
    after.erase(after.begin(), after.begin() + 3 * 16);
    DeviceCapabilities& caps = GetDeviceCapabilities();
    const GLFunctions& gl = GetGL();
    for (const int kind : {TFMethod::kUniforms, TFMethod::kUniformBuffer, TFMethod::kTexture})
    {
        SCOPED_TRACE("method " + std::to_string(kind));
        caps.maxVertexUniformComponents = kind == TFMethod::kUniforms ? m_SavedCaps.maxVertexUniformComponents : 64;
        caps.uniformBuffersUsable = kind == TFMethod::kUniformBuffer;
        std::vector<float> source;
        std::vector<uint8_t> weights;
        for (int v = 0; v < kVertices; ++v)
        {
            source.insert(source.end(), {0.1f * float(v) - 0.2f, 0.05f * float(v), 0.3f});
            const int32_t bone = v % kBones;
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&bone);
            weights.insert(weights.end(), bytes, bytes + 4);
        }
        TransformFeedbackSkinningInfo& info = NewInfo(kSkinPositionBit, 1, kVertices);
        GLES3VBO& destination = NewDestination(kSkinPositionBit, kVertices);
        info.SetDestination(&destination);
        Device().SetGpuSkinSource(&info, source.data(), weights.data(), true);
        Device().SetGpuSkinBones(&info, kBones, before.data());
        Device().RunGpuSkinning(&info, true);
        ASSERT_NE(info.GetProgram(), nullptr);
        const uint32_t oldSource = info.GetSourceBuffer(), oldProgram = info.GetProgram()->program;
        gl.glUseProgram(0); // a lost context has no program current
        gl.glDeleteBuffers(1, &oldSource);
        gl.glDeleteProgram(oldProgram);
        {
            LogCapture quiet;
            Device().ReloadResources();
        }
        while (gl.glGetError() != GL_NO_ERROR)
        {
        }

        // As the skinned mesh renderer does, the source is not handed in again: it did not change.
        Device().SetGpuSkinBones(&info, kBones, after.data());
        Device().RunGpuSkinning(&info, true);
        EXPECT_EQ(gl.glGetError(), GLenum(GL_NO_ERROR));
        ASSERT_NE(info.GetMethod(), nullptr);
        EXPECT_EQ(info.GetMethod()->GetKind(), kind);
        const std::vector<float> expected = ReferenceSkin(source, weights, kVertices, kSkinPositionBit, 1, after);
        const std::vector<float> skinned = ReadSkinnedStream(destination, size_t(kVertices) * 3);
        ASSERT_EQ(skinned.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_NEAR(skinned[i], expected[i], 1e-5) << "float " << i;
    }
}

// The skinned buffer is what the mesh draws: a quad on the left, skinned by a bone that moves it right.
TEST_F(TransformFeedbackSkinningTest, SkinnedMeshDrawsWhereTheBoneMovedIt)
{
    const float quad[12] = {-1, -1, 0, 0, -1, 0, 0, 1, 0, -1, 1, 0};
    const int32_t indices[4] = {0, 0, 0, 0};
    TransformFeedbackSkinningInfo& info = NewInfo(kSkinPositionBit, 1, 4);
    GLES3VBO& mesh = NewDestination(kSkinPositionBit, 4);
    const std::vector<uint16_t> triangles = {0, 1, 2, 0, 2, 3};
    mesh.SetIndexData({triangles.data(), uint32_t(triangles.size())});
    info.SetDestination(&mesh);
    Device().SetGpuSkinSource(&info, quad, indices, true);
    const std::vector<float> moveRight = BoneMatrix(0, 1, 1, 0, 0);
    Device().SetGpuSkinBones(&info, 1, moveRight.data());
    Device().RunGpuSkinning(&info, true);

    ClearTo(0, 0, 0, 1);
    mesh.DrawRange(PositionColorBinding(false), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(Pixel(8, 16), 0x000000FFu);
    EXPECT_NE(Pixel(24, 16), 0x000000FFu);
}

TEST_F(TransformFeedbackSkinningTest, FailedProgramsAndBadSourcesNeverReachGL)
{
    // Limits the driver does not have: the program asks for more uniforms than it takes and fails to build.
    GetDeviceCapabilities().maxVertexUniformComponents = 1 << 20;
    TransformFeedbackSkinningInfo& info = NewInfo(kSkinPositionBit, 1, 4);
    GLES3VBO& destination = NewDestination(kSkinPositionBit, 4);
    info.SetDestination(&destination);
    const float quad[12] = {};
    const int32_t indices[4] = {};
    Device().SetGpuSkinSource(&info, quad, indices, true);
    const std::vector<float> bones = Bones(4000);
    {
        LogCapture log;
        Device().SetGpuSkinBones(&info, 4000, bones.data());
        EXPECT_TRUE(log.Contains("Transform Feedback")) << log.Text();
    }
    EXPECT_EQ(info.GetProgram(), nullptr);
    Device().RunGpuSkinning(&info, false);
    EXPECT_EQ(TransformFeedbackSkinningInfo::GetPendingCount(), 0u);

    // A stride too small for the channels is refused; a queued object that goes away leaves the queue.
    GetDeviceCapabilities().maxVertexUniformComponents = m_SavedCaps.maxVertexUniformComponents;
    TransformFeedbackSkinningInfo& narrow = NewInfo(kFullMap, 1, 4);
    narrow.SetStride(12);
    {
        LogCapture log;
        Device().SetGpuSkinSource(&narrow, quad, indices, true);
        EXPECT_TRUE(log.Contains("refused"));
    }
    EXPECT_EQ(narrow.GetSourceBuffer(), 0u);
    TransformFeedbackSkinningInfo& queued = NewInfo(kSkinPositionBit, 1, 4);
    queued.SetDestination(&destination);
    Device().SetGpuSkinSource(&queued, quad, indices, true);
    Device().SetGpuSkinBones(&queued, 1, bones.data());
    Device().RunGpuSkinning(&queued, false);
    EXPECT_EQ(TransformFeedbackSkinningInfo::GetPendingCount(), 1u);
    m_Infos.erase(std::find(m_Infos.begin(), m_Infos.end(), &queued));
    Device().DeleteGpuSkinning(&queued);
    EXPECT_EQ(TransformFeedbackSkinningInfo::GetPendingCount(), 0u);
    EXPECT_EQ(GetGL().glGetError(), GLenum(GL_NO_ERROR));
}
