#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ShaderBuilder.h"
#include "Runtime/Shaders/ShaderParse.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/SubShader.h"
#include "Tests/Runtime/Shaders/ShaderBuilderDeviceFixture.h"
#include "Tests/Runtime/Shaders/ShaderTestHelpers.h"

using namespace Vitrail;

// Shader texts with compiled programs built on the OpenGL ES 2.0 device: what the device cannot compile is
// left out or drops its pass or subshader.
using shadertests::Built;

namespace
{
const char* const kGood = kBuilderGoodProgram;
const char* const kBroken = kBuilderBrokenProgram;

// A pass whose vertex and fragment programs have the given sub-program blocks.
std::string ProgramPass(const std::string& tags, const std::string& subPrograms)
{
    return "Pass { " + tags + " Program \"vp\" { " + subPrograms + " } Program \"fp\" { " + subPrograms + " } }";
}
std::string Variant(const char* text, const char* keywords = nullptr)
{
    std::string block = "SubProgram \"gles \" { ";
    if (keywords != nullptr)
        block += std::string("Keywords { \"") + keywords + "\" } ";
    return block + "\"" + text + "\" } ";
}

class ShaderBuilderDeviceTests : public ShaderBuilderDeviceFixture
{
protected:
    Built Build(const std::string& body)
    {
        const std::string text = "Shader \"BD/Test\" { " + body + " }";
        ShaderDiagnostics errors;
        ParserShader* tree = ParseShaderText(text.data(), text.size(), kGfxRendererOpenGLES20, &errors);
        EXPECT_NE(tree, nullptr) << text;
        if (tree == nullptr)
            return Built();
        Built built(BuildShader(*tree, ShaderLookupContext(), &errors));
        DestroyParsedShader(tree);
        return built;
    }
};
} // namespace

TEST_F(ShaderBuilderDeviceTests, SupportedVariantBeatsTheBrokenOneAndNativeShadowVariantsAreSkipped)
{
    GetDeviceCapabilities().hasNativeShadowMaps = false;
    const std::string variants = Variant(kBroken) + Variant(kGood) + Variant(kBroken, "SHADOWS_NATIVE");
    Built shader = Build("SubShader { " + ProgramPass("", variants) + " }");
    ASSERT_TRUE(shader);
    ASSERT_EQ(shader->GetSubShaderCount(), 1);
    ASSERT_EQ(shader->GetSubShader(0).GetPassCount(), 1);
    Program* vertex = shader->GetSubShader(0).GetPass(0)->GetState().GetProgram(Program::kVertex);
    ASSERT_NE(vertex, nullptr);
    EXPECT_TRUE(vertex->IsValid()); // the broken native-shadow variant was never built
    ASSERT_EQ(vertex->GetVariantCount(), 1);
    EXPECT_TRUE(vertex->GetVariant(0)->GetGpuProgram()->IsUsable());
}

TEST_F(ShaderBuilderDeviceTests, UnsupportedForwardBaseDropsItsSubshaderWithoutRemovalWarning)
{
    ASSERT_TRUE(GetDeviceCapabilities().runsPassesWithoutPrograms);
    const std::string forwardBase = ProgramPass("Tags { \"LightMode\" = \"ForwardBase\" }", Variant(kBroken));
    Built shader = Build("SubShader { LOD 10 " + forwardBase + " } SubShader { LOD 20 " +
                         ProgramPass("", Variant(kGood)) + " }");
    ASSERT_TRUE(shader);
    ASSERT_EQ(shader->GetSubShaderCount(), 1);
    EXPECT_EQ(shader->GetSubShader(0).GetLOD(), 20);
    EXPECT_FALSE(m_Log->Contains("removed"));
}

TEST_F(ShaderBuilderDeviceTests, UnsupportedVertexLMRGBMPassesAreRemovedAlone)
{
    const std::string rgbm = ProgramPass("Tags { \"LightMode\" = \"vertexlmrgbm\" }", Variant(kBroken));
    Built shader = Build("SubShader { " + rgbm + " Pass { Tags { \"LightMode\" = \"Always\" } } }");
    ASSERT_TRUE(shader);
    ASSERT_EQ(shader->GetSubShaderCount(), 1);
    ASSERT_EQ(shader->GetSubShader(0).GetPassCount(), 1);
    EXPECT_EQ(shader->GetSubShader(0).GetPass(0)->GetLightMode(), int(kLightModeAlways));

    // Only unsupported VertexLMRGBM passes: the subshader survives with no pass.
    Built empty = Build("SubShader { " + rgbm + " " + rgbm + " }");
    ASSERT_TRUE(empty);
    ASSERT_EQ(empty->GetSubShaderCount(), 1);
    EXPECT_EQ(empty->GetSubShader(0).GetPassCount(), 0);
    EXPECT_EQ(empty->GetSubShader(0).GetPassArraySize(), 0u);
}
