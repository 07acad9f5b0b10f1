// From text to a runtime shader that can run: parse errors, subshaders that cannot run, fallbacks taking over
// and the warning when nothing is left.
#include <memory>
#include <string>

#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Shaders/ParseShaderEntry.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Tests/Runtime/Shaders/RuntimeShaderTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

using namespace Vitrail;

namespace
{
typedef RuntimeShaderPtr ShaderPtr;

const int kDeviceType = 8; // OpenGL ES 2.0
const char* const kNoSubshaders = "No subshaders can run on this graphics card";

class ChooseShaderTest : public RuntimeShaderTest
{
protected:
    // Parses a text; hasTree tells whether a parse tree came back (it is destroyed here).
    ShaderPtr Parse(const std::string& text)
    {
        ParserShader* tree = reinterpret_cast<ParserShader*>(&errors); // overwritten by every call
        ShaderPtr shader(ParseShader(text.data(), text.size(), ShaderLookupContext(), tree, &errors, kDeviceType));
        hasTree = tree != nullptr;
        if (tree != nullptr)
            DestroyParsedShader(tree);
        return shader;
    }

    ShaderDiagnostics errors;
    bool hasTree = false;
};

// A pass the device cannot run: logical blend operations are not available here.
const char* const kUnsupportedForwardPass = "Pass { Tags { \"LightMode\" = \"ForwardBase\" } BlendOp LogicalXor }";
} // namespace

TEST_F(ChooseShaderTest, ParseErrorsGiveNoShader)
{
    errors.AddError("left over from an earlier parse", 3, false);
    ShaderPtr shader = Parse("Shader \"Broken\" { SubShader { Pass { ZTest Sometimes } } }");
    EXPECT_EQ(shader, nullptr);
    EXPECT_FALSE(hasTree);
    EXPECT_FALSE(errors.Contains("left over from an earlier parse", false)); // cleared first

    // An error recorded by the grammar keeps the tree but stops the build.
    errors.Clear();
    shader = Parse("Shader \"Bad Binding\" { SubShader { Pass { BindChannels { Bind \"normal\", vertex } } } }");
    EXPECT_EQ(shader, nullptr);
    EXPECT_TRUE(hasTree);
    EXPECT_TRUE(errors.HasErrors());
}

TEST_F(ChooseShaderTest, NothingLeftToRunWarnsUnlessTheFallbackIsOff)
{
    LogCapture log;
    const std::string body = std::string("SubShader { ") + kUnsupportedForwardPass + " }";
    ShaderPtr shader = Parse("Shader \"Nothing Runs\" { " + body + " }");
    EXPECT_EQ(shader, nullptr);
    EXPECT_TRUE(hasTree);
    EXPECT_TRUE(errors.Contains(kNoSubshaders, true));
    EXPECT_FALSE(errors.HasErrors());
    EXPECT_FALSE(log.Contains("removed")); // the forward pass drops its subshader silently

    errors.Clear();
    shader = Parse("Shader \"Nothing Runs\" { " + body + " Fallback Off }");
    EXPECT_EQ(shader, nullptr);
    EXPECT_TRUE(errors.IsEmpty());
}

TEST_F(ChooseShaderTest, LaterSubshadersAndTheFallbackTakeOver)
{
    ShaderPtr fallback = Parse("Shader \"Choose/Base\" { SubShader { LOD 100 Pass { Name \"BASE\" } } }");
    ASSERT_NE(fallback, nullptr);
    Table()["Choose/Base"] = fallback.get();

    struct Case
    {
        const char* what;
        std::string subShaders;
        int expectedCount;
        int firstLOD;
    };
    const Case cases[] = {
        {"the next own subshader", std::string("SubShader { LOD 300 ") + kUnsupportedForwardPass +
                                       " } SubShader { LOD 200 Pass { } }",
         2, 200},
        {"only the fallback", std::string("SubShader { LOD 300 ") + kUnsupportedForwardPass + " }", 1, 100},
        {"an RGBM pass dropped, the rest kept",
         "SubShader { LOD 250 Pass { Tags { \"LightMode\" = \"vertexlmrgbm\" } BlendOp LogicalXor } Pass { } }", 2,
         250},
    };
    for (const Case& c : cases)
    {
        errors.Clear();
        ShaderPtr shader = Parse("Shader \"Choose/Top\" { " + c.subShaders + " Fallback \"Choose/Base\" }");
        ASSERT_NE(shader, nullptr) << c.what;
        ASSERT_EQ(shader->GetSubShaderCount(), c.expectedCount) << c.what;
        EXPECT_EQ(shader->GetSubShader(0).GetLOD(), c.firstLOD) << c.what;
        const SubShader& last = shader->GetSubShader(c.expectedCount - 1);
        EXPECT_EQ(last.GetPass(0), fallback->GetSubShader(0).GetPass(0)) << c.what;
        EXPECT_TRUE(errors.IsEmpty()) << c.what;
    }
    ShaderPtr shader = Parse("Shader \"Choose/Top\" { SubShader { LOD 250 Pass { Tags { \"LightMode\" = "
                             "\"VertexLMRGBM\" } BlendOp LogicalXor } Pass { Name \"KEPT\" } } }");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(PassNames(shader->GetSubShader(0)), "KEPT");
}

TEST_F(ChooseShaderTest, ShadersFallingBackToEachOtherDoNotCopyFromNothing)
{
    // While "Loop/A" is built, its fallback "Loop/B" is found but is itself still waiting for its runtime shader.
    Table()["Loop/B"] = nullptr;
    LogCapture log;
    ShaderPtr shader = Parse("Shader \"Loop/A\" { SubShader { Pass { } } Fallback \"Loop/B\" }");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->GetSubShaderCount(), 1);
    EXPECT_TRUE(log.Contains("fallback shader 'Loop/B' not found")) << log.Text();
}
