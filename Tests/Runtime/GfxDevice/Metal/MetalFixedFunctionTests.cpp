// Fixed-function state as Metal text: whole generated programs against golden texts (set
// ORVEL_WRITE_GOLDEN_TEXTS=1 to rewrite them after a deliberate change), the combiner statements, and the two
// uniform layouts the device writes built-in values by.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/Metal/MetalFixedFunction.h"
#include "Runtime/GfxDevice/Metal/MetalVertexLayouts.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
// Combiner words: scale 1 in the top byte.
const uint32_t kReplacePrimary = 0x01030000u;
const uint32_t kModulateTexturePrimary = 0x01010103u;
const uint32_t kReplaceTextureAlpha = 0x01050004u;
const uint32_t kLerpTexturePreviousByConstantAlpha = 0x01018200u;
const uint32_t kDot3TexturePrimaryScaled2 = 0x02010603u;
const uint32_t kUnknownOperation12 = 0x01000C00u;

FixedFunctionKey EmptyKey()
{
    FixedFunctionKey key;
    std::memset(&key, 0, sizeof(key));
    return key;
}

void SetStage(FixedFunctionKey& key, int stage, uint32_t color, uint32_t alpha, int texGen = 0)
{
    key.colorCombiner[stage] = int32_t(color);
    key.alphaCombiner[stage] = int32_t(alpha);
    key.texGen[stage] = texGen;
    if (key.unitCount <= stage)
        key.unitCount = uint8_t(stage + 1);
}

std::string GoldenPath(const std::string& name)
{
    return std::string(ORVEL_TEST_DATA_DIR) + "/Runtime/GfxDevice/Metal/Fixtures/FixedFunction/" + name;
}

void ExpectGolden(const std::string& name, const std::string& text)
{
    if (const char* write = std::getenv("ORVEL_WRITE_GOLDEN_TEXTS"); write != nullptr && std::strcmp(write, "1") == 0)
        std::ofstream(GoldenPath(name), std::ios::binary) << text;
    std::ifstream in(GoldenPath(name), std::ios::binary);
    ASSERT_TRUE(in) << "missing golden text " << name;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(golden.str(), text) << "golden text " << name;
}

struct GoldenCase
{
    const char* file;
    FixedFunctionKey key;
    enum { kWhole, kVertex, kFragment } part;
};

std::vector<GoldenCase> GoldenCases()
{
    std::vector<GoldenCase> cases;

    // No stages, lighting or fog: position and colour in, the vertex colour out.
    cases.push_back({"Plain.metal", EmptyKey(), GoldenCase::kWhole});

    // A stage never naming its texture still takes a texture and sampler, but no coordinate.
    FixedFunctionKey untextured = EmptyKey();
    untextured.flags = kFFNoVertexColor;
    SetStage(untextured, 0, kReplacePrimary, kReplacePrimary);
    cases.push_back({"StageWithoutTexture.metal", untextured, GoldenCase::kWhole});

    // Different colour and alpha words: two statements; a later stage reads the previous one; alpha test 4.
    FixedFunctionKey twoStages = EmptyKey();
    SetStage(twoStages, 0, kModulateTexturePrimary, kReplaceTextureAlpha);
    SetStage(twoStages, 1, kLerpTexturePreviousByConstantAlpha, kLerpTexturePreviousByConstantAlpha);
    twoStages.alphaTestFunc = 4;
    cases.push_back({"DifferentWordsAndLerp.metal", twoStages, GoldenCase::kWhole});

    // Lighting with zero lights: emissive plus ambient, D's alpha.
    FixedFunctionKey unlit = EmptyKey();
    unlit.flags = kFFLighting | kFFNormals;
    cases.push_back({"LitWithoutLights.metal_vs", unlit, GoldenCase::kVertex});

    // Three lights (spot, directional, point) with specular, colour material on ambient and diffuse, linear fog.
    FixedFunctionKey lit = EmptyKey();
    lit.flags = kFFLighting | kFFSpecular | kFFNormals | kFFColorMaterialAmbientDiffuse;
    lit.lightCount = 3;
    lit.lightTypes = 0x0 | 0x1 << 4 | 0x2 << 8;
    lit.fogMode = 1;
    cases.push_back({"ThreeLightsLinearFog.metal_vs", lit, GoldenCase::kVertex});

    // Every coordinate case: cube reflection, sphere map, projected, a projective matrix; fog exponential squared;
    // a dot3 with scale 2.
    FixedFunctionKey texgen = EmptyKey();
    SetStage(texgen, 0, kModulateTexturePrimary, kModulateTexturePrimary, 4);
    SetStage(texgen, 1, kModulateTexturePrimary, kModulateTexturePrimary, 1);
    SetStage(texgen, 2, kModulateTexturePrimary, kReplaceTextureAlpha, 2);
    SetStage(texgen, 3, kDot3TexturePrimaryScaled2, kReplaceTextureAlpha, 0);
    texgen.cubeBits = 1;
    texgen.texMatrixBits = 3u << 6;
    texgen.fogMode = 3;
    cases.push_back({"EveryCoordinateCase.metal", texgen, GoldenCase::kWhole});

    // Exponential fog in the fragment program; alpha test 1 discards unconditionally.
    FixedFunctionKey fogged = EmptyKey();
    SetStage(fogged, 0, kModulateTexturePrimary, kModulateTexturePrimary);
    fogged.fogMode = 2;
    fogged.alphaTestFunc = 1;
    cases.push_back({"FoggedNeverPasses.metal_fs", fogged, GoldenCase::kFragment});
    return cases;
}

