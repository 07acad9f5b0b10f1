// Shader texts from text to pixels on both OpenGL ES devices: parsed, built, checked, selected, their pass
// applied with a material's sheet, and a quad drawn and read back.
#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/ParseShaderEntry.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"

using namespace Vitrail;

namespace
{
class RuntimeShaderMesaTest : public GLESDeviceTest
{
protected:
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        if (m_Device == nullptr)
            return;
        SetGfxDevice(m_Device.get());
        InitializeShaderSystem();
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
            SetGfxDevice(nullptr);
        GLESDeviceTest::TearDown();
    }

    // Parses and builds a text for this device; the tree is destroyed here, the runtime shader selected.
    RuntimeShader* Build(const std::string& text, ShaderDiagnostics& errors)
    {
        ParserShader* tree = nullptr;
        RuntimeShader* shader =
            ParseShader(text.data(), text.size(), ShaderLookupContext(), tree, &errors, Device().GetRenderer());
        if (tree != nullptr)
            DestroyParsedShader(tree);
        if (shader != nullptr)
            shader->SelectSubShaders();
        return shader;
    }

    // Applies the active subshader's first pass with a sheet whose colour property is set, then draws a quad.
    void DrawWith(RuntimeShader& shader, const char* colorName, float r, float g, float b, float a)
    {
        PropertySheet* sheet = shader.CreatePropertySheet();
        sheet->SetVectorComponents(FastPropertyName(colorName).index, r, g, b, a);
        Pass* pass = shader.GetActiveSubShader().GetPass(0);
        ASSERT_NE(pass->ApplyPass(0, sheet, nullptr), nullptr);
        FullQuad();
        sheet->Release(kMemShader);
    }
};

const char* const kProgramShader =
    "Shader \"Test/Mesa Program\" {\n"
    "  Properties { _Tint (\"Tint\", Color) = (1, 0, 0, 1) }\n"
    "  SubShader {\n"
    "    Tags { \"Queue\" = \"Transparent+1\" }\n"
    "    Pass {\n"
    "      ZTest Always ZWrite Off Cull Off\n"
    "      Program \"vp\" { SubProgram \"gles \" {\n"
    "\"!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute highp vec4 _glesVertex;\n"
    "uniform highp mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform lowp vec4 _Tint;\n"
    "void main() { gl_FragColor = _Tint; }\n"
    "#endif\n"
    "\" }\n"
    "      SubProgram \"gles3 \" {\n"
    "\"!!GLES3\n"
    "#version 300 es\n"
    "#ifdef VERTEX\n"
    "in highp vec4 _glesVertex;\n"
    "uniform highp mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform lowp vec4 _Tint;\n"
    "layout(location = 0) out mediump vec4 _glesFragData;\n"
    "void main() { _glesFragData = _Tint; }\n"
    "#endif\n"
    "\" } }\n"
    "      Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } SubProgram \"gles3 \" { \"!!GLES3\" } }\n"
    "    }\n"
    "  }\n"
    "}\n";

// The same pass with the OpenGL ES 3.0 program reading its matrix from a declared uniform block.
const char* const kBlockShader =
    "Shader \"Test/Mesa Block\" {\n"
    "  Properties { _Tint (\"Tint\", Color) = (1, 0, 0, 1) }\n"
    "  SubShader {\n"
    "    Pass {\n"
    "      ZTest Always ZWrite Off Cull Off\n"
    "      Program \"vp\" { SubProgram \"gles \" {\n"
    "\"!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute highp vec4 _glesVertex;\n"
    "uniform highp mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform lowp vec4 _Tint;\n"
    "void main() { gl_FragColor = _Tint; }\n"
    "#endif\n"
    "\" }\n"
    "      SubProgram \"gles3 \" {\n"
    "        ConstBuffer \"PerDraw\" 64 Matrix 0 [glstate_matrix_mvp] BindCB \"PerDraw\" 0\n"
    "\"!!GLES3\n"
    "#version 300 es\n"
    "#ifdef VERTEX\n"
    "in highp vec4 _glesVertex;\n"
    "layout(std140) uniform PerDraw { highp mat4 glstate_matrix_mvp; };\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform lowp vec4 _Tint;\n"
    "layout(location = 0) out mediump vec4 _glesFragData;\n"
    "void main() { _glesFragData = _Tint; }\n"
    "#endif\n"
    "\" } }\n"
    "      Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } SubProgram \"gles3 \" { \"!!GLES3\" } }\n"
    "    }\n"
    "  }\n"
    "}\n";

