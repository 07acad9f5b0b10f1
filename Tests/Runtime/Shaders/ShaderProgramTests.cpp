#include <gtest/gtest.h>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"
#include <string>
#include "Tests/Support/RecordingGfxDevice.h"

using Vitrail::Program;
using Vitrail::SubProgram;

namespace
{
class FakeGpuProgram : public GpuProgram
{
public:
    explicit FakeGpuProgram(bool usable) { m_NotSupported = !usable; }
    void ApplyParameters(ProgramParameters&, const uint8_t*) override {}
};

SubProgram* MakeVariant(bool usable = true)
{
    return ORVEL_NEW(SubProgram, kMemShader)(ORVEL_NEW(FakeGpuProgram, kMemShader)(usable));
}

ShaderKeywordMask Bits(std::initializer_list<int> indices)
{
    ShaderKeywordMask mask = 0;
    for (int i : indices)
        EnableKeyword(mask, i);
    return mask;
}

SubProgram* AddVariant(Program& program, ShaderKeywordMask mask)
{
    SubProgram* variant = MakeVariant();
    program.AddVariant(variant, mask);
    return variant;
}

// A device that checks programs (not the null renderer, which keeps every variant).
class ShaderProgramTests : public testing::Test
{
protected:
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override { SetGfxDevice(nullptr); }
    RecordingGfxDevice m_Device;
};
} // namespace

TEST_F(ShaderProgramTests, BestVariantPenalisesUnwantedKeywordsAndPrefersTheFirstOnTies)
{
    Program program(2, Program::kVertex);
    SubProgram* a = AddVariant(program, 0);
    SubProgram* b = AddVariant(program, Bits({3}));
    EXPECT_EQ(program.FindBestVariant(Bits({3})), b);
    EXPECT_EQ(program.FindBestVariant(0), a);
    EXPECT_EQ(program.FindBestVariant(Bits({5})), a); // B scores -16 for keyword 3

    Program tie(2, Program::kFragment);
    SubProgram* first = AddVariant(tie, Bits({1}));
    AddVariant(tie, Bits({2}));
    EXPECT_EQ(tie.FindBestVariant(Bits({1, 2})), first);
    EXPECT_EQ(tie.FindBestVariant(0), first);
}

TEST_F(ShaderProgramTests, CacheAnswersRepeatedMasksWithoutSearchingAndAllOnesBypassesIt)
{
    Program program(2, Program::kVertex);
    SubProgram* a = AddVariant(program, 0);
    SubProgram* b = AddVariant(program, Bits({3}));
    EXPECT_EQ(program.GetSubProgram(Bits({3})), b);
    EXPECT_EQ(program.GetSearchCount(), 1);
    EXPECT_EQ(program.GetSubProgram(Bits({3})), b);
    EXPECT_EQ(program.GetSearchCount(), 1);
    EXPECT_EQ(program.GetSubProgram(0), a);
    EXPECT_EQ(program.GetSearchCount(), 2);

    // Every bit set is the cache's empty key: answered by a search each time, never stored.
    const ShaderKeywordMask allOnes = ~ShaderKeywordMask(0);
    EXPECT_EQ(program.GetSubProgram(allOnes), b);
    EXPECT_EQ(program.GetSubProgram(allOnes), b);
    EXPECT_EQ(program.GetSearchCount(), 4);
    EXPECT_EQ(program.GetSubProgram(0), a);
    EXPECT_EQ(program.GetSearchCount(), 4);
}

