// Metal programs made from pass texts: compile errors with their text, the entry point, fog variants made by
// editing the text (or falling back for good), constant values converted by data type, and the fog records.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFogRecords.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/Image/HalfFloat.h"
#include "Tests/Runtime/GfxDevice/Metal/MetalPassPrograms.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class GpuProgramMetalTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Device.SetGpuHold(false); }
    std::unique_ptr<GpuProgramMetal> Make(const std::string& text)
    {
        GpuProgramCreationRecord record;
        return std::make_unique<GpuProgramMetal>(m_Device, text.c_str(), record);
    }
    metal::Device m_Device;
};

TEST_F(GpuProgramMetalTest, ACompileErrorIsLoggedWithTheTextLineByLineAndMarksTheProgramFailed)
{
    LogCapture log;
    std::unique_ptr<GpuProgramMetal> program = Make("metal_fs\nstruct S { float4 a; };\nkernel void nope() {}\n");
    EXPECT_FALSE(program->IsUsable());
    EXPECT_EQ(program->GetStage(), 2);
    EXPECT_FALSE(program->FunctionForFog(0));
    const std::string text = log.Text();
    EXPECT_NE(text.find("Compilation failed\n"), std::string::npos) << text;
    EXPECT_NE(text.find("'kernel' is outside the supported subset"), std::string::npos) << text;
    EXPECT_NE(text.find("struct S { float4 a; };\n"), std::string::npos) << text;
    EXPECT_NE(text.find("kernel void nope() {}\n"), std::string::npos) << text;
}

TEST_F(GpuProgramMetalTest, ATextWithoutTheEntryPointSaysSo)
{
    std::string text = MetalProgramFixture("Green.metal_fs");
    text.replace(text.find("xlatMtlMain"), 11, "otherMain");
    LogCapture log;
    std::unique_ptr<GpuProgramMetal> program = Make(text);
    EXPECT_FALSE(program->IsUsable());
    EXPECT_NE(log.Text().find("Metal: Failed to get shader entry point 'xlatMtlMain'\n"), std::string::npos) << log.Text();
    EXPECT_EQ(GpuProgramMetal::CreateFromText(m_Device, 2, text.substr(9), "xlatMtlMain"), nullptr);
    std::unique_ptr<GpuProgramMetal> found(GpuProgramMetal::CreateFromText(m_Device, 2, text.substr(9), "otherMain"));
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->FunctionForFog(0));
}

TEST_F(GpuProgramMetalTest, AVertexTextWithoutItsPositionNeverGetsAFogVariant)
{
    std::string text = MetalProgramFixture("FoggedPosition.metal_vs");
    text.replace(text.find("float4 gl_Position [[position]]"), 31, "float4  gl_Position [[position]]");
    std::unique_ptr<GpuProgramMetal> program = Make(text);
    ASSERT_TRUE(program->IsUsable());
    const std::shared_ptr<metal::Function> base = program->FunctionForFog(0);
    EXPECT_EQ(program->FunctionForFog(1), base);
    EXPECT_EQ(program->GetFailedFogVariants(), 1u << 1);
    LogCapture log;
    EXPECT_EQ(program->FunctionForFog(1), base); // not tried again
    EXPECT_TRUE(log.Lines().empty()) << log.Text();
    EXPECT_EQ(m_Device.GetLibraryCompiles(), 1); // the text as written only
}

TEST_F(GpuProgramMetalTest, EachFogModeGetsItsOwnVariantOfBothStages)
{
    std::unique_ptr<GpuProgramMetal> vertex = Make(MetalProgramFixture("FoggedPosition.metal_vs"));
    std::unique_ptr<GpuProgramMetal> fragment = Make(MetalProgramFixture("FoggedColor.metal_fs"));
    ASSERT_TRUE(vertex->IsUsable());
    ASSERT_TRUE(fragment->IsUsable());
    for (GpuProgramMetal* program : {vertex.get(), fragment.get()})
    {
        std::vector<std::shared_ptr<metal::Function>> variants;
        for (int mode = 0; mode < 4; ++mode)
            variants.push_back(program->FunctionForFog(mode));
        for (int mode = 1; mode < 4; ++mode)
        {
            ASSERT_TRUE(variants[mode]);
            EXPECT_NE(variants[mode], variants[0]) << mode;
            EXPECT_EQ(program->FunctionForFog(mode), variants[mode]);
        }
        EXPECT_NE(variants[1], variants[2]);
        EXPECT_EQ(program->GetFailedFogVariants(), 0u);
    }
    // A mode outside 1..3 is the program as written.
    EXPECT_EQ(vertex->FunctionForFog(7), vertex->FunctionForFog(0));
    // Each text once, and each stage's three variants once.
    EXPECT_EQ(m_Device.GetLibraryCompiles(), 2 + 2 * 3);
}