const char* const kFixedFunctionShader =
    "Shader \"Test/Mesa Fixed\" {\n"
    "  Properties { _Color (\"Main Color\", Color) = (1, 1, 1, 1) }\n"
    "  SubShader {\n"
    "    Pass { ZTest Always ZWrite Off Cull Off Color [_Color] }\n"
    "  }\n"
    "}\n";

// The constant colour reaches the pixels through a texture stage's combiner.
const char* const kStageShader =
    "Shader \"Test/Mesa Stage\" {\n"
    "  Properties { _StageColor (\"Stage Color\", Color) = (1, 1, 1, 1) _MainTex (\"Base\", 2D) = \"white\" {} }\n"
    "  SubShader {\n"
    "    Pass { ZTest Always ZWrite Off Cull Off\n"
    "      SetTexture [_MainTex] { constantColor [_StageColor] combine constant }\n"
    "    }\n"
    "  }\n"
    "}\n";

// A pass whose program block declares register locations beside its GLSL text, as text written for another
// kind of program does: the matrix at 0 and the tint at 4. Both program versions are made from one vertex and
// one fragment part.
std::string DeclaredLocationsShader(const char* name, const std::string& vertexUniforms, const char* position,
                                    const std::string& fragmentUniforms, const char* color)
{
    const std::string declared = "        Matrix 0 [glstate_matrix_mvp] Vector 4 [_DeclTint]\n";
    return std::string("Shader \"") + name + "\" {\n  SubShader {\n    Pass {\n      ZTest Always ZWrite Off Cull Off\n" +
           "      Program \"vp\" { SubProgram \"gles \" {\n" + declared + "\"!!GLES\n#ifdef VERTEX\n" +
           "attribute highp vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n" + vertexUniforms +
           "void main() { gl_Position = " + position + "; }\n#endif\n#ifdef FRAGMENT\n" + fragmentUniforms +
           "void main() { gl_FragColor = " + color + "; }\n#endif\n\" }\n" +
           "      SubProgram \"gles3 \" {\n" + declared + "\"!!GLES3\n#version 300 es\n#ifdef VERTEX\n" +
           "in highp vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n" + vertexUniforms +
           "void main() { gl_Position = " + position + "; }\n#endif\n#ifdef FRAGMENT\n" + fragmentUniforms +
           "layout(location = 0) out mediump vec4 _glesFragData;\n" + "void main() { _glesFragData = " + color +
           "; }\n#endif\n\" } }\n" +
           "      Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } SubProgram \"gles3 \" { \"!!GLES3\" } }\n" +
           "    }\n  }\n}\n";
}

struct DeclaredValue
{
    const char* name;
    float value[4];
};
} // namespace

INSTANTIATE_GLES_DEVICE_TESTS(RuntimeShaderMesaTest);

TEST_P(RuntimeShaderMesaTest, ProgramPassDrawsWithTheMaterialsColour)
{
    ShaderDiagnostics errors;
    RuntimeShader* shader = Build(kProgramShader, errors);
    ASSERT_NE(shader, nullptr) << (errors.IsEmpty() ? "" : errors.GetEntries().begin()->message);
    EXPECT_EQ(shader->GetSubShaderCount(), 1);
    EXPECT_EQ(shader->GetRenderQueue(), 3001);
    EXPECT_EQ(shader->GetPathSubShaderIndex(kRenderPathForward), 0); // an ALWAYS pass

    ClearTo(0, 0, 0, 1);
    DrawWith(*shader, "_Tint", 0, 1, 0, 1);
    EXPECT_EQ(Pixel(16, 16), 0x00FF00FFu);
    // Without the material's value the declared default applies.
    PropertySheet* defaults = shader->CreatePropertySheet();
    ASSERT_NE(shader->GetActiveSubShader().GetPass(0)->ApplyPass(0, defaults, nullptr), nullptr);
    FullQuad();
    EXPECT_EQ(Pixel(16, 16), 0xFF0000FFu);
    defaults->Release(kMemShader);
    ORVEL_DELETE(shader, kMemShader);
}

