#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Shaders/ShaderGrammar.h"
#include "Runtime/Shaders/ShaderParse.h"

using namespace Vitrail;

namespace
{
std::vector<ScannedShaderToken> Scan(const std::string& text, ShaderDiagnostics* errors = nullptr)
{
    return ScanShaderText(text.data(), text.size(), errors);
}

std::vector<int> Kinds(const std::string& text)
{
    std::vector<int> kinds;
    for (const ScannedShaderToken& token : Scan(text))
        kinds.push_back(token.kind);
    return kinds;
}
} // namespace

TEST(ShaderScanner, KeywordsIgnoreCaseAndLongerWordsAreIdentifiers)
{
    EXPECT_EQ(Kinds("SUBSHADER subshader SubShader"),
              (std::vector<int>{TOK_SUBSHADER, TOK_SUBSHADER, TOK_SUBSHADER, 0}));
    std::vector<ScannedShaderToken> tokens = Scan("SubShaders #pragma #");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0].kind, TOK_IDENT);
    EXPECT_EQ(tokens[0].text, "SubShaders");
    EXPECT_EQ(tokens[1].text, "#pragma");
    EXPECT_EQ(tokens[2].kind, TOK_IDENT);
}

TEST(ShaderScanner, NumbersAndTextureDimensions)
{
    struct Case
    {
        const char* text;
        std::vector<int> kinds;
        float number; // value of the first NUMBER token
    };
    const Case cases[] = {
        {"2.5", {TOK_NUMBER, 0}, 2.5f},
        {"-.5", {TOK_NUMBER, 0}, -0.5f},
        {"- 5", {'-', TOK_NUMBER, 0}, 5.0f},
        {"7.", {TOK_NUMBER, 0}, 7.0f},
        {"1e5", {TOK_NUMBER, TOK_IDENT, 0}, 1.0f},
    };
    for (const Case& c : cases)
    {
        std::vector<ScannedShaderToken> tokens = Scan(c.text);
        std::vector<int> kinds;
        float number = 0;
        bool seen = false;
        for (const ScannedShaderToken& token : tokens)
        {
            kinds.push_back(token.kind);
            if (token.kind == TOK_NUMBER && !seen)
            {
                number = token.floatValue;
                seen = true;
            }
        }
        EXPECT_EQ(kinds, c.kinds) << c.text;
        EXPECT_FLOAT_EQ(number, c.number) << c.text;
    }
    // "2d" is a texture dimension and enters stage mode, where "combine" is a word.
    std::vector<ScannedShaderToken> tokens = Scan("2d combine");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].kind, TOK_TEXTURE_DIMENSION);
    EXPECT_EQ(tokens[0].intValue, 2);
    EXPECT_EQ(tokens[1].kind, TOK_COMBINE);
}

TEST(ShaderScanner, ColorMaskMode)
{
    struct Case
    {
        const char* text;
        int kind;
        int value;
    };
    const Case cases[] = {
        {"ColorMask RGB", TOK_COLOR_MASK_BITS, 14}, {"ColorMask A", TOK_COLOR_MASK_BITS, 1},
        {"ColorMask 0", TOK_COLOR_MASK_BITS, 0},    {"ColorMask 0RGBA", TOK_COLOR_MASK_BITS, 15},
        {"ColorMask rgba", TOK_COLOR_MASK_BITS, 15}, {"ColorMask 01", TOK_NUMBER, 0},
        {"ColorMask GrabPass", TOK_GRABPASS, 0},    {"ColorMask Rect", TOK_IDENT, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<ScannedShaderToken> tokens = Scan(c.text);
        ASSERT_GE(tokens.size(), 2u) << c.text;
        EXPECT_EQ(tokens[1].kind, c.kind) << c.text;
        if (c.kind == TOK_COLOR_MASK_BITS)
        {
            EXPECT_EQ(tokens[1].intValue, c.value) << c.text;
        }
    }
    EXPECT_FLOAT_EQ(Scan("ColorMask 01")[1].floatValue, 1.0f);
}

TEST(ShaderScanner, ModesAreStickyUntilTheirOwnWords)
{
    // After ZTest with a property the scanner stays in compare mode: SetTexture is not a word there.
    EXPECT_EQ(Kinds("ZTest [_Z] SetTexture"), (std::vector<int>{TOK_ZTEST, TOK_BRACKETED, TOK_IDENT, 0}));
    // A comparison word returns to the initial mode.
    EXPECT_EQ(Kinds("ZTest Less SetTexture"),
              (std::vector<int>{TOK_ZTEST, TOK_COMPARE_FUNCTION, TOK_SETTEXTURE, 0}));
    // Stencil words only inside the block; "}" leaves it.
    EXPECT_EQ(Kinds("Stencil { Pass Zero } Pass"),
              (std::vector<int>{TOK_STENCIL, '{', TOK_STENCIL_PASS, TOK_STENCIL_OPERATION, '}', TOK_PASS, 0}));
    // Combiner sources: the alpha forms take exactly one blank.
    std::vector<ScannedShaderToken> tokens = Scan("SetTexture Previous Alpha Previous  Alpha");
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[1].intValue, 4);
    EXPECT_EQ(tokens[2].kind, TOK_COMBINER_SOURCE);
    EXPECT_EQ(tokens[2].intValue, 0);
    EXPECT_EQ(tokens[3].kind, TOK_IDENT);
    // ColorMaterial skips everything but its two words, line ends uncounted.
    tokens = Scan("ColorMaterial\n junk AmbientAndDiffuse");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].kind, TOK_COLOR_MATERIAL_MODE);
    EXPECT_EQ(tokens[1].intValue, 2);
    EXPECT_EQ(tokens[1].line, 1);
    // Bind targets.
    tokens = Scan("Bind \"x\", TexCoord3 Bind \"y\", ATTR15");
    ASSERT_EQ(tokens.size(), 9u);
    EXPECT_EQ(tokens[3].intValue, 8);
    EXPECT_EQ(tokens[7].intValue, 28);
}

