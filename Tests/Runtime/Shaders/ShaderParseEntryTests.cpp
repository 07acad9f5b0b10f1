#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Memory/BaseAllocator.h"
#include "Runtime/Memory/MemoryManager.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ShaderParse.h"
#include "Runtime/Utilities/FileUtilities.h"

using namespace Vitrail;

namespace
{
ParserShader* ParseText(const std::string& text, ShaderDiagnostics& errors, int deviceType = 11)
{
    return ParseShaderText(text.data(), text.size(), deviceType, &errors);
}

// Bytes held by the allocators behind the front end's labels (the engine's allocators serve them from their
// own pages, so leaks there are counted here rather than by the leak checker).
size_t FrontEndBytes()
{
    MemoryManager& manager = GetMemoryManager();
    return manager.GetAllocator(kMemShader)->GetUsedBytes() + manager.GetAllocator(kMemTempOverflow)->GetUsedBytes();
}
} // namespace

TEST(ShaderParseEntry, ByteOrderMarkAndEmptyTexts)
{
    const std::string body = "Shader \"Custom/Glow\" { SubShader { Pass { } } }";
    ShaderDiagnostics errors;
    ParserShader* shader = ParseText("\xEF\xBB\xBF" + body, errors);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->name, "Custom/Glow");
    DestroyParsedShader(shader);
    EXPECT_EQ(GetParsedShaderName(), "Custom/Glow");

    const std::string empties[] = {"", "\xEF\xBB\xBF", "   // nothing\n"};
    for (const std::string& text : empties)
    {
        ShaderDiagnostics failure;
        EXPECT_EQ(ParseText(text, failure), nullptr);
        EXPECT_TRUE(failure.Contains("Parse error: syntax error", false));
        // The next parse clears the name.
        EXPECT_EQ(GetParsedShaderName(), "");
    }
}

TEST(ShaderParseEntry, BrokenTextsFreeEverythingAndLeaveNothingBehind)
{
    // Each stops with records on the value stack, states on the state stack or programs in the slots;
    // LeakSanitizer checks that all of it is freed.
    const char* broken[] = {
        "Shader \"A\" { Properties { [X] _A (\"a\", 2D) = \"white\" { TexGen",
        ("Shader \"A\" { SubShader { Tags { \"a\" = \"b\" } Pass { Name \"p\" Program \"vp\" { SubProgram \"gles \" {"
         " Keywords { \"A\" \"B\" } \"text\" Vector 0 [_X]"),
        "Shader \"A\" { SubShader { Pass { Program \"vp\" { SubProgram { \"t\" } } Material { Diffuse (1,1,1,1) ",
        "Shader \"A\" { SubShader { Pass { SetTexture [_A] { combine texture * } } } }",
        "Shader \"A\" { SubShader { Pass { } GrabPass { Name \"x\" Tags { \"a\" = \"b\" } ",
        "Shader \"A\" { SubShader { Pass { BindChannels { Bind \"vertex\", vertex } Stencil { Ref 1",
        "Shader \"A\" { Category { Fog { Mode Off } SubShader { Pass { } } UsePass \"x\" ",
        "Shader \"A\" { SubShader { Pass { Program \"vp\" { SubProgram \"d3d9 \" { \"skipped\" ",
    };
    for (int round = 0; round < 2; ++round)
    {
        // The first round interns names and tags for good; the second must give back all it takes.
        const size_t before = FrontEndBytes();
        for (const char* text : broken)
        {
            ShaderDiagnostics errors;
            EXPECT_EQ(ParseText(text, errors, 8), nullptr) << text;
            EXPECT_TRUE(errors.HasErrors()) << text;
        }
        if (round == 1)
        {
            EXPECT_EQ(FrontEndBytes(), before);
        }
    }
    // After a parse stopped inside a skipped sub-program, an unnamed one is kept again.
    ShaderDiagnostics errors;
    ParserShader* shader =
        ParseText("Shader \"B\" { SubShader { Pass { Program \"vp\" { SubProgram { \"kept\" } } } } }", errors, 8);
    ASSERT_NE(shader, nullptr);
    const ParserPass& pass = *static_cast<const ParserPass*>(shader->subShaders[0]->passes[0]);
    ASSERT_NE(pass.programs[kParserProgramVertex], nullptr);
    EXPECT_EQ(pass.programs[kParserProgramVertex]->subPrograms.size(), 1u);
    EXPECT_EQ(pass.state.name, "");
    DestroyParsedShader(shader);
}

