// Built-in parameter tables, keywords, vertex channels and buffer copies.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Shaders/Keywords.h"
#include "Tests/Support/RecordingGfxDevice.h"

TEST(BuiltinShaderParams, NamesResolveToTheirIds)
{
    const struct { const char* name; int32_t id; } cases[] = {
        {"orvel_World2Shadow0", int32_t(0x80000000u | 5)}, {"orvel_World2Shadow", int32_t(0x80000000u | 5)},
        {"_World2Shadow", int32_t(0x80000000u | 5)}, {"glstate_light2_spotDirection", 0x40000000 | 18},
        {"glstate_light4_diffuse", -1}, {"orvel_FogColor", 0x40000000 | 76}, {"orvel_fogcolor", -1},
        {"white", int32_t(0xC0000000u)}, {"white_TexelSize", 0x40000000 | 85}, {"glstate_matrix_mvp", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetBuiltinPropertyId(c.name), c.id) << c.name;
    EXPECT_STREQ(BuiltinShaderParams::VectorName(76), "orvel_FogColor");
    EXPECT_EQ(BuiltinShaderParams::VectorName(118), nullptr);
}

TEST(BuiltinShaderParams, FillsPropertyNameTablesAndBindsObjectMatrices)
{
    std::map<std::string, int32_t> names;
    FillBuiltinPropertyNameTables([](const char* name, int32_t id, void* user) {
        (*static_cast<std::map<std::string, int32_t>*>(user))[name] = id;
    }, &names);
    EXPECT_EQ(names.size(), size_t(118 + 16 + 15 + 5 + 14));
    EXPECT_EQ(names["glstate_light0_position"], 0x40000000 | 8);

    BuiltinShaderParamIndices table;
    EXPECT_TRUE(BindObjectMatrixParam(table, "_Object2World", 7, 4, 4, -1));
    EXPECT_EQ(table.matrices[2].location, 7);
    EXPECT_FALSE(BindObjectMatrixParam(table, "orvel_MatrixV", 3, 4, 4, -1));
    EXPECT_TRUE(BindObjectScaleParam(table, "orvel_Scale", 9, 4, -1));
    EXPECT_EQ(table.objectScale.location, 9);
}

TEST(KeywordRegistry, BuiltinsNewNamesAndTheFullRegistry)
{
    KeywordRegistry::Destroy();
    EXPECT_EQ(KeywordRegistry::GetKeywordIndex("POINT"), 3);
    EXPECT_EQ(KeywordRegistry::GetKeywordIndex("MY_FIRST"), 19);
    EXPECT_EQ(KeywordRegistry::GetKeywordIndex("MY_FIRST"), 19);
    EXPECT_EQ(KeywordRegistry::GetKeywordIndex("point"), 20);
    for (int i = 21; i < 64; ++i)
        EXPECT_EQ(KeywordRegistry::GetKeywordIndex(("K" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(KeywordRegistry::GetKeywordIndex("ONE_TOO_MANY"), 64);
    EXPECT_EQ(KeywordRegistry::GetKeywordIndex("ONE_TOO_MANY"), 64);
    EXPECT_EQ(KeywordRegistry::GetKeywordIndex("K63"), 63);

    // The full registry's 64 sets no bit (it must not wrap to SPOT).
    const char* names[] = {"ONE_TOO_MANY", "POINT"};
    EXPECT_EQ(KeywordMaskFromNames(names, 2), ShaderKeywordMask(1) << 3);
    KeywordRegistry::Destroy();
    EXPECT_EQ(KeywordRegistry::GetKeywordIndex("ANOTHER"), 19);
    KeywordRegistry::Destroy();
}

TEST(VertexChannels, NamesAndBindings)
{
    const struct { const char* name; int channel; } names[] = {
        {"texcoord1", 4}, {"TexCoord1", 4}, {"TEXCOORD0", -1}, {"VERTEX", 0}, {"color", 2}, {"", -1},
        {"AVERYLONGCHANNELNAME", -1},
    };
    for (const auto& c : names)
        EXPECT_EQ(ChannelFromName(c.name), c.channel) << c.name;

    VertexChannelBinding binding;
    EXPECT_TRUE(binding.Bind(kShaderChannelColor, 2));
    EXPECT_TRUE(binding.Bind(kShaderChannelNormal, 3));
    EXPECT_TRUE(binding.direct);
    EXPECT_TRUE(binding.Bind(kShaderChannelTangent, 5));
    EXPECT_FALSE(binding.direct);
    binding.Unbind(5);
    EXPECT_TRUE(binding.direct);
    // Values from shader texts outside what the masks hold are refused.
    EXPECT_FALSE(binding.Bind(0, 29));
    EXPECT_FALSE(binding.Bind(32, 1));
    EXPECT_FALSE(binding.Bind(-1, 1));
    EXPECT_EQ(binding.targetMask, (1u << 2) | (1u << 3));
}

TEST(VertexChannels, QuadsToTrianglesStopsAtTheDestination)
{
    const uint16_t quads[] = {0, 1, 2, 3, 4, 5, 6, 7};
    uint16_t out[12] = {};
    EXPECT_EQ(QuadsToTriangles(out, 20, quads, 2), 1u);
    const uint16_t expected[] = {0, 1, 2, 0, 2, 3, 0};
    EXPECT_EQ(memcmp(out, expected, sizeof(expected)), 0);
    EXPECT_EQ(QuadsToTriangles(out, sizeof(out), quads, 2), 2u);
    EXPECT_EQ(out[11], 7);
}

TEST(BufferedVBO, KeepsStreamsRoundedTo16AndChecksTheData)
{
    std::vector<uint8_t> bytes(60 + 3 * 8);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i);
    VertexBufferData data;
    data.vertexCount = 3;
    data.streams[0] = {1u, 0, 20};
    data.streams[1] = {8u, 60, 8};
    data.channels[0] = {0, 0, 0, 3};
    data.channels[3] = {1, 0, 0, 2};
    data.data = bytes.data();
    data.dataSize = bytes.size();

    RecordingVBO buffer;
    buffer.SetStreamMode(0, VBO::kStreamModeDynamic);
    buffer.SetStreamMode(1, VBO::kStreamModeStatic);
    ASSERT_TRUE(buffer.KeepVertexCopy(data, 7u));
    EXPECT_EQ(buffer.GetStreamCopy(1) - buffer.GetStreamCopy(0), 64);
    EXPECT_EQ(buffer.GetMemoryBytes(), 64 + 32 + 16);
    EXPECT_EQ(buffer.GetStreamCopy(1)[0], 60);

    VertexStreamWriteView view;
    EXPECT_TRUE(buffer.BeginStreamWrite(view, 0));
    EXPECT_EQ(view.stride, 20u);
    EXPECT_TRUE(buffer.IsStreamBeingWritten(0));
    buffer.EndStreamWrite(0);
    EXPECT_FALSE(buffer.BeginStreamWrite(view, 2)); // mode 0 even though the copy exists

    // A vertex count the data cannot hold is refused, not read past the end.
    data.vertexCount = 0x10000000;
    EXPECT_FALSE(buffer.KeepVertexCopy(data, 7u));
}

TEST(DeviceCapabilities, WholeWordsAndPrePass)
{
    const struct { const char* list; const char* word; bool found; } words[] = {
        {"GL_EXT_sRGB_write_control GL_OES_x", "GL_EXT_sRGB", false},
        {"GL_OES_x GL_EXT_sRGB", "GL_EXT_sRGB", true},
        {"GL_EXT_sRGB_write_control GL_EXT_sRGB GL_OES_y", "GL_EXT_sRGB", true},
        {"XGL_EXT_sRGB", "GL_EXT_sRGB", false},
        {"GL_A B", "GL_A B", false}, {"GL_A", "", false}, {nullptr, "GL_A", false},
    };
    for (const auto& c : words)
        EXPECT_EQ(FindWholeWord(c.list, c.word), c.found) << (c.list ? c.list : "null") << " / " << c.word;

    EXPECT_EQ(ChooseMultisampleRenderToTexture(
                  "GL_EXT_multisampled_render_to_texture GL_IMG_multisampled_render_to_texture"),
              kMultisampleRTTIMG);
    EXPECT_EQ(ChooseMultisampleRenderToTexture("GL_EXT_multisampled_render_to_texture"), kMultisampleRTTEXT);
    EXPECT_EQ(ChooseMultisampleRenderToTexture("GL_OES_x"), kMultisampleRTTNone);

    DeviceCapabilities caps;
    caps.shaderCaps = 30;
    caps.hasRenderToTexture = caps.hasStencilInDepthTexture = caps.hasPackedDepthStencil = true;
    caps.supportsRenderTextureFormat[1] = true;
    const struct { int memory; bool prePass; } memories[] = {{512, true}, {256, false}, {0, true}};
    for (const auto& c : memories)
    {
        DerivePrePassSupport(caps, c.memory);
        EXPECT_EQ(caps.supportsPrePassLighting, c.prePass) << c.memory;
    }
}