TEST_F(ShaderProgramTests, ValidityNullVariantsAndUnusablePrograms)
{
    Program empty(0, Program::kVertex);
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.GetSubProgram(0), nullptr);

    Program byId(0, Program::kVertex);
    byId.SetGpuProgramId(7);
    EXPECT_TRUE(byId.IsValid());
    EXPECT_EQ(byId.GetSubProgram(0), nullptr);
    EXPECT_EQ(byId.GetSubProgram(Bits({4})), nullptr);

    Program withNull(1, Program::kVertex);
    withNull.AddVariant(nullptr, 0);
    EXPECT_FALSE(withNull.HasVariants());
    EXPECT_FALSE(withNull.IsValid());

    // A variant the device cannot use is dropped and makes the program invalid.
    Program broken(2, Program::kFragment);
    broken.AddVariant(MakeVariant(), 0);
    broken.AddVariant(MakeVariant(false), Bits({1}));
    EXPECT_EQ(broken.GetVariantCount(), 1);
    EXPECT_TRUE(broken.HadErrors());
    EXPECT_FALSE(broken.IsValid());
}

TEST_F(ShaderProgramTests, FinishVariantsFlagsShadowVariantsAndUnitesChannels)
{
    Program program(2, Program::kVertex);
    SubProgram* a = MakeVariant();
    SubProgram* b = MakeVariant();
    a->GetChannels().Bind(0, 0);
    b->GetChannels().Bind(3, 5);
    program.AddVariant(a, 0);
    program.AddVariant(b, 0);
    EXPECT_EQ(program.FinishVariants(), a->GetChannels().sourceMask | b->GetChannels().sourceMask);
    EXPECT_FALSE(program.HasShadowVariants());

    Program shadows(1, Program::kVertex);
    ShaderKeywordMask screen = 0;
    EnableKeyword(screen, KeywordRegistry::GetKeywordIndex("SHADOWS_SCREEN"));
    shadows.AddVariant(MakeVariant(), screen);
    shadows.FinishVariants();
    EXPECT_TRUE(shadows.HasShadowVariants());
}

TEST_F(ShaderProgramTests, ParameterTablesSharedOrSeparate)
{
    SubProgram sub;
    sub.AllocateParameterTables(false);
    EXPECT_NE(sub.GetParameters(0), nullptr);
    EXPECT_EQ(sub.GetParameters(0), sub.GetParameters(3));
    sub.AllocateParameterTables(true);
    EXPECT_NE(sub.GetParameters(0), sub.GetParameters(1));
    EXPECT_EQ(sub.GetParameters(4), nullptr);
}

TEST_F(ShaderProgramTests, TextureChannelsFollowTexGenModesAndStopAtTheLastTarget)
{
    Vitrail::InitializeShaderSystem();
    Vitrail::PropertySheet* sheet = ORVEL_NEW(Vitrail::PropertySheet, kMemShader)();
    sheet->SetTexture(Vitrail::FastPropertyName("_SPNormalGen").index, nullptr)->SetTexGenMode(4);
    sheet->SetTexture(Vitrail::FastPropertyName("_SPNoCoords").index, nullptr)->SetTexGenMode(2);

    SubProgram* sub = MakeVariant();
    sub->AllocateParameterTables(false);
    ProgramParameters& table = *sub->GetParameters(0);
    table.AddTexture(0, 0, "_SPNormalGen", 2, nullptr); // binds the normal to target 3
    table.AddTexture(1, 1, "_SPNoCoords", 2, nullptr);  // binds nothing
    // Plain textures bind the first coordinate at i + 5; indices from 24 on would run past the last target.
    for (int i = 2; i < 30; ++i)
        table.AddTexture(i, i, ("_SPPlain" + std::to_string(i)).c_str(), 2, nullptr);

    Program program(1, Program::kFragment);
    program.AddVariant(sub, 0);
    VertexChannelBinding binding;
    program.AddVariantChannels(binding, sheet);
    EXPECT_EQ(binding.sourceForTarget[3], kShaderChannelNormal);
    EXPECT_EQ(binding.targetMask & (1u << 6), 0u);
    for (int target = 7; target < kVertexCompTargetCount; ++target)
    {
        EXPECT_NE(binding.targetMask & (1u << target), 0u) << target;
        EXPECT_EQ(binding.sourceForTarget[target], kShaderChannelTexCoord0) << target;
    }
    sheet->Release(kMemShader);
}