TEST(ShaderScanner, LiteralsAndOddBytes)
{
    std::vector<ScannedShaderToken> tokens = Scan("[_Color] [1]");
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[0].kind, TOK_BRACKETED);
    EXPECT_EQ(tokens[0].text, "_Color");
    EXPECT_EQ(tokens[1].kind, '[');
    EXPECT_EQ(tokens[2].kind, TOK_NUMBER);
    EXPECT_EQ(tokens[3].kind, ']');

    tokens = Scan("\"two\nlines\" x");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].kind, TOK_STRING);
    EXPECT_EQ(tokens[0].text, "two\nlines");
    EXPECT_EQ(tokens[1].line, 2);

    // An unclosed string gives the quote character.
    EXPECT_EQ(Kinds("\"open"), (std::vector<int>{'"', TOK_IDENT, 0}));
    // A high byte is a negative kind; the stream ends there.
    EXPECT_EQ(Kinds("a \x80 b"), (std::vector<int>{TOK_IDENT, -128}));

    // NUL: outside strings a kind-0 token, inside a string or line comment part of it.
    const std::string outside("a\0b", 3);
    EXPECT_EQ(Kinds(outside), (std::vector<int>{TOK_IDENT, 0}));
    const std::string inString("\"a\0b\" c", 7);
    EXPECT_EQ(Kinds(inString), (std::vector<int>{TOK_STRING, TOK_IDENT, 0}));
    // A NUL before a high byte once sent the table lookup past its end.
    EXPECT_EQ(Kinds(std::string("\0\xff", 2)), (std::vector<int>{0}));
    EXPECT_EQ(Kinds(std::string("\xff\0", 2)), (std::vector<int>{-1}));
    const std::string inLineComment("// a\0b\nc", 8);
    tokens = Scan(inLineComment);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].text, "c");
    EXPECT_EQ(tokens[0].line, 2);
}

TEST(ShaderScanner, CommentsAndLineEnds)
{
    std::vector<ScannedShaderToken> tokens = Scan("/* a /* b */ c */ x\r\n\n\ry\rz");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0].text, "x");
    EXPECT_EQ(tokens[1].text, "y");
    EXPECT_EQ(tokens[1].line, 3);
    EXPECT_EQ(tokens[2].line, 4);

    EXPECT_EQ(Kinds("/* x */*"), (std::vector<int>{'*', 0}));

    struct Case
    {
        std::string text;
        int line;
    };
    const Case unclosed[] = {
        {"/* a\n\n", 3},
        {std::string("/* a \0 */", 9), 1},
        {"/* a /* b */", 1},
    };
    for (const Case& c : unclosed)
    {
        ShaderDiagnostics errors;
        EXPECT_EQ(Kinds(c.text).back(), 0);
        Scan(c.text, &errors);
        ASSERT_EQ(errors.GetEntries().size(), 1u);
        EXPECT_EQ(errors.GetEntries().begin()->message, "Parse error: Block comment not closed (EOF in comment)");
        EXPECT_EQ(errors.GetEntries().begin()->line, c.line);
    }
}

TEST(ShaderScanner, Directives)
{
    std::vector<ScannedShaderToken> tokens = Scan("#line 40\nx\ny");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].line, 40);
    EXPECT_EQ(tokens[1].line, 41);

    // Long digit runs saturate instead of overflowing.
    tokens = Scan("#LINE 99999999999999999999\nx");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].line, 2147483647);

    ShaderDiagnostics errors;
    tokens = Scan("a\n#warning Uses old syntax\nb", &errors);
    ASSERT_EQ(tokens.size(), 3u);
    ASSERT_EQ(errors.GetEntries().size(), 1u);
    EXPECT_TRUE(errors.GetEntries().begin()->isWarning);
    EXPECT_EQ(errors.GetEntries().begin()->message, "Uses old syntax");
    EXPECT_EQ(errors.GetEntries().begin()->line, 2);
    EXPECT_FALSE(errors.HasErrors());

    struct Case
    {
        std::string text;
        const char* message;
    };
    const Case failures[] = {
        {"#error\nx", "Parse error: #error not terminated"},
        {"#error at the end", "Parse error: #error not terminated"},
        {"#warning   \r\n", "Parse error: #warning not terminated"},
        {"#line 12", "Parse error: EOF in #LINE directive"},
        {std::string("#line 1\0", 8), "Parse error: EOF in #LINE directive"},
    };
    for (const Case& c : failures)
    {
        ShaderDiagnostics failure;
        tokens = Scan(c.text, &failure);
        EXPECT_EQ(tokens.size(), 1u) << c.text;
        EXPECT_TRUE(failure.Contains(c.message, false)) << c.text;
    }
    ShaderDiagnostics recorded;
    Scan("#error Broken here\nx", &recorded);
    EXPECT_TRUE(recorded.Contains("Broken here", false));
}