TEST_P(RuntimeShaderMesaTest, MatricesInAUniformBlockPlaceTheQuad)
{
    ShaderDiagnostics errors;
    RuntimeShader* shader = Build(kBlockShader, errors);
    ASSERT_NE(shader, nullptr) << (errors.IsEmpty() ? "" : errors.GetEntries().begin()->message);
    // Half-size world matrix: the quad covers the middle only.
    const float half[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Device().SetWorldMatrix(half);
    ClearTo(0, 0, 0, 1);
    DrawWith(*shader, "_Tint", 1, 1, 0, 1);
    EXPECT_EQ(Pixel(16, 16), 0xFFFF00FFu);
    EXPECT_EQ(Pixel(2, 2), 0x000000FFu);
    ORVEL_DELETE(shader, kMemShader);
}

TEST_P(RuntimeShaderMesaTest, FixedFunctionPassDrawsWithTheMaterialsColour)
{
    ShaderDiagnostics errors;
    RuntimeShader* shader = Build(kFixedFunctionShader, errors);
    ASSERT_NE(shader, nullptr) << (errors.IsEmpty() ? "" : errors.GetEntries().begin()->message);
    EXPECT_EQ(shader->GetRenderQueue(), 2000);

    ClearTo(0, 0, 0, 1);
    DrawWith(*shader, "_Color", 0, 0, 1, 1);
    EXPECT_EQ(Pixel(16, 16), 0x0000FFFFu);
    ORVEL_DELETE(shader, kMemShader);
}

TEST_P(RuntimeShaderMesaTest, TextureStageCombinesTheMaterialsConstantColour)
{
    ShaderDiagnostics errors;
    RuntimeShader* shader = Build(kStageShader, errors);
    ASSERT_NE(shader, nullptr) << (errors.IsEmpty() ? "" : errors.GetEntries().begin()->message);

    ClearTo(0, 0, 0, 1);
    DrawWith(*shader, "_StageColor", 1, 1, 0, 1);
    EXPECT_EQ(Pixel(16, 16), 0xFFFF00FFu);
    ORVEL_DELETE(shader, kMemShader);
}

// The program reports where its uniforms are; the locations declared beside its text are another program's.
// In the narrow program location 4 is nowhere (GL refuses the call), in the wide one it is another uniform
// (whose value the tint would replace): either way every uniform must hold its own value, without a GL error.
// The two programs draw alternately, so a table, value cache or program left from the other draw shows too.
TEST_P(RuntimeShaderMesaTest, DeclaredLocationsGiveWayToThoseTheProgramReports)
{
    // The tint's id comes last, so a stray write of it is the one that lands.
    for (const char* name : {"_DeclScale", "_DeclGain", "_DeclBias", "_DeclLift", "_DeclTint"})
        FastPropertyName registered(name);
    const DeclaredValue values[] = {{"_DeclScale", {1, 1, 1, 1}},
                                    {"_DeclTint", {0, 1, 0, 1}},
                                    {"_DeclGain", {1, 0.5f, 1, 1}},
                                    {"_DeclBias", {0.25f, 0, 0, 0}},
                                    {"_DeclLift", {0, 0, 0.5f, 0}}};
    struct Case
    {
        std::string text;
        int uniformCount;
        uint8_t rgb[3];
        RuntimeShader* shader;
        PropertySheet* sheet;
    };
    Case cases[] = {
        {DeclaredLocationsShader("Test/Declared Narrow", "uniform highp vec4 _DeclScale;\n",
                                 "glstate_matrix_mvp * (_glesVertex * _DeclScale)", "uniform lowp vec4 _DeclTint;\n",
                                 "_DeclTint"),
         2, {0, 255, 0}, nullptr, nullptr},
        {DeclaredLocationsShader("Test/Declared Wide", "uniform highp vec4 _DeclScale;\n",
                                 "glstate_matrix_mvp * (_glesVertex * _DeclScale)",
                                 "uniform lowp vec4 _DeclTint;\nuniform lowp vec4 _DeclGain;\n"
                                 "uniform lowp vec4 _DeclBias;\nuniform lowp vec4 _DeclLift;\n",
                                 "_DeclTint * _DeclGain + _DeclBias + _DeclLift"),
         5, {64, 128, 128}, nullptr, nullptr},
    };
    const GLFunctions& gl = GetGL();
    while (gl.glGetError() != GL_NO_ERROR)
    {
    }
    for (Case& c : cases)
    {
        ShaderDiagnostics errors;
        c.shader = Build(c.text, errors);
        ASSERT_NE(c.shader, nullptr) << (errors.IsEmpty() ? "" : errors.GetEntries().begin()->message);
        c.sheet = c.shader->CreatePropertySheet();
        for (const DeclaredValue& v : values)
            c.sheet->SetVectorComponents(FastPropertyName(v.name).index, v.value[0], v.value[1], v.value[2], v.value[3]);
    }
    for (int draw = 0; draw < 6; ++draw)
    {
        const Case& c = cases[draw % 2];
        SCOPED_TRACE(c.text.substr(0, c.text.find('{')) + " draw " + std::to_string(draw));
        ClearTo(0, 0, 0, 1);
        ASSERT_NE(c.shader->GetActiveSubShader().GetPass(0)->ApplyPass(0, c.sheet, nullptr), nullptr);
        FullQuad();
        EXPECT_EQ(gl.glGetError(), GLenum(GL_NO_ERROR));

        GLint program = 0;
        gl.glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        int found = 0;
        for (const DeclaredValue& v : values)
        {
            const GLint location = gl.glGetUniformLocation(GLuint(program), v.name);
            if (location < 0)
                continue;
            ++found;
            float landed[4] = {};
            gl.glGetUniformfv(GLuint(program), location, landed);
            for (int i = 0; i < 4; ++i)
                EXPECT_FLOAT_EQ(landed[i], v.value[i]) << v.name << " at " << location << ", component " << i;
        }
        EXPECT_EQ(found, c.uniformCount);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_LE(std::abs(int(Channel(16, 16, channel)) - int(c.rgb[channel])), 2) << "channel " << channel;
    }
    for (Case& c : cases)
    {
        c.sheet->Release(kMemShader);
        ORVEL_DELETE(c.shader, kMemShader);
    }
}

namespace
{
// A program pass whose colour is the material's tint times a global value times a texture, and a keyword
// variant that drops the red channel.
std::string ReapplyShader()
{
    const char* const fragment = "uniform lowp vec4 _Tint;\nuniform lowp vec4 _ReapplyGlobal;\n"
                                 "uniform lowp sampler2D _ReapplyTex;\n";
    const char* const color = "_Tint * _ReapplyGlobal * texture2D(_ReapplyTex, vec2(0.5, 0.5))";
    const char* const gles3Color = "_Tint * _ReapplyGlobal * texture(_ReapplyTex, vec2(0.5, 0.5))";
    std::string programs;
    for (const char* keywords : {"", "Keywords { \"REAPPLY_CYAN\" } "})
    {
        const std::string mask = keywords[0] != '\0' ? " * vec4(0.0, 1.0, 1.0, 1.0)" : "";
        programs += std::string("SubProgram \"gles \" { ") + keywords + "\"!!GLES\n#ifdef VERTEX\n" +
                    "attribute highp vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n" +
                    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n#ifdef FRAGMENT\n" +
                    fragment + "void main() { gl_FragColor = " + color + mask + "; }\n#endif\n\" }\n";
        programs += std::string("SubProgram \"gles3 \" { ") + keywords + "\"!!GLES3\n#version 300 es\n" +
                    "#ifdef VERTEX\nin highp vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n" +
                    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n#ifdef FRAGMENT\n" +
                    fragment + "layout(location = 0) out mediump vec4 _glesFragData;\n" +
                    "void main() { _glesFragData = " + gles3Color + mask + "; }\n#endif\n\" }\n";
    }
    return std::string("Shader \"Test/Mesa Reapply\" {\n") +
           "  Properties { _Tint (\"Tint\", Color) = (1, 1, 1, 1) _ReapplyTex (\"Tex\", 2D) = \"white\" {} }\n" +
           "  SubShader { Pass { ZTest Always ZWrite Off Cull Off\n" + "    Program \"vp\" { " + programs + "}\n" +
           "    Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } SubProgram \"gles3 \" { \"!!GLES3\" } }\n" +
           "  } }\n}\n";
}
} // namespace

// A pass applied again after a change of what it reads, or of the device, draws with the change; applied again
// after no change it draws as before.
TEST_P(RuntimeShaderMesaTest, APassAppliedAgainDrawsWhatChangedSince)
{
    ShaderDiagnostics errors;
    RuntimeShader* shader = Build(ReapplyShader(), errors);
    ASSERT_NE(shader, nullptr) << (errors.IsEmpty() ? "" : errors.GetEntries().begin()->message);
    ShaderDiagnostics fixedErrors;
    RuntimeShader* other = Build(kFixedFunctionShader, fixedErrors);
    ASSERT_NE(other, nullptr);
    const int tint = FastPropertyName("_Tint").index, global = FastPropertyName("_ReapplyGlobal").index;
    const int tex = FastPropertyName("_ReapplyTex").index;
    const uint8_t white[4] = {255, 255, 255, 255}, blue[4] = {0, 0, 255, 255};
    const TextureID whiteId = SolidTexture(white), blueId = SolidTexture(blue);
    const int cyanKeyword = KeywordRegistry::GetKeywordIndex("REAPPLY_CYAN");
    const ShaderKeywordMask savedMask = GetGlobalKeywordMask();
    Pass* pass = shader->GetActiveSubShader().GetPass(0);
    Pass* otherPass = other->GetActiveSubShader().GetPass(0);
    PropertySheet* otherSheet = other->CreatePropertySheet();
    otherSheet->SetVectorComponents(FastPropertyName("_Color").index, 0, 1, 0, 1);

    struct Case
    {
        const char* change;
        uint32_t expected;
    };
    const Case cases[] = {
        {"nothing", 0xFFFFFFFFu},         {"material value", 0xFF0000FFu}, {"global value", 0x00FF00FFu},
        {"texture", 0x0000FFFFu},         {"keyword", 0x00FFFFFFu},        {"other pass", 0xFFFFFFFFu},
        {"device reset", 0xFFFFFFFFu},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        const std::string change = c.change;
        PropertySheet* sheet = shader->CreatePropertySheet();
        sheet->SetTextureWithSize(tex, whiteId, 1, 1, 1, 1, 1, 1);
        GetGlobalProperties()->SetVectorComponents(global, 1, 1, 1, 1);
        GetGlobalKeywordMask() = savedMask;
        for (int draw = 0; draw < 3; ++draw)
        {
            // Cleared once: a clear moves the stamp, and each quad covers the pixel, so the later applies
            // meet the device as the previous one left it.
            if (draw == 0)
                ClearTo(0, 0, 0, 1);
            ASSERT_NE(pass->ApplyPass(0, sheet, nullptr), nullptr);
            FullQuad();
            EXPECT_EQ(Pixel(16, 16), draw < 2 ? 0xFFFFFFFFu : c.expected) << "draw " << draw;
            if (draw != 1)
                continue;
            if (change == "material value")
                sheet->SetVectorComponents(tint, 1, 0, 0, 1);
            else if (change == "global value")
                GetGlobalProperties()->SetVectorComponents(global, 0, 1, 0, 1);
            else if (change == "texture")
                sheet->SetTextureWithSize(tex, blueId, 1, 1, 1, 1, 1, 1);
            else if (change == "keyword")
                EnableKeyword(GetGlobalKeywordMask(), cyanKeyword);
            else if (change == "other pass")
            {
                ASSERT_NE(otherPass->ApplyPass(0, otherSheet, nullptr), nullptr);
                FullQuad();
                ASSERT_EQ(Pixel(16, 16), 0x00FF00FFu);
            }
            else if (change == "device reset")
                Device().ResetCachedState();
        }
        sheet->Release(kMemShader);
    }
    GetGlobalKeywordMask() = savedMask;
    otherSheet->Release(kMemShader);
    Device().DeleteTexture(whiteId);
    Device().DeleteTexture(blueId);
    ORVEL_DELETE(other, kMemShader);
    ORVEL_DELETE(shader, kMemShader);
}

namespace
{
// A program pass drawing the vertex colour, which an immediate-mode quad takes from the pass's colour.
std::string VertexColourShader()
{
    const std::string gles = std::string("\"!!GLES\n#ifdef VERTEX\nattribute highp vec4 _glesVertex;\n") +
                             "attribute lowp vec4 _glesColor;\nuniform highp mat4 glstate_matrix_mvp;\n" +
                             "varying lowp vec4 shade;\nvoid main() { gl_Position = glstate_matrix_mvp * " +
                             "_glesVertex; shade = _glesColor; }\n#endif\n#ifdef FRAGMENT\n" +
                             "varying lowp vec4 shade;\nvoid main() { gl_FragColor = shade; }\n#endif\n\"";
    const std::string gles3 =
        std::string("\"!!GLES3\n#version 300 es\n#ifdef VERTEX\nin highp vec4 _glesVertex;\n") +
        "in lowp vec4 _glesColor;\nuniform highp mat4 glstate_matrix_mvp;\nout lowp vec4 shade;\n" +
        "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; shade = _glesColor; }\n#endif\n" +
        "#ifdef FRAGMENT\nin lowp vec4 shade;\nlayout(location = 0) out mediump vec4 _glesFragData;\n" +
        "void main() { _glesFragData = shade; }\n#endif\n\"";
    return std::string("Shader \"Test/Mesa Vertex Colour\" {\n") +
           "  Properties { _Color (\"Main Color\", Color) = (1, 1, 1, 1) }\n" +
           "  SubShader { Pass { ZTest Always ZWrite Off Cull Off Color [_Color]\n" +
           "    Program \"vp\" { SubProgram \"gles \" { " + gles + " } SubProgram \"gles3 \" { " + gles3 +
           " } }\n" +
           "    Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } SubProgram \"gles3 \" { \"!!GLES3\" } }\n" +
           "  } }\n}\n";
}
} // namespace

// Two passes applied in turn: each sends again the colour the other changed, though the device keeps the parts
// neither changed.
TEST_P(RuntimeShaderMesaTest, PassesAppliedInTurnEachSendTheColourTheOtherChanged)
{
    ShaderDiagnostics errors;
    RuntimeShader* shaders[2] = {Build(VertexColourShader(), errors), Build(VertexColourShader(), errors)};
    ASSERT_NE(shaders[0], nullptr) << (errors.IsEmpty() ? "" : errors.GetEntries().begin()->message);
    ASSERT_NE(shaders[1], nullptr);
    const int colorId = FastPropertyName("_Color").index;
    PropertySheet* sheets[2] = {shaders[0]->CreatePropertySheet(), shaders[1]->CreatePropertySheet()};
    sheets[0]->SetVectorComponents(colorId, 1, 0, 0, 1);
    sheets[1]->SetVectorComponents(colorId, 0, 1, 0, 1);
    const uint32_t expected[2] = {0xFF0000FFu, 0x00FF00FFu};
    ClearTo(0, 0, 0, 1); // once: a clear moves every part
    for (int draw = 0; draw < 6; ++draw)
    {
        const int which = draw & 1;
        ASSERT_NE(shaders[which]->GetActiveSubShader().GetPass(0)->ApplyPass(0, sheets[which], nullptr), nullptr);
        FullQuad();
        EXPECT_EQ(Pixel(16, 16), expected[which]) << "draw " << draw;
    }
    for (int i = 0; i < 2; ++i)
    {
        sheets[i]->Release(kMemShader);
        ORVEL_DELETE(shaders[i], kMemShader);
    }
}

// A pass's fields edited between two applies with nothing else changed: the device's stamp is still the one the
// first apply left, so only the fields' version tells the second apply that the colour it sent is stale.
TEST_P(RuntimeShaderMesaTest, APassEditedBetweenAppliesSendsItsNewColour)
{
    const int colorId = FastPropertyName("_Color").index, blueId = FastPropertyName("_EditedBlue").index;
    struct Case
    {
        const char* what;
        StateColor color;
        uint32_t expected;
    };
    const Case cases[] = {
        {"literal", {{0, -1}, {1, -1}, {0, -1}, {1, -1}, -1}, 0x00FF00FFu},
        {"another property", {{0, -1}, {0, -1}, {0, -1}, {1, -1}, blueId}, 0x0000FFFFu},
    };
    for (const Case& c : cases)
    {
        ShaderDiagnostics errors;
        RuntimeShader* shader = Build(VertexColourShader(), errors);
        ASSERT_NE(shader, nullptr) << (errors.IsEmpty() ? "" : errors.GetEntries().begin()->message);
        PropertySheet* sheet = shader->CreatePropertySheet();
        sheet->SetVectorComponents(colorId, 1, 0, 0, 1);
        sheet->SetVectorComponents(blueId, 0, 0, 1, 1);
        Pass* pass = shader->GetActiveSubShader().GetPass(0);
        ClearTo(0, 0, 0, 1);
        ASSERT_NE(pass->ApplyPass(0, sheet, nullptr), nullptr);
        FullQuad();
        EXPECT_EQ(Pixel(16, 16), 0xFF0000FFu) << c.what;
        pass->GetState().EditFixedFields([&](PassFixedFields& fields) { fields.color = c.color; });
        ASSERT_NE(pass->ApplyPass(0, sheet, nullptr), nullptr);
        FullQuad();
        EXPECT_EQ(Pixel(16, 16), c.expected) << c.what;
        sheet->Release(kMemShader);
        ORVEL_DELETE(shader, kMemShader);
    }
}

namespace
{
// A fixed-function pass of one texture stage on _MainTex.
std::string OneStageShader(const char* stage)
{
    return std::string("Shader \"Test/Mesa One Stage\" {\n") +
           "  Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n" +
           "  SubShader { Pass { ZTest Always ZWrite Off Cull Off SetTexture [_MainTex] { " + stage + " } } }\n}\n";
}
} // namespace

// A fixed-function pass binds its texture when it is applied: a texture remade under the same id (deleted, then
// uploaded again) is bound again by the next apply.
TEST_P(RuntimeShaderMesaTest, AFixedFunctionPassAppliedAgainBindsATextureRemadeUnderItsId)
{
    ShaderDiagnostics errors;
    RuntimeShader* shader = Build(OneStageShader("combine texture"), errors);
    ASSERT_NE(shader, nullptr) << (errors.IsEmpty() ? "" : errors.GetEntries().begin()->message);
    const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
    const TextureID id = SolidTexture(red);
    PropertySheet* sheet = shader->CreatePropertySheet();
    sheet->SetTextureWithSize(FastPropertyName("_MainTex").index, id, 1, 1, 1, 1, 1, 1);
    Pass* pass = shader->GetActiveSubShader().GetPass(0);

    ClearTo(0, 0, 0, 1);
    ASSERT_NE(pass->ApplyPass(0, sheet, nullptr), nullptr);
    FullQuad();
    EXPECT_EQ(Pixel(16, 16), 0xFF0000FFu);

    Device().DeleteTexture(id);
    Device().UploadTexture2D(id, 2, green, 4, 1, 1, 4, 1, 0, 0, 0, 0);
    Device().SetSamplerParams(id, 2, 0, 1, 1, false, 0);
    // No clear between (a clear moves the device's stamp): the quad covers the pixel either way.
    ASSERT_NE(pass->ApplyPass(0, sheet, nullptr), nullptr);
    FullQuad();
    EXPECT_EQ(Pixel(16, 16), 0x00FF00FFu);

    sheet->Release(kMemShader);
    Device().DeleteTexture(id);
    ORVEL_DELETE(shader, kMemShader);
}

// A texture stage reading a built-in colour (a light's) follows the device's value from one apply to the next:
// no sheet changes when it does.
TEST_P(RuntimeShaderMesaTest, AStageReadingABuiltInColourFollowsItAtEveryApply)
{
    ShaderDiagnostics errors;
    RuntimeShader* shader = Build(OneStageShader("constantColor [_LightColor0] combine constant"), errors);
    ASSERT_NE(shader, nullptr) << (errors.IsEmpty() ? "" : errors.GetEntries().begin()->message);
    const FastPropertyName light("_LightColor0");
    ASSERT_TRUE(light.IsBuiltinVector());
    const int index = int(uint32_t(light.index) & 0x3FFFFFFFu);
    PropertySheet* sheet = shader->CreatePropertySheet();
    Pass* pass = shader->GetActiveSubShader().GetPass(0);
    const float colours[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    const uint32_t expected[3] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu};
    // Cleared once: a clear moves the device's stamp, and each quad covers the pixel.
    ClearTo(0, 0, 0, 1);
    for (int i = 0; i < 3; ++i)
    {
        std::memcpy(Device().GetBuiltinValues().vectors[index], colours[i], sizeof(colours[i]));
        ASSERT_NE(pass->ApplyPass(0, sheet, nullptr), nullptr);
        FullQuad();
        EXPECT_EQ(Pixel(16, 16), expected[i]) << "apply " << i;
    }
    sheet->Release(kMemShader);
    ORVEL_DELETE(shader, kMemShader);
}
