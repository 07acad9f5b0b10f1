#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ShaderParse.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Tests/Runtime/Shaders/ShaderTestHelpers.h"

using namespace Vitrail;

using shadertests::Id;
using shadertests::Tree;

namespace
{
Tree Parse(const std::string& text, ShaderDiagnostics& errors, int deviceType = 11)
{
    return Tree(ParseShaderText(text.data(), text.size(), deviceType, &errors));
}

// A shader with one subshader holding the given pass body.
std::string OnePass(const std::string& body, const std::string& beforePass = "")
{
    return "Shader \"T\" { SubShader { " + beforePass + " Pass { " + body + " } } }";
}

const ParserPass& FirstPass(const Tree& tree)
{
    return *static_cast<const ParserPass*>(tree->subShaders.at(0)->passes.at(0));
}

void ExpectValue(const ParserValue& value, float literal, int propertyId, const char* what)
{
    EXPECT_FLOAT_EQ(value.value, literal) << what;
    EXPECT_EQ(value.propertyId, propertyId) << what;
}
} // namespace

TEST(ShaderGrammar, EmptyPassTakesTheRootDefaults)
{
    ShaderDiagnostics errors;
    Tree tree = Parse(OnePass(""), errors);
    ASSERT_TRUE(tree);
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_EQ(tree->name, "T");
    EXPECT_EQ(GetParsedShaderName(), "T");
    ASSERT_EQ(tree->subShaders.size(), 1u);
    ASSERT_EQ(tree->subShaders[0]->passes.size(), 1u);
    EXPECT_EQ(tree->subShaders[0]->passes[0]->kind, kParserPassNormal);
    const ParserPassState& s = FirstPass(tree).state;
    ExpectValue(s.zTest, 4, -1, "zTest");
    ExpectValue(s.zWrite, 1, -1, "zWrite");
    ExpectValue(s.cull, 2, -1, "cull");
    ExpectValue(s.blendSrcRGB, 1, -1, "blendSrcRGB");
    ExpectValue(s.blendDstAlpha, 0, -1, "blendDstAlpha");
    ExpectValue(s.colorMask, 15, -1, "colorMask");
    ExpectValue(s.color.a, 1, -1, "color.a");
    ExpectValue(s.stencilOp[2][kParserStencilComp], 8, -1, "stencil comp");
    ExpectValue(s.stencilReadMask, 255, -1, "readMask");
    ExpectValue(s.fogStart, 0, Id("orvel_FogStart"), "fogStart");
    ExpectValue(s.fogEnd, 0, Id("orvel_FogEnd"), "fogEnd");
    ExpectValue(s.fogDensity, 0, Id("orvel_FogDensity"), "fogDensity");
    EXPECT_EQ(s.fogColor.colorPropertyId, Id("orvel_FogColor"));
    ExpectValue(s.fogColor.r, 0, -1, "fogColor.r");
    EXPECT_EQ(s.fogMode, -1);
    EXPECT_EQ(s.gpuProgramId, -1);
    EXPECT_TRUE(FirstPass(tree).textureStages.empty());
}

TEST(ShaderGrammar, ShaderStructure)
{
    struct Case
    {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"Shader \"A\" { SubShader { } }", false},
        {"Shader \"A\" { Category { } }", true},
        {"Shader \"A\" { }", true},
        {"Shader \"A\" { } extra", false},
        {"Shader \"A\" { SubShader { Pass { } } ", false},
        {"Shader \"A\" { Category { ZWrite Off SubShader { Pass { } } } }", true},
        {"", false},
    };
    for (const Case& c : cases)
    {
        ShaderDiagnostics errors;
        Tree tree = Parse(c.text, errors);
        EXPECT_EQ(bool(tree), c.accepted) << c.text;
        EXPECT_EQ(errors.Contains("Parse error: syntax error", false), !c.accepted) << c.text;
    }

    ShaderDiagnostics errors;
    Tree tree = Parse("Shader \"A\" { Fallback \"Diffuse\", 1 Dependency \"Base\" = \"Other\" CustomEditor \"Ed\" }",
                      errors);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->fallbackName, "Diffuse");
    EXPECT_EQ(tree->fallbackOff, 0);
    ASSERT_EQ(tree->dependencies.size(), 1u);
    EXPECT_EQ(tree->dependencies[0].first, "Base");
    EXPECT_EQ(tree->dependencies[0].second, "Other");
    EXPECT_EQ(tree->customEditor, "Ed");
    tree = Parse("Shader \"A\" { Fallback Off }", errors);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->fallbackOff, 1);
    EXPECT_TRUE(tree->fallbackName.empty());
}