TEST(MetalFixedFunctionText, GeneratedProgramsMatchTheirGoldenTexts)
{
    for (const GoldenCase& golden : GoldenCases())
    {
        SCOPED_TRACE(golden.file);
        const std::string text = golden.part == GoldenCase::kWhole    ? MetalFixedFunction::GenerateSource(golden.key)
                                 : golden.part == GoldenCase::kVertex ? MetalFixedFunction::GenerateVertexSource(golden.key)
                                                                      : MetalFixedFunction::GenerateFragmentSource(golden.key);
        ExpectGolden(golden.file, text);
        // The same key always gives the same text.
        EXPECT_EQ(text, golden.part == GoldenCase::kWhole ? MetalFixedFunction::GenerateSource(golden.key) : text);
    }
}

// The layer on Mesa compiles every generated text, cube stages included.
TEST(MetalFixedFunctionText, GeneratedTextsCompileThroughTheLayer)
{
    metal::Device device;
    device.SetGpuHold(false);
    for (const GoldenCase& golden : GoldenCases())
    {
        SCOPED_TRACE(golden.file);
        const std::string text = golden.part == GoldenCase::kWhole    ? MetalFixedFunction::GenerateSource(golden.key)
                                 : golden.part == GoldenCase::kVertex ? MetalFixedFunction::GenerateVertexSource(golden.key)
                                                                      : MetalFixedFunction::GenerateFragmentSource(golden.key);
        metal::Error error;
        std::shared_ptr<metal::Library> library = device.NewLibraryWithSource(text, &error);
        ASSERT_NE(library, nullptr) << error.localizedFailureReason;
        if (golden.part != GoldenCase::kFragment)
            EXPECT_NE(library->NewFunctionWithName("ffpMtlVProgMain"), nullptr);
        if (golden.part != GoldenCase::kVertex)
            EXPECT_NE(library->NewFunctionWithName("ffpMtlFShaderMain"), nullptr);
    }
}

TEST(MetalFixedFunctionText, WholeTextJoinsTheTwoProgramsUnderOneHeader)
{
    FixedFunctionKey key = EmptyKey();
    SetStage(key, 0, kModulateTexturePrimary, kModulateTexturePrimary);
    const std::string header = "#include <metal_stdlib>\nusing namespace metal;\n";
    const std::string vertex = MetalFixedFunction::GenerateVertexSource(key);
    const std::string fragment = MetalFixedFunction::GenerateFragmentSource(key);
    EXPECT_EQ(MetalFixedFunction::GenerateSource(key),
              header + "\n\n/* Vertex Program */\n\n" + vertex.substr(header.size()) + "\n\n/* Fragment Shader */\n\n" +
                  fragment.substr(header.size()));
}

TEST(MetalFixedFunctionText, AlphaTestFunctionsAndTheirCompares)
{
    const struct
    {
        int function;
        const char* expected; // null: no test at all
    } cases[] = {{0, nullptr},
                 {8, nullptr},
                 {9, nullptr},
                 {1, "    float4 color = mtl_i.v_color;\n        discard_fragment();\n"},
                 {2, "    if(color.a >= mtl_u.alphaTestReference.a)\n        discard_fragment();\n"},
                 {3, "    if(color.a != mtl_u.alphaTestReference.a)\n"},
                 {5, "    if(color.a <= mtl_u.alphaTestReference.a)\n"},
                 {6, "    if(color.a == mtl_u.alphaTestReference.a)\n"},
                 {7, "    if(color.a < mtl_u.alphaTestReference.a)\n"}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.function);
        FixedFunctionKey key = EmptyKey();
        key.alphaTestFunc = uint8_t(test.function);
        const std::string text = MetalFixedFunction::GenerateFragmentSource(key);
        if (test.expected == nullptr)
            EXPECT_EQ(text.find("discard_fragment"), std::string::npos);
        else
            EXPECT_NE(text.find(test.expected), std::string::npos) << text;
    }
}