// Every Metal program of the shipped shader sources compiles, with its fog variants where it has the markers.
TEST_F(GpuProgramMetalTest, TheShaderSourcesMetalProgramsCompile)
{
    for (const char* file : {"ErrorShader.shader", "UnlitColor.shader", "Diffuse.shader", "PexaPlainColored.shader",
                             "PexaPlainColoredCut.shader", "PexaPlainColoredFeathered.shader", "ShadowScreenBlur.shader",
                             "ShadowScreenBlurRotated.shader", "InternalPrePassLighting.shader",
                             "InternalPrePassCollectShadows.shader", "InternalCombineDepthNormals.shader",
                             "BlitCopy.shader", "SampleLightmapped.shader", "TintedGlass.shader",
                             "SampleImageFilter.shader",
                             "TerrainSplatFirstPass.shader", "TerrainSplatAddPass.shader", "TerrainBaseMap.shader",
                             "TerrainDetailVertexlit.shader", "TerrainDetailWaving.shader",
                             "TerrainDetailBillboard.shader", "TerrainBillboardTree.shader", "TreeBark.shader",
                             "TreeLeaves.shader", "TreeImposter.shader", "SpritesDefault.shader", "GUITexture.shader",
                             "GUITextureClip.shader", "GUITextureClipText.shader", "ProjectorMultiply.shader",
                             "InternalFlare.shader", "InternalHalo.shader", "Font.shader",
                             "ParticlesAdditive.shader", "ParticlesAlphaBlended.shader",
                             "SkrimkitBlendVertexColor.shader", "SkrimkitOpaqueVertexColor.shader", "UIDefault.shader",
                             "UIDefaultFont.shader"})
    {
        std::ifstream in(std::string(ORVEL_TEST_DATA_DIR) + "/../Tools/ShaderSources/" + file);
        std::stringstream read;
        read << in.rdbuf();
        const std::string source = read.str();
        int programs = 0;
        for (size_t at = source.find("\"metal_"); at != std::string::npos; at = source.find("\"metal_", at + 1))
        {
            const size_t end = source.find('"', at + 1);
            ASSERT_NE(end, std::string::npos) << file;
            const std::string text = source.substr(at + 1, end - at - 1);
            if (text.size() <= 9)
                continue; // a stage whose text is in the other program
            SCOPED_TRACE(std::string(file) + " program " + std::to_string(programs));
            LogCapture log;
            std::unique_ptr<GpuProgramMetal> program = Make(text);
            EXPECT_TRUE(program->IsUsable()) << log.Text();
            for (int fogMode = 1; fogMode <= 3; ++fogMode)
                EXPECT_TRUE(program->FunctionForFog(fogMode));
            // The error shader's flat colour takes no fog; the others have the fog edits' markers.
            if (std::string(file) != "ErrorShader.shader")
                EXPECT_EQ(program->GetFailedFogVariants(), 0u) << log.Text();
            ++programs;
        }
        EXPECT_GE(programs, 2) << file;
    }
}

TEST(MetalFogTextRewrite, TheVertexAndFragmentEditsFollowTheirMarkers)
{
    std::string vertex = MetalProgramFixture("FoggedPosition.metal_vs");
    ASSERT_TRUE(RewriteMetalVertexTextForFog(vertex, 2));
    EXPECT_NE(vertex.find("struct metalFogStruct { float4 fogParams; };\nvertex xlatMtlShaderOutput"), std::string::npos);
    EXPECT_NE(vertex.find("constant metalFogStruct& _mtl_fog [[buffer(6)]], constant xlatMtlShaderUniform& _mtl_u"),
              std::string::npos);
    EXPECT_NE(vertex.find("  half fogVar;\n};"), std::string::npos);
    EXPECT_NE(vertex.find("  float _patchFog = _mtl_fog.fogParams.y * _mtl_o.gl_Position.z;\n"
                          "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\nreturn _mtl_o;"),
              std::string::npos)
        << vertex;
    std::string fragment = MetalProgramFixture("FoggedColor.metal_fs");
    ASSERT_TRUE(RewriteMetalFragmentTextForFog(fragment));
    EXPECT_NE(fragment.find("constant metalFogStruct& _mtl_fog [[buffer(1)]], "), std::string::npos);
    EXPECT_NE(fragment.find("  _mtl_o._glesFragData_0.rgb = mix (_mtl_fog.fogColor.rgb, _mtl_o._glesFragData_0.rgb, "
                            "_mtl_i.fogVar);\n"),
              std::string::npos);
    // A fragment text without its constants or input struct is left as it was.
    std::string plain = MetalProgramFixture("Green.metal_fs");
    const std::string before = plain;
    EXPECT_FALSE(RewriteMetalFragmentTextForFog(plain));
    EXPECT_EQ(plain, before);
}