TEST(ShaderGrammar, PassKindsNamesAndTags)
{
    ShaderDiagnostics errors;
    Tree tree = Parse("Shader \"A\" { SubShader { Tags { \"Queue\" = \"Transparent\" } LOD 200"
                      " Pass { Name \"Base\" Tags { \"Queue\" = \"Geometry\" LightMode = Always } }"
                      " UsePass \"Other/BASE\""
                      " GrabPass { Name \"grab\" \"_Grabbed\" Tags { \"a\" = \"b\" } } } }",
                      errors);
    ASSERT_TRUE(tree);
    const ParserSubShader& sub = *tree->subShaders[0];
    EXPECT_EQ(sub.LOD, 200);
    ASSERT_EQ(sub.passes.size(), 3u);
    const int queue = GetShaderTagID("QUEUE");
    EXPECT_EQ(sub.tags.at(queue), GetShaderTagID("transparent"));

    const ParserPass& pass = FirstPass(tree);
    EXPECT_EQ(pass.state.name, "BASE");
    // The subshader's tag wins over the pass's own.
    EXPECT_EQ(pass.state.tags.at(queue), GetShaderTagID("Transparent"));
    EXPECT_EQ(pass.state.tags.at(GetShaderTagID("LightMode")), GetShaderTagID("Always"));
    EXPECT_EQ(pass.state.LOD, 200);

    ASSERT_EQ(sub.passes[1]->kind, kParserPassUse);
    EXPECT_EQ(static_cast<const ParserUsePass*>(sub.passes[1])->passName, "Other/BASE");
    ASSERT_EQ(sub.passes[2]->kind, kParserPassGrab);
    const ParserGrabPass& grab = *static_cast<const ParserGrabPass*>(sub.passes[2]);
    EXPECT_EQ(grab.name, "GRAB");
    EXPECT_EQ(grab.textureName, "_Grabbed");
    EXPECT_EQ(grab.tags.size(), 1u);
}