TEST(MetalFixedFunctionText, VertexColourAndAttributeNumbering)
{
    // Lit without colour material, on a draw that feeds a colour: the colour is not read but keeps attribute 1,
    // where the device's vertex layout puts it, and the normal follows.
    FixedFunctionKey lit = EmptyKey();
    lit.flags = kFFLighting | kFFNormals;
    SetStage(lit, 0, kModulateTexturePrimary, kModulateTexturePrimary);
    std::string text = MetalFixedFunction::GenerateVertexSource(lit);
    EXPECT_EQ(text.find("vertexColor"), std::string::npos);
    EXPECT_NE(text.find("\tfloat4 color [[attribute(1)]];\n\tfloat3 normal [[attribute(2)]];\n\tfloat3 texcoord0 [[attribute(3)]];\n"),
              std::string::npos);
    VertexChannelBinding fed;
    fed.Bind(kShaderChannelVertex, 1);
    fed.Bind(kShaderChannelColor, 2);
    fed.Bind(kShaderChannelNormal, 3);
    fed.Bind(kShaderChannelTexCoord0, 5);
    MetalChannelLayout channels[6] = {};
    channels[kShaderChannelVertex] = MetalChannelLayout{0, 0, 0, 3};
    channels[kShaderChannelNormal] = MetalChannelLayout{0, 12, 0, 3};
    channels[kShaderChannelColor] = MetalChannelLayout{0, 24, 2, 4};
    channels[kShaderChannelTexCoord0] = MetalChannelLayout{0, 28, 0, 2};
    const MetalVertexLayoutEntry layout = BuildMetalMeshVertexLayout(fed, channels, 36, 0, 0);
    EXPECT_EQ(layout.descriptor.attributes[1].offset, 24u); // the colour
    EXPECT_EQ(layout.descriptor.attributes[2].offset, 12u); // the normal
    // Lit on a draw without colours: the normal takes index 1.
    lit.flags |= kFFNoVertexColor;
    EXPECT_NE(MetalFixedFunction::GenerateVertexSource(lit).find("\tfloat3 normal [[attribute(1)]];\n"), std::string::npos);

    // No vertex colour in the mesh: the fixed colour stands in, no colour attribute.
    FixedFunctionKey fixed = EmptyKey();
    fixed.flags = kFFNoVertexColor;
    text = MetalFixedFunction::GenerateVertexSource(fixed);
    EXPECT_NE(text.find("\tfloat4 vertexColor = mtl_u.ff_color;\n"), std::string::npos);
    EXPECT_EQ(text.find("[[attribute(1)]]"), std::string::npos);

    // A cube stage with projected coordinates keeps three components in both programs.
    FixedFunctionKey cube = EmptyKey();
    SetStage(cube, 0, kModulateTexturePrimary, kModulateTexturePrimary, 2);
    cube.cubeBits = 1;
    text = MetalFixedFunction::GenerateSource(cube);
    EXPECT_NE(text.find("\tfloat3 texcoord0;\n"), std::string::npos);
    EXPECT_EQ(text.find("\tfloat4 texcoord0;\n"), std::string::npos);
    EXPECT_NE(text.find("tex0.sample(smp0, mtl_i.texcoord0.xyz)"), std::string::npos);

    // Only stages below the stage count (at most 8) count.
    FixedFunctionKey many = EmptyKey();
    for (int j = 0; j < 8; ++j)
        SetStage(many, j, kModulateTexturePrimary, kModulateTexturePrimary);
    many.unitCount = 9;
    text = MetalFixedFunction::GenerateFragmentSource(many);
    EXPECT_NE(text.find("tex7 [[texture(7)]]"), std::string::npos);
    EXPECT_EQ(text.find("tex8"), std::string::npos);
    EXPECT_FALSE(MetalFixedFunction::IsTexCoordUsed(many, 8));
}

