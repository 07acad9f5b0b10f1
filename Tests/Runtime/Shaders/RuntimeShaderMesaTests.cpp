// Shader texts from text to pixels on the OpenGL ES 2.0 device: parsed, built, checked, selected, their pass
// applied with a material's sheet, and a quad drawn and read back.
#include <string>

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
#include "Tests/Runtime/GfxDevice/GLES20/GLES20TestDevice.h"

using namespace Vitrail;

namespace
{
class RuntimeShaderMesaTest : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        if (m_Device == nullptr)
            return;
        SetGfxDevice(m_Device.get());
        InitializeShaderSystem();
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
            SetGfxDevice(nullptr);
        GLES20DeviceTest::TearDown();
    }

    // Parses and builds a text for this device; the tree is destroyed here, the runtime shader selected.
    RuntimeShader* Build(const std::string& text, ShaderDiagnostics& errors)
    {
        ParserShader* tree = nullptr;
        RuntimeShader* shader =
            ParseShader(text.data(), text.size(), ShaderLookupContext(), tree, &errors, kGfxRendererOpenGLES20);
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
    "\" } }\n"
    "      Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } }\n"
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
} // namespace

TEST_F(RuntimeShaderMesaTest, ProgramPassDrawsWithTheMaterialsColour)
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

TEST_F(RuntimeShaderMesaTest, FixedFunctionPassDrawsWithTheMaterialsColour)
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

TEST_F(RuntimeShaderMesaTest, TextureStageCombinesTheMaterialsConstantColour)
{
    ShaderDiagnostics errors;
    RuntimeShader* shader = Build(kStageShader, errors);
    ASSERT_NE(shader, nullptr) << (errors.IsEmpty() ? "" : errors.GetEntries().begin()->message);

    ClearTo(0, 0, 0, 1);
    DrawWith(*shader, "_StageColor", 1, 1, 0, 1);
    EXPECT_EQ(Pixel(16, 16), 0xFFFF00FFu);
    ORVEL_DELETE(shader, kMemShader);
}
