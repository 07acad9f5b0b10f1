#include <gtest/gtest.h>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ShaderBuilder.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Tests/Runtime/Shaders/ShaderBuilderDeviceFixture.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace Vitrail;

namespace
{
const char* const kGoodProgram = kBuilderGoodProgram;
const char* const kBrokenProgram = kBuilderBrokenProgram;
const char* const kUniformProgram = "!!GLES\n"
                                    "#ifdef VERTEX\n"
                                    "attribute highp vec4 _glesVertex;\n"
                                    "void main() { gl_Position = _glesVertex; }\n"
                                    "#endif\n"
                                    "#ifdef FRAGMENT\n"
                                    "uniform lowp vec4 _BuilderReflected;\n"
                                    "uniform sampler2D _BuilderReflectedTex;\n"
                                    "void main() { gl_FragColor = _BuilderReflected * texture2D(_BuilderReflectedTex,"
                                    " vec2(0.5)); }\n"
                                    "#endif\n";

ShaderKeywordMask MaskOf(const char* keyword)
{
    ShaderKeywordMask mask = 0;
    EnableKeyword(mask, KeywordRegistry::GetKeywordIndex(keyword));
    return mask;
}

// A parsed program list that owns its records.
struct ProgramList
{
    ParserProgram program;
    ParsedProgramRecord& Add(const char* text, ShaderKeywordMask mask = 0)
    {
        ParsedProgramRecord* record = ORVEL_NEW(ParsedProgramRecord, kMemShader)();
        record->programText = text;
        record->keywordMask = mask;
        program.subPrograms.push_back(record);
        return *record;
    }
};

struct ProgramReleaser
{
    void operator()(Program* program) const { program->Release(); }
};
using ProgramPtr = std::unique_ptr<Program, ProgramReleaser>;
struct SubProgramDeleter
{
    void operator()(SubProgram* subProgram) const { ORVEL_DELETE(subProgram, kMemShader); }
};
using SubProgramPtr = std::unique_ptr<SubProgram, SubProgramDeleter>;

class ShaderBuilderProgramDeviceTests : public ShaderBuilderDeviceFixture
{
};

// A device that keeps every program (the null renderer) and notes the uniform buffers declared to it.
class DeclaringDevice : public RecordingGfxDevice
{
public:
    DeclaringDevice() { m_Renderer = kGfxRendererNone; }
    void DeclareUniformBuffer(int id, int size) override { declared.emplace_back(id, size); }
    std::vector<std::pair<int, int>> declared;
};
} // namespace

TEST_F(ShaderBuilderProgramDeviceTests, SupportedVariantsBeatUnsupportedOnesOfTheSameKeywords)
{
    ProgramList list;
    list.Add(kBrokenProgram);
    ParsedProgramRecord& good = list.Add(kUniformProgram);
    good.valueParams.push_back({"_BuilderTint", 0, 0, 4});
    list.Add(kBrokenProgram, MaskOf("BUILDER_ONLY_BROKEN"));

    UsedPropertyIds used;
    ProgramPtr program(BuildProgram(list.program, Program::kVertex, 7, nullptr, &used));
    // The plain group keeps its one supported variant; the all-broken group keeps its unsupported variant,
    // which the program drops while noting the error.
    ASSERT_EQ(program->GetVariantCount(), 1);
    EXPECT_EQ(program->GetVariantKeywords(0), 0u);
    EXPECT_TRUE(program->GetVariant(0)->GetGpuProgram()->IsUsable());
    EXPECT_TRUE(program->HadErrors());
    EXPECT_FALSE(program->IsValid());
    EXPECT_EQ(program->GetGpuProgramId(), 7);
    EXPECT_EQ(program->GetKind(), int(Program::kVertex));
    // Parameters of built variants enter the pass's set: those the program reports. The location declared
    // beside its text is not the program's and stays out of its table and the set.
    EXPECT_TRUE(std::binary_search(used.ids.begin(), used.ids.end(), FastPropertyName("_BuilderReflected").index));
    EXPECT_FALSE(std::binary_search(used.ids.begin(), used.ids.end(), FastPropertyName("_BuilderTint").index));
    EXPECT_EQ(program->GetVariant(0)->GetParameters(0)->FindValue(FastPropertyName("_BuilderTint").index, nullptr),
              nullptr);

    ProgramList clean;
    clean.Add(kGoodProgram);
    clean.Add(kGoodProgram, MaskOf("BUILDER_A"));
    clean.Add("metal_vs for another device", MaskOf("BUILDER_B")); // never built: its group stays empty
    ProgramPtr valid(BuildProgram(clean.program, Program::kFragment, -1, nullptr, nullptr));
    EXPECT_EQ(valid->GetVariantCount(), 2);
    EXPECT_TRUE(valid->IsValid());
}