TEST(MetalFixedFunctionText, CombinerStatementsAndTheirErrors)
{
    const struct
    {
        uint32_t word;
        int mode;
        const char* expected;
    } cases[] = {
        {kReplacePrimary, 0, "        color = (mtl_i.v_color).rgba;\n"},
        {kModulateTexturePrimary, 1, "        color.rgb = (texture).rgb * (mtl_i.v_color).rgb;\n"},
        {kReplaceTextureAlpha, 2, "        color.a = (texture).a;\n"},
        {kLerpTexturePreviousByConstantAlpha, 0,
         "        color = mix((prev).rgba, (texture).rgba, (mtl_u.textureEnvColor3).a);\n"},
        {kDot3TexturePrimaryScaled2, 1,
         "        color.rgb = float3(4.0* dot((texture).rgb - float3(0.5), (mtl_i.v_color).rgb - float3(0.5))) * "
         "float(2.0);\n"},
        {kDot3TexturePrimaryScaled2, 0,
         "        color = float4(float3(4.0 * dot((texture).rgb - float3(0.5), (mtl_i.v_color).rgb - float3(0.5))), "
         "(texture).a) * float(2.0);\n"},
        // One minus the texture alpha, added signed to the primary colour.
        {0x010D0303u, 2, "        color.a = ((float4(1.0) - texture).a + (mtl_i.v_color).a - float(0.5));\n"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.expected);
        std::ostringstream out;
        MetalFixedFunction::WriteCombiner(out, 3, test.word, test.mode);
        EXPECT_EQ(out.str(), test.expected);
    }

    LogCapture log;
    std::ostringstream out;
    MetalFixedFunction::WriteCombiner(out, 0, kUnknownOperation12, 1);
    EXPECT_EQ(out.str(), "        color.rgb = float3(1.0);\n");
    EXPECT_TRUE(log.Contains("Error: Unknown combiner operation 12"));

    std::ostringstream source;
    MetalFixedFunction::WriteCombinerSource(source, 0, 0, 0, 5);
    EXPECT_EQ(source.str(), "(float4(1.0)).rgba");
    EXPECT_TRUE(log.Contains("Error: Unsupported combiner source 5\n"));
}

TEST(MetalFixedFunctionLayouts, EachBuiltinLandsAtItsMemberOffset)
{
    ProgramParameters vertex, fragment;
    vertex.AddConstantBuffer(7, 16); // replaced
    MetalFixedFunction::BuildUniformLayouts(vertex, fragment);

    ASSERT_EQ(vertex.GetConstantBuffers().size(), 1u);
    const ConstantBuffer& vertexBlock = vertex.GetConstantBuffers()[0];
    EXPECT_EQ(vertexBlock.bindIndex, Vitrail::FastPropertyName("ffpMtlVProgUniform").index);
    EXPECT_EQ(vertexBlock.size, 1424);
    EXPECT_EQ(vertexBlock.word, 0);
    // The 12 matrices are per-object built-ins, written by the device's draw preparation.
    EXPECT_EQ(vertexBlock.values.size(), 41u);

    ASSERT_EQ(fragment.GetConstantBuffers().size(), 1u);
    const ConstantBuffer& fragmentBlock = fragment.GetConstantBuffers()[0];
    EXPECT_EQ(fragmentBlock.bindIndex, Vitrail::FastPropertyName("ffpMtlFShaderUniform").index);
    EXPECT_EQ(fragmentBlock.size, 1424);
    EXPECT_EQ(fragmentBlock.values.size(), 5u);

    const struct
    {
        ProgramParameters* table;
        const char* name;
        int offset, rows;
    } members[] = {{&vertex, "glstate_matrix_mvp", 0, 4},
                   {&vertex, "_glesNormalMatrix", 192, 4},
                   {&vertex, "glstate_matrix_texture7", 704, 4},
                   {&vertex, "_glesFogColor", 768, 1},
                   {&vertex, "_glesFrontMaterial.emission", 896, 1},
                   {&vertex, "orvel_LightColor0", 912, 1},
                   {&vertex, "orvel_LightPosition2", 1072, 1},
                   {&vertex, "orvel_SpotDirection7", 1280, 1},
                   {&vertex, "orvel_LightAtten7", 1408, 1},
                   {&fragment, "_glesTextureEnvColor2", 32, 1},
                   {&fragment, "_glesAlphaTestReference", 64, 1}};
    for (const auto& member : members)
    {
        SCOPED_TRACE(member.name);
        int matrix = -1;
        if (member.rows == 4)
        {
            ASSERT_TRUE(BuiltinShaderParams::FindObjectMatrix(member.name, matrix));
            const BuiltinMatrixParamIndex& slot = member.table->GetBuiltinIndices().matrices[matrix];
            EXPECT_EQ(slot.location, member.offset);
            EXPECT_EQ(slot.bufferIndex, vertexBlock.bindIndex);
            EXPECT_EQ(int(slot.rows), 4);
            continue;
        }
        int buffer = -2;
        const ValueParameter* value = member.table->FindValue(Vitrail::FastPropertyName(member.name).index, &buffer);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(buffer, 0);
        EXPECT_EQ(value->location, member.offset);
        EXPECT_EQ(int(value->rows), member.rows);
        EXPECT_EQ(int(value->columns), 4);
        EXPECT_EQ(int(value->dataType), 0);
    }
}
} // namespace