TEST(ShaderGrammar, RenderStateCommands)
{
    struct Case
    {
        const char* body;
        ParserValue ParserPassState::*field;
        float value;
        const char* property; // null for a literal
    };
    const Case cases[] = {
        {"ZTest On", &ParserPassState::zTest, 4, nullptr},
        {"ZTest Off", &ParserPassState::zTest, 0, nullptr},
        {"ZTest Greater", &ParserPassState::zTest, 5, nullptr},
        {"ZTest [_ZMode]", &ParserPassState::zTest, 0, "_ZMode"},
        {"Cull Off", &ParserPassState::cull, 0, nullptr},
        {"Cull Front", &ParserPassState::cull, 1, nullptr},
        {"ColorMask Off", &ParserPassState::colorMask, 0, nullptr},
        {"ColorMask RGB", &ParserPassState::colorMask, 14, nullptr},
        {"ZWrite Off", &ParserPassState::zWrite, 0, nullptr},
        {"AlphaTest Greater 0.5", &ParserPassState::alphaTestRef, 0.5f, nullptr},
        {"AlphaTest Greater [_Cutoff]", &ParserPassState::alphaTestFunc, 5, nullptr},
        {"Offset 1, [_Units]", &ParserPassState::offsetUnits, 0, "_Units"},
        {"BlendOp RevSub", &ParserPassState::blendOpAlpha, 2, nullptr},
        {"BlendOp Add, Max", &ParserPassState::blendOpAlpha, 4, nullptr},
        {"Blend SrcAlpha OneMinusSrcAlpha", &ParserPassState::blendSrcAlpha, 5, nullptr},
        {"Blend SrcAlpha OneMinusSrcAlpha", &ParserPassState::blendDstRGB, 10, nullptr},
        {"Blend [_Src] [_Dst]", &ParserPassState::blendSrcAlpha, 0, "_Src"},
        {"Blend [_Src] [_Dst]", &ParserPassState::blendDstRGB, 0, "_Dst"},
        {"Blend One One, Zero SrcColor", &ParserPassState::blendDstAlpha, 3, nullptr},
        {"Blend SrcAlpha One Blend Off", &ParserPassState::blendSrcRGB, 1, nullptr},
        {"Blend SrcAlpha One Blend Off", &ParserPassState::blendDstAlpha, 0, nullptr},
        {"Material { Shininess 0.7 }", &ParserPassState::shininess, 0.7f, nullptr},
        {"Fog { Density 0.25 }", &ParserPassState::fogDensity, 0.25f, nullptr},
        {"Fog { Range 1, 9 }", &ParserPassState::fogEnd, 9, nullptr},
        {"Stencil { Ref 3 ReadMask [_Mask] }", &ParserPassState::stencilReadMask, 0, "_Mask"},
        {"Stencil { Ref 3 }", &ParserPassState::stencilRef, 3, nullptr},
    };
    for (const Case& c : cases)
    {
        ShaderDiagnostics errors;
        Tree tree = Parse(OnePass(c.body), errors);
        ASSERT_TRUE(tree) << c.body;
        ExpectValue(FirstPass(tree).state.*c.field, c.value, c.property != nullptr ? Id(c.property) : -1, c.body);
    }

    ShaderDiagnostics errors;
    Tree tree = Parse(OnePass("Stencil { Comp Equal PassFront Replace ZFailBack [_Z] } Lighting On"
                              " SeparateSpecular On ColorMaterial AmbientAndDiffuse GpuProgramID 7 LOD 100000000000000000000000000000"
                              " Fog { Mode Off Color [_FogTint] } Color (0.5, 0.25, 1)"
                              " Material { Diffuse (1,0,0,1) }",
                              "Material { Ambient (0,1,0,1) }"),
                      errors);
    ASSERT_TRUE(tree);
    const ParserPassState& s = FirstPass(tree).state;
    ExpectValue(s.stencilOp[0][kParserStencilComp], 3, -1, "comp");
    ExpectValue(s.stencilOp[1][kParserStencilPass], 2, -1, "passFront");
    ExpectValue(s.stencilOp[2][kParserStencilZFail], 0, Id("_Z"), "zFailBack");
    ExpectValue(s.stencilOp[0][kParserStencilPass], 0, -1, "pass keeps its default");
    EXPECT_EQ(s.lighting, 1);
    EXPECT_EQ(s.separateSpecular, 1);
    EXPECT_EQ(s.colorMaterial, 2);
    EXPECT_EQ(s.gpuProgramId, 7);
    EXPECT_EQ(s.LOD, 2147483647); // saturated, not undefined
    EXPECT_EQ(s.fogMode, 0);
    EXPECT_EQ(s.fogColor.colorPropertyId, Id("_FogTint"));
    ExpectValue(s.color.b, 1, -1, "color.b");
    ExpectValue(s.color.a, 1, -1, "color.a");
    ExpectValue(s.diffuse.r, 1, -1, "diffuse.r");
    // The material block before the pass set ambient; the pass's block changed only diffuse.
    ExpectValue(s.ambient.g, 1, -1, "ambient.g");
    ExpectValue(s.specular.r, 0, -1, "specular.r");
}