TEST_F(ShaderBuilderProgramDeviceTests, ParametersFoundInTheProgramTextEnterThePassSet)
{
    ParsedProgramRecord record;
    record.programText = kUniformProgram;
    UsedPropertyIds used;
    SubProgramPtr subProgram(BuildSubProgram(record, nullptr, &used));
    ASSERT_TRUE(subProgram->GetGpuProgram() != nullptr && subProgram->GetGpuProgram()->IsUsable());
    EXPECT_TRUE(std::binary_search(used.ids.begin(), used.ids.end(), FastPropertyName("_BuilderReflected").index));
    EXPECT_TRUE(
        std::binary_search(used.ids.begin(), used.ids.end(), FastPropertyName("_BuilderReflectedTex").index));
    EXPECT_EQ(used.byteCount, 16 + 88);
}

TEST_F(ShaderBuilderProgramDeviceTests, NativeShadowVariantsNeedTheCapability)
{
    ProgramList list;
    list.Add(kGoodProgram);
    list.Add(kGoodProgram, MaskOf("SHADOWS_NATIVE"));
    GetDeviceCapabilities().hasNativeShadowMaps = false;
    ProgramPtr without(BuildProgram(list.program, Program::kVertex, -1, nullptr, nullptr));
    ASSERT_EQ(without->GetVariantCount(), 1);
    EXPECT_EQ(without->GetVariantKeywords(0), 0u);
    EXPECT_TRUE(without->IsValid());

    GetDeviceCapabilities().hasNativeShadowMaps = true;
    ProgramPtr with(BuildProgram(list.program, Program::kVertex, -1, nullptr, nullptr));
    ASSERT_EQ(with->GetVariantCount(), 2);
    EXPECT_EQ(with->GetVariantKeywords(1), MaskOf("SHADOWS_NATIVE"));
}

TEST_F(ShaderBuilderProgramDeviceTests, MoreTexturesThanImageUnitsMakeTheProgramUnsupported)
{
    GetDeviceCapabilities().maxTexImageUnits = 1;
    ParsedProgramRecord record;
    record.programText = kGoodProgram;
    record.textureParams.push_back({"_BuilderTexA", 0, 2, 0});
    SubProgramPtr one(BuildSubProgram(record, nullptr, nullptr));
    EXPECT_TRUE(one->GetGpuProgram()->IsUsable());
    record.textureParams.push_back({"_BuilderTexB", 1, 2, 1});
    SubProgramPtr two(BuildSubProgram(record, nullptr, nullptr));
    EXPECT_FALSE(two->GetGpuProgram()->IsUsable());
}

TEST(ShaderBuilderProgram, SubProgramTablesChannelsAndConstantBuffers)
{
    DeclaringDevice device;
    SetGfxDevice(&device);
    ParsedProgramRecord record;
    record.programText = "!!GLES not for the null device";
    record.valueParams.push_back({"_BuilderColor", 0, 3, 4});
    record.matrixParams.push_back({"_BuilderMatrix", 0, 4, 4});
    record.textureParams.push_back({"_BuilderTex", 2, 2, 5});
    record.bufferParams.push_back({"_BuilderBuffer", 1});
    record.constantBuffers.push_back({"BuilderBlock", {{"_BuilderInBlock", 0, 16, 4}}, {}, 20});
    record.constantBuffers.push_back({"BuilderOther", {}, {}, 32});
    record.constantBufferBindings.push_back({"BuilderBlock", 3});
    record.constantBufferBindings.push_back({"BuilderBlockX", 4});
    record.constantBufferBindings.push_back({"BuilderBlock", 5});

    UsedPropertyIds used;
    SubProgramPtr subProgram(BuildSubProgram(record, nullptr, &used));
    SetGfxDevice(nullptr);

    // Neither the program text nor the record binds anything: position goes to its input.
    EXPECT_EQ(subProgram->GetChannels().targetMask, 1u << 1);
    EXPECT_EQ(subProgram->GetChannels().sourceForTarget[1], kShaderChannelVertex);

    ProgramParameters& table = *subProgram->GetParameters(0);
    std::vector<ConstantBuffer>& buffers = table.GetConstantBuffers();
    ASSERT_EQ(buffers.size(), 2u);
    EXPECT_EQ(buffers[0].size, 32); // 20 rounded up to 16
    EXPECT_EQ(buffers[0].bindIndex, 5); // the last binding of that exact name
    EXPECT_EQ(buffers[0].nameId, FastPropertyName("BuilderBlock").index);
    ASSERT_EQ(buffers[0].values.size(), 1u);
    EXPECT_EQ(buffers[1].bindIndex, -1);
    EXPECT_EQ(device.declared, (std::vector<std::pair<int, int>>{{FastPropertyName("BuilderBlock").index, 32},
                                                                  {FastPropertyName("BuilderOther").index, 32}}));
    EXPECT_EQ(table.GetValueParams().size(), 2u);
    ASSERT_EQ(table.GetTextureParams().size(), 1u);
    EXPECT_EQ(table.GetTextureParams()[0].unit, 2);
    EXPECT_EQ(table.GetTextureParams()[0].samplerUnit, 5);
    ASSERT_EQ(table.GetBufferParams().size(), 1u);
    // 16 per vector, 68 per matrix, 88 per texture, 8 per buffer, the block's vector too.
    EXPECT_EQ(used.ids.size(), 5u);
    EXPECT_EQ(used.byteCount, 16 + 68 + 88 + 8 + 16);
}