// Values of each data type land converted at their offsets; one that would end past the region is skipped.
TEST_F(GpuProgramMetalTest, ConstantValuesLandConvertedByTheirDataType)
{
    std::unique_ptr<GpuProgramMetal> program = Make(MetalProgramFixture("FoggedColor.metal_fs"));
    ProgramParameters table;
    const int buffer = table.AddConstantBuffer(0, 48);
    struct Case
    {
        const char* name;
        int location, dataType, columns;
    };
    const Case cases[] = {
        {"_Float", 0, 0, 2}, {"_Int", 8, 1, 2},   {"_Bool", 16, 2, 3},
        {"_Half", 20, 3, 2}, {"_Short", 24, 4, 2}, {"_PastTheEnd", 40, 0, 4},
    };
    for (const Case& c : cases)
        table.AddVector(c.location, c.dataType, c.columns, c.name, buffer, nullptr);
    EXPECT_EQ(program->ConstantBytes(table), 48);
    // The packed values follow the buffer's parameter order: four floats each.
    std::vector<float> values;
    for (const ValueParameter& param : table.GetConstantBuffers()[0].values)
    {
        (void)param;
        const float value[4] = {2.75f, -1.5f, 0.0f, 9.0f};
        values.insert(values.end(), value, value + 4);
    }
    std::vector<uint8_t> region(48, 0xEE);
    program->WriteConstants(table, reinterpret_cast<const uint8_t*>(values.data()), region.data(), 48);

    float floats[2];
    std::memcpy(floats, &region[0], 8);
    EXPECT_EQ(floats[0], 2.75f);
    EXPECT_EQ(floats[1], -1.5f);
    int32_t ints[2];
    std::memcpy(ints, &region[8], 8);
    EXPECT_EQ(ints[0], 2);
    EXPECT_EQ(ints[1], -1);
    EXPECT_EQ(region[16], 1);
    EXPECT_EQ(region[17], 1);
    EXPECT_EQ(region[18], 0);
    EXPECT_EQ(region[19], 0xEE);
    uint16_t halves[2];
    std::memcpy(halves, &region[20], 4);
    EXPECT_EQ(HalfToFloat(halves[0]), 2.75f);
    EXPECT_EQ(HalfToFloat(halves[1]), -1.5f);
    int16_t shorts[2];
    std::memcpy(shorts, &region[24], 4);
    EXPECT_EQ(shorts[0], 2);
    EXPECT_EQ(shorts[1], -1);
    for (int i = 28; i < 48; ++i)
        EXPECT_EQ(region[size_t(i)], 0xEE) << i;
}

TEST(MetalFogRecordsTest, ParametersAndTheirRecordsInTheBuffer)
{
    FogParams fog;
    fog.density = 2.0f;
    fog.start = fog.end = 5.0f;
    float parameters[4];
    ComputeMetalFogParameters(fog, parameters);
    EXPECT_FLOAT_EQ(parameters[0], 2.0f * 1.2011224f);
    EXPECT_FLOAT_EQ(parameters[1], 2.0f * 1.442695f);
    EXPECT_EQ(parameters[2], 0.0f);
    EXPECT_EQ(parameters[3], 0.0f);
    fog.start = 0.0f;
    fog.end = 4.0f;
    ComputeMetalFogParameters(fog, parameters);
    EXPECT_FLOAT_EQ(parameters[2], -0.25f);
    EXPECT_FLOAT_EQ(parameters[3], 1.0f);

    std::vector<uint8_t> buffer(32768, 0);
    MetalFogRecords records(32768);
    const float color[4] = {1.0f, 0.5f, 0.25f, 1.0f};
    EXPECT_TRUE(records.Write(buffer.data(), parameters, color));
    EXPECT_EQ(records.GetOffset(), 32);
    EXPECT_FALSE(records.Write(buffer.data(), parameters, color)); // the same values: no new record
    EXPECT_EQ(records.GetOffset(), 32);
    float written[4];
    std::memcpy(written, &buffer[32], 16);
    EXPECT_EQ(written[2], -0.25f);
    uint16_t halves[4];
    std::memcpy(halves, &buffer[48], 8);
    EXPECT_EQ(HalfToFloat(halves[1]), 0.5f);
    for (int change = 2; change <= 1024; ++change)
    {
        parameters[0] = float(change);
        ASSERT_TRUE(records.Write(buffer.data(), parameters, color));
    }
    EXPECT_EQ(records.GetOffset(), 0); // the 1024th record comes round to the start
}
} // namespace