TEST(ShaderGrammar, TextureStagesAndCombinerWords)
{
    struct Case
    {
        const char* stage;
        uint32_t color;
        uint32_t alpha;
    };
    const Case cases[] = {
        {"SetTexture [_MainTex]", 0x01010000u, 0x01050004u},
        {"SetTexture [_MainTex] { }", 0x01010000u, 0x01050004u},
        {"SetTexture [_MainTex] { combine texture * primary double }", 0x02010103u, 0x02010103u},
        {"SetTexture [_MainTex] { combine previous + texture, texture }", 0x01000201u, 0x01050004u},
        {"SetTexture [_MainTex] { combine texture lerp(texture) previous }", 0x01018100u, 0x01018100u},
        {"SetTexture [_MainTex] { combine one - texture alpha quad }", 0x040D0000u, 0x040D0000u},
        {"SetTexture [_MainTex] { combine texture + - previous }", 0x01010300u, 0x01010300u},
        {"SetTexture [_MainTex] { combine texture * primary + constant }", 0x0101A302u, 0x0101A302u},
        {"SetTexture [_MainTex] { combine texture * primary + - constant }", 0x0101C302u, 0x0101C302u},
        {"SetTexture [_MainTex] { combine texture * primary - constant }", 0x0101E302u, 0x0101E302u},
        {"SetTexture [_MainTex] { combine texture dot3 previous }", 0x01010600u, 0x01010600u},
    };
    for (const Case& c : cases)
    {
        ShaderDiagnostics errors;
        Tree tree = Parse(OnePass(c.stage), errors);
        ASSERT_TRUE(tree) << c.stage;
        ASSERT_EQ(FirstPass(tree).textureStages.size(), 1u) << c.stage;
        const ParserTextureStage& stage = FirstPass(tree).textureStages[0];
        EXPECT_EQ(stage.colorCombiner, c.color) << c.stage;
        EXPECT_EQ(stage.alphaCombiner, c.alpha) << c.stage;
        EXPECT_EQ(stage.textureId, Id("_MainTex")) << c.stage;
    }

    ShaderDiagnostics errors;
    Tree tree = Parse(OnePass("SetTexture [_A] { ConstantColor [_Tint] Matrix [_M] } SetTexture [_B]"), errors);
    ASSERT_TRUE(tree);
    ASSERT_EQ(FirstPass(tree).textureStages.size(), 2u);
    const ParserTextureStage& stage = FirstPass(tree).textureStages[0];
    EXPECT_EQ(stage.hasConstantColor, 1);
    EXPECT_EQ(stage.constantColorId, Id("_Tint"));
    EXPECT_EQ(stage.matrixId, Id("_M"));
    EXPECT_EQ(FirstPass(tree).textureStages[1].textureId, Id("_B"));
}

TEST(ShaderGrammar, OrderAndStickyModes)
{
    struct Case
    {
        const char* body;
        bool accepted;
    };
    const Case cases[] = {
        {"ZWrite Off SetTexture [_A]", true},
        {"SetTexture [_A] ZWrite Off", false},
        // Still in compare mode after a bracketed ZTest: SetTexture is read as an identifier.
        {"ZTest [_Z] SetTexture [_A]", false},
        {"ZTest [_Z] Blend Off SetTexture [_A]", true},
        {"ColorMask [_M] Cull Back", true},
    };
    for (const Case& c : cases)
    {
        ShaderDiagnostics errors;
        EXPECT_EQ(bool(Parse(OnePass(c.body), errors)), c.accepted) << c.body;
    }
}