TEST(ShaderParseEntry, ManyTokenStringsOverflowTheTemporaryBlock)
{
    // More than 32 KB of token strings at once: every one is still given back.
    std::string text = "Shader \"A\" { Properties { ";
    for (int i = 0; i < 3000; ++i)
        text += "[Attribute_number_" + std::to_string(i) + "] ";
    std::string good = text + "_A (\"a\", Float) = 1 } }";
    ShaderDiagnostics errors;
    ParserShader* shader = ParseText(good, errors);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->properties.at(0).attributes.size(), 3000u);
    DestroyParsedShader(shader);
    const size_t before = FrontEndBytes();
    {
        ShaderDiagnostics failure;
        EXPECT_EQ(ParseText(text + "_A (", failure), nullptr);
    }
    EXPECT_EQ(FrontEndBytes(), before);
}

TEST(ShaderParseEntry, DeepNestingExhaustsTheParserStack)
{
    std::string text = "Shader \"A\" { SubShader { Pass { SetTexture [_A] { combine ";
    for (int i = 0; i < 20000; ++i)
        text += "texture ";
    ShaderDiagnostics errors;
    EXPECT_EQ(ParseText(text, errors), nullptr);
    std::string nested = "Shader \"A\" { ";
    for (int i = 0; i < 6000; ++i)
        nested += "Category { ";
    EXPECT_EQ(ParseText(nested, errors), nullptr);
    EXPECT_TRUE(errors.Contains("Parse error: memory exhausted", false));
}

TEST(ShaderParseRecords, TruncationSaturates)
{
    struct Case
    {
        float value;
        int expected;
    };
    const Case cases[] = {{3.9f, 3},
                          {-3.9f, -3},
                          {1e30f, 2147483647},
                          {-1e30f, -2147483647 - 1},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 2147483647}};
    for (const Case& c : cases)
        EXPECT_EQ(TruncateParsedNumber(c.value), c.expected) << c.value;
}

TEST(ShaderParseRecords, ChannelBindingRules)
{
    struct Case
    {
        int source, target;
        bool valid;
    };
    const Case cases[] = {{1, 3, true},  {1, 1, false}, {0, 1, true},  {2, 2, true},  {3, 4, true},
                          {5, 12, true}, {5, 13, true}, {0, 28, true}, {0, 3, false}, {2, 5, false},
                          {4, 0, true}};
    for (const Case& c : cases)
    {
        ShaderDiagnostics errors;
        EXPECT_EQ(ValidateChannelBinding(c.source, c.target, &errors), c.valid) << c.source << " " << c.target;
        EXPECT_EQ(errors.HasErrors(), !c.valid);
    }
    ShaderDiagnostics errors;
    ValidateChannelBinding(1, 1, &errors);
    EXPECT_EQ(errors.GetEntries().begin()->message, "Invalid channel binding (1 to 1)");
    EXPECT_EQ(errors.GetEntries().begin()->line, 0);

    ParsedChannelBinding zero;
    zero.Bind(4, 0, true, &errors);
    EXPECT_EQ(zero.targetMask, 0u);
    EXPECT_EQ(zero.sourceMask, 1u << 4);
    ParsedChannelBinding merged;
    merged.Merge(zero);
    EXPECT_EQ(merged.sourceMask, 1u << 4);
    EXPECT_EQ(merged.targetMask, 0u);
    for (int target = 0; target < kParsedChannelTargetCount; ++target)
        EXPECT_EQ(merged.source[target], -1);

    // An unknown channel binds nothing and sets no bit.
    ParsedChannelBinding unknown;
    unknown.Bind(-1, 14, true, &errors);
    unknown.Bind(-1, 3, false, nullptr);
    EXPECT_EQ(unknown.sourceMask, 0u);
    EXPECT_EQ(unknown.targetMask, 0u);
}