// A renderer's own records: a short vector fills the value's components with zeros and is cut to them, a matrix
// lands as 16 halves in a half matrix, a texture record reaches the binder, and records of other names, outside
// their words or of the wrong shape leave the region alone.
TEST(MetalRendererProperties, RecordsLandAtTheirNamedValuesCutAndConverted)
{
    ProgramParameters table;
    const int buffer = table.AddConstantBuffer(0, 128);
    table.AddVector(0, 0, 4, "_Tint", buffer, nullptr);
    table.AddVector(16, 3, 3, "_Cut", buffer, nullptr);
    table.AddMatrix(32, 3, "_Turn", 4, 4, buffer, nullptr);
    table.AddVector(64, 0, 4, "_Untouched", buffer, nullptr);
    table.AddVector(80, 0, 4, "_Matrixless", buffer, nullptr);
    table.Finalize();
    table.AddTexture(3, 3, "_Mask", 2, nullptr);
    auto id = [](const char* name) { return Vitrail::FastPropertyName(name).index; };

    std::vector<float> words = {0.25f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 77.0f};
    for (int i = 0; i < 16; ++i)
        words.push_back(float(i));
    words.push_back(0.0f); // texture id word, set below
    uint32_t textureWord = 42;
    std::vector<uint32_t> values(words.size());
    std::memcpy(values.data(), words.data(), words.size() * 4);
    values.back() = textureWord;
    auto record = [](int name, int rows, int columns, int offset, int dimension = 0) {
        RendererPropertyRecord r;
        r.name = name;
        r.rows = uint8_t(rows);
        r.columns = uint8_t(columns);
        r.offset = offset;
        r.textureDimension = uint8_t(dimension);
        return r;
    };
    const RendererPropertyRecord records[] = {
        record(id("_Tint"), 1, 2, 0),                   // two of four components
        record(id("_Cut"), 1, 4, 2),                    // four cut to three, as halves
        record(id("_Turn"), 4, 4, 7),                   // 16 halves
        record(id("_Elsewhere"), 1, 4, 0),              // no such value
        record(id("_Untouched"), 1, 4, int(values.size()) - 2), // past the words
        record(id("_Matrixless"), 4, 4, 7),             // a matrix for a vector: its first four
        record(id("_Mask"), 1, 1, int(values.size()) - 1, 2),
    };
    std::vector<uint8_t> region(128, 0xEE);
    struct Bound
    {
        int unit = -1;
        uint32_t texture = 0;
    } bound;
    GpuProgramMetal::WriteRendererProperties(
        table, records, sizeof(records) / sizeof(records[0]), values.data(), values.size(), region.data(), 128,
        [](void* context, const TextureParameter& param, uint32_t texture) {
            static_cast<Bound*>(context)->unit = param.unit;
            static_cast<Bound*>(context)->texture = texture;
        },
        &bound);

    float tint[4];
    std::memcpy(tint, &region[0], 16);
    EXPECT_EQ(tint[0], 0.25f);
    EXPECT_EQ(tint[1], 0.5f);
    EXPECT_EQ(tint[2], 0.0f);
    EXPECT_EQ(tint[3], 0.0f);
    uint16_t cut[3];
    std::memcpy(cut, &region[16], 6);
    EXPECT_EQ(HalfToFloat(cut[0]), 1.0f);
    EXPECT_EQ(HalfToFloat(cut[1]), 2.0f);
    EXPECT_EQ(HalfToFloat(cut[2]), 3.0f);
    EXPECT_EQ(region[22], 0xEE);
    for (int i = 0; i < 16; ++i)
    {
        uint16_t half;
        std::memcpy(&half, &region[size_t(32 + 2 * i)], 2);
        EXPECT_EQ(HalfToFloat(half), float(i)) << i;
    }
    for (int i = 64; i < 80; ++i)
        EXPECT_EQ(region[size_t(i)], 0xEE) << i;
    float matrixless[4];
    std::memcpy(matrixless, &region[80], 16);
    EXPECT_EQ(matrixless[3], 3.0f);
    EXPECT_EQ(bound.unit, 3);
    EXPECT_EQ(bound.texture, 42u);
}