TEST(ShaderGrammar, Properties)
{
    ShaderDiagnostics errors;
    Tree tree = Parse("Shader \"P\" { Properties {"
                      " [hideininspector] [Toggle] _Tint (\"Tint\", Color) = (1, 0.5, 0, 1)"
                      " _Vec (\"Vec\", Float) = (1, 0, 0, 1)"
                      " _Scalar (\"Scalar\", Int) = 2"
                      " _Range (\"Range\", Range (0, 10)) = 3"
                      " _Dir (\"Dir\", Vector) = (1, 2, 3)"
                      " _Main (\"Main\", 2D) = \"white\" { TexGen SphereMap Matrix [_Mat] }"
                      " _Cube (\"Cube\", Cube) = \"\" { }"
                      " [PerRendererData] _Plain (\"Plain\", Float) = 1"
                      " } }",
                      errors);
    ASSERT_TRUE(tree);
    const ParserPropertyList& p = tree->properties;
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[0].type, kParserPropertyColor);
    EXPECT_EQ(p[0].flags, kParserPropertyHideInInspector);
    ASSERT_EQ(p[0].attributes.size(), 1u);
    EXPECT_EQ(p[0].attributes[0], "Toggle");
    EXPECT_FLOAT_EQ(p[0].value[1], 0.5f);
    EXPECT_EQ(p[1].type, kParserPropertyVector);
    EXPECT_EQ(p[2].type, kParserPropertyFloat);
    EXPECT_FLOAT_EQ(p[2].value[0], 2);
    EXPECT_EQ(p[3].type, kParserPropertyRange);
    EXPECT_FLOAT_EQ(p[3].value[0], 3);
    EXPECT_FLOAT_EQ(p[3].value[1], 0);
    EXPECT_FLOAT_EQ(p[3].value[2], 10);
    EXPECT_FLOAT_EQ(p[4].value[3], 1);
    EXPECT_EQ(p[5].type, kParserPropertyTexture);
    EXPECT_EQ(p[5].texture.defaultTextureName, "white");
    EXPECT_EQ(p[5].texture.dimension, 2);
    EXPECT_EQ(p[5].texture.texGenMode, 1);
    EXPECT_EQ(p[5].texture.matrixName, "_Mat");
    EXPECT_EQ(p[6].texture.dimension, 4);
    EXPECT_EQ(p[7].flags, kParserPropertyPerRendererData);

    // Without an option block a texture property leaves stage mode: Color is no longer a word.
    const struct
    {
        const char* next;
        bool accepted;
    } after[] = {{"_C (\"C\", Color) = (1,1,1,1)", false},
                 {"_F (\"F\", Float) = 1", true},
                 {"_R (\"R\", Range(0, 1)) = 1", false}};
    for (const auto& c : after)
    {
        ShaderDiagnostics more;
        const std::string text =
            std::string("Shader \"P\" { Properties { _T (\"T\", 2D) = \"white\" ") + c.next + " } }";
        EXPECT_EQ(bool(Parse(text, more)), c.accepted) << c.next;
    }
}

TEST(ShaderGrammar, ChannelBindings)
{
    ShaderDiagnostics errors;
    Tree tree = Parse(OnePass("BindChannels { Bind \"Vertex\", vertex Bind \"normal\", normal"
                              " Bind \"texcoord\", texcoord0 Bind \"normal\", vertex Bind \"bogus\", ATTR2 }"),
                      errors);
    ASSERT_TRUE(tree);
    const ParsedChannelBinding& b = FirstPass(tree).state.channels;
    EXPECT_EQ(b.source[1], 0);
    EXPECT_EQ(b.source[3], 1);
    EXPECT_EQ(b.source[5], 3);
    EXPECT_EQ(b.source[15], -1); // unknown channel: nothing bound
    EXPECT_EQ(b.sourceMask, 0xBu);
    EXPECT_EQ(b.targetMask, (1u << 1) | (1u << 3) | (1u << 5));
    EXPECT_TRUE(errors.Contains("Invalid channel binding (1 to 1)", false));
    EXPECT_EQ(errors.GetEntries().size(), 1u);
}