TEST(ShaderParseRecords, DeclarationsAndParameters)
{
    ParserStringList attributes;
    attributes.push_back("hideininspector");
    attributes.push_back("Header(Main)");
    attributes.push_back("PERRENDERERDATA");
    ParserPropertyList list;
    AddRangePropertyDeclaration(list, "_R", "R", attributes, 3, 0, 10);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].flags, kParserPropertyHideInInspector | kParserPropertyPerRendererData);
    ASSERT_EQ(list[0].attributes.size(), 1u);
    EXPECT_EQ(list[0].attributes[0], "Header(Main)");
    EXPECT_FLOAT_EQ(list[0].value[0], 3);
    EXPECT_FLOAT_EQ(list[0].value[1], 0);
    EXPECT_FLOAT_EQ(list[0].value[2], 10);
    EXPECT_EQ(list[0].texture.dimension, 5);

    ParsedProgramRecord record;
    ParserStringList keywords;
    // Unknown names past the registry's 64 would give index 64, which sets nothing.
    for (int i = 0; i < 70; ++i)
        keywords.push_back("RECORD_KEYWORD_" + std::to_string(i));
    SetProgramKeywords(record, keywords);
    EXPECT_NE(record.keywordMask, 0u);
    AddMatrixParameter(record, 0, 0, "_M", 4);
    AddConstantBuffer(record, "cb", 16);
    AddMatrixParameter(record, 3, 1, "_N", 3);
    EXPECT_EQ(record.matrixParams.size(), 1u);
    ASSERT_EQ(record.constantBuffers[0].matrixParams.size(), 1u);
    EXPECT_EQ(record.constantBuffers[0].matrixParams[0].type, 3);
    // The registry is process-wide and now full: later tests need room for their own keywords.
    KeywordRegistry::Destroy();
}

TEST(ShaderParseEntry, KeptShaderSourcesParse)
{
    struct Case
    {
        const char* file;
        size_t subShaders;
        size_t gles2VertexVariants; // of the first pass, device type 8
    };
    const Case cases[] = {
        {"ErrorShader.shader", 1, 1}, {"ClearShader.shader", 1, 0}, {"MultiSubShader.shader", 3, 0},
        {"UnlitColor.shader", 2, 1}, {"PexaPlainColored.shader", 1, 1}, {"PexaPlainColoredCut.shader", 1, 1},
        {"PexaPlainColoredFeathered.shader", 1, 1}};
    for (const Case& c : cases)
    {
        const std::string path = std::string(ORVEL_TEST_DATA_DIR) + "/../Tools/ShaderSources/" + c.file;
        std::string text;
        ASSERT_TRUE(ReadStringFromFile(&text, path)) << path;
        // The second round must give back every byte it takes (the first interns names for good).
        for (int round = 0; round < 2; ++round)
        {
            const size_t before = FrontEndBytes();
            for (int deviceType : {8, 11, 16})
            {
                ShaderDiagnostics errors;
                ParserShader* shader = ParseText(text, errors, deviceType);
                ASSERT_NE(shader, nullptr) << c.file;
                EXPECT_FALSE(errors.HasErrors()) << c.file;
                EXPECT_EQ(shader->subShaders.size(), c.subShaders) << c.file;
                const ParserPass& pass = *static_cast<const ParserPass*>(shader->subShaders[0]->passes[0]);
                if (deviceType == 8 && pass.programs[kParserProgramVertex] != nullptr)
                {
                    EXPECT_EQ(pass.programs[kParserProgramVertex]->subPrograms.size(), c.gles2VertexVariants)
                        << c.file;
                }
                DestroyParsedShader(shader);
            }
            if (round == 1)
            {
                EXPECT_EQ(FrontEndBytes(), before) << c.file;
            }
        }
    }
}