TEST(ShaderBuilderProgram, RecordBindingIsUsedWhenTheProgramBindsNothing)
{
    ParsedProgramRecord record;
    record.programText = "anything";
    record.channels.Bind(kShaderChannelNormal, 3, false, nullptr);
    record.channels.Bind(kShaderChannelTexCoord0, 6, false, nullptr);
    SubProgramPtr subProgram(BuildSubProgram(record, nullptr, nullptr));
    const VertexChannelBinding& channels = subProgram->GetChannels();
    EXPECT_EQ(channels.targetMask, (1u << 3) | (1u << 6));
    EXPECT_EQ(channels.sourceForTarget[6], kShaderChannelTexCoord0);
    EXPECT_FALSE(channels.direct); // the first coordinates feed input 6, not their own
}

TEST(ShaderBuilderProgram, HostileSizesAndLocationsStayInRange)
{
    ParsedProgramRecord record;
    record.programText = "anything";
    record.constantBuffers.push_back({"BuilderHuge", {}, {}, 0x7FFFFFF9});
    record.constantBuffers.push_back({"BuilderNegative", {}, {}, -20});
    record.constantBuffers.push_back({"BuilderSmall", {{"_BuilderInside", 0, 16, 4}, {"_BuilderPast", 0, 32, 4}},
                                      {{"_BuilderBefore", 0, -16, 4}}, 20});
    record.valueParams.push_back({"_BuilderNegativeLocation", 0, -1, 4});
    record.valueParams.push_back({"_BuilderHugeLocation", 0, 0x7FFFFFFF, 4});
    record.matrixParams.push_back({"_BuilderHugeMatrix", 0, 1 << 30, 4});
    record.textureParams.push_back({"_BuilderHugeUnit", 1 << 20, 2, 0});
    record.bufferParams.push_back({"_BuilderNegativeBuffer", -5});

    LogCapture log;
    UsedPropertyIds used;
    SubProgramPtr subProgram(BuildSubProgram(record, nullptr, &used));
    ProgramParameters& table = *subProgram->GetParameters(0);
    std::vector<ConstantBuffer>& buffers = table.GetConstantBuffers();
    ASSERT_EQ(buffers.size(), 3u);
    EXPECT_EQ(buffers[0].size, 0x7FFFFFF0);
    EXPECT_EQ(buffers[1].size, 0);
    ASSERT_EQ(buffers[2].values.size(), 1u); // only the member inside the 32 bytes
    EXPECT_EQ(buffers[2].values[0].nameId, FastPropertyName("_BuilderInside").index);
    EXPECT_TRUE(table.GetValueParams().empty());
    EXPECT_TRUE(table.GetTextureParams().empty());
    EXPECT_TRUE(table.GetBufferParams().empty());
    EXPECT_EQ(table.GetHighestLocation(), -1);
    EXPECT_EQ(used.ids.size(), 1u);
    EXPECT_TRUE(log.Contains("Shader parameter '_BuilderHugeLocation' has an invalid location 2147483647"));
}