TEST(ShaderGrammar, Programs)
{
    const std::string text = OnePass("Program \"vp\" {"
                                      " SubProgram \"gles \" { Keywords { \"FOG_ON\" } Bind \"vertex\" Vertex"
                                      "   Vector 0 [_Color] Matrix 4 [_World] 3 Float 8 [_X]"
                                      "   ConstBuffer \"$Globals\" 64 Vector 16 [_InBuffer] 2 BindCB \"$Globals\" 0"
                                      "   SetBuffer 2 [_Buf] ScalarInt 9 [_I] VectorHalf 10 [_H] 3"
                                      "   SetTexture 0 [_MainTex] 2D 1 SetTexture [_Second] Cube"
                                      "   \"!!GLES\" }"
                                      " SubProgram \"d3d9 \" { \"d3d text\" }"
                                      " SubProgram { \"any\" }"
                                      "}"
                                      " Program \"fp\" { }");
    ShaderDiagnostics errors;
    Tree tree = Parse(text, errors, 8);
    ASSERT_TRUE(tree);
    EXPECT_TRUE(errors.IsEmpty());
    const ParserPass& pass = FirstPass(tree);
    ASSERT_NE(pass.programs[kParserProgramVertex], nullptr);
    ASSERT_NE(pass.programs[kParserProgramFragment], nullptr);
    EXPECT_EQ(pass.programs[kParserProgramFragment]->subPrograms.size(), 0u);
    const auto& subs = pass.programs[kParserProgramVertex]->subPrograms;
    ASSERT_EQ(subs.size(), 2u); // the d3d9 one is for another device
    const ParsedProgramRecord& r = *subs[0];
    EXPECT_EQ(r.programText, "!!GLES");
    EXPECT_EQ(subs[1]->programText, "any");
    ShaderKeywordMask expected = 0;
    EnableKeyword(expected, KeywordRegistry::GetKeywordIndex("FOG_ON"));
    EXPECT_EQ(r.keywordMask, expected);
    EXPECT_EQ(r.channels.source[1], 0);
    ASSERT_EQ(r.valueParams.size(), 2u);
    EXPECT_EQ(r.valueParams[0].name, "_Color");
    EXPECT_EQ(r.valueParams[0].dimension, 4);
    EXPECT_EQ(r.valueParams[1].dimension, 1);
    ASSERT_EQ(r.matrixParams.size(), 1u);
    EXPECT_EQ(r.matrixParams[0].rows, 3);
    ASSERT_EQ(r.constantBuffers.size(), 1u);
    const ParsedConstantBuffer& cb = r.constantBuffers[0];
    EXPECT_EQ(cb.size, 64);
    ASSERT_EQ(cb.valueParams.size(), 3u);
    EXPECT_EQ(cb.valueParams[1].type, 1);
    EXPECT_EQ(cb.valueParams[2].type, 3);
    EXPECT_EQ(cb.valueParams[2].dimension, 3);
    ASSERT_EQ(r.constantBufferBindings.size(), 1u);
    ASSERT_EQ(r.bufferParams.size(), 1u);
    ASSERT_EQ(r.textureParams.size(), 2u);
    EXPECT_EQ(r.textureParams[0].samplerIndex, 1);
    EXPECT_EQ(r.textureParams[1].index, 1);
    EXPECT_EQ(r.textureParams[1].dimension, 4);

    // Device type 11 keeps every sub-program.
    tree = Parse(text, errors, 11);
    ASSERT_TRUE(tree);
    EXPECT_EQ(FirstPass(tree).programs[kParserProgramVertex]->subPrograms.size(), 3u);
}

TEST(ShaderGrammar, ProgramErrorsKeepParsing)
{
    ShaderDiagnostics errors;
    Tree tree = Parse(OnePass("Program \"xp\" { SubProgram { \"a\" } }"
                              " Program \"fp\" { SubProgram { \"first\" } }"
                              " Program \"fp\" { SubProgram { \"second\" } }"),
                      errors);
    ASSERT_TRUE(tree);
    EXPECT_TRUE(errors.Contains("Shader program had errors", false));
    EXPECT_TRUE(errors.Contains("Shader program of type 'fp' already exists", false));
    EXPECT_EQ(FirstPass(tree).programs[kParserProgramFragment]->subPrograms[0]->programText, "second");

    // Programs written outside a pass are dropped when the next pass begins.
    ShaderDiagnostics more;
    tree = Parse(OnePass("", "Program \"vp\" { SubProgram { \"stray\" } }"), more);
    ASSERT_TRUE(tree);
    EXPECT_EQ(FirstPass(tree).programs[kParserProgramVertex], nullptr);
}

TEST(ShaderGrammar, SubProgramDeviceFilter)
{
    struct Case
    {
        int deviceType;
        const char* name;
        int skip;
    };
    const Case cases[] = {
        {8, "gles ", 0},   {8, "d3d9 ", 1},   {8, "glesdesktop ", 1}, {8, nullptr, 0},
        {11, "d3d9 ", 0},  {16, "d3d9 ", 0},  {10, "glesdesktop ", 0}, {1, "d3d9 ", 0},
        {10, "gles ", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSubProgramForOtherDevice(c.deviceType, c.name), c.skip) << c.deviceType << " " << c.name;
}
