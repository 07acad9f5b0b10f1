#pragma once
// The pre-pass Mesa fixture: the lit forward fixture with the lighting, shadow-collection, camera-depth and copy
// shaders under their names, rows of grey levels on either path, shadow settings, and transparent probe squares
// whose shader shows, after the pre-pass, what a screen-space expression reads.
#include <cmath>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Rendering/Blit.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/LightPrePass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Tests/Runtime/Meshes/LitMeshMesaFixture.h"

namespace meshrenderingtest
{
// A transparent square's shader that writes, at each pixel it covers, the given fragment expression of the screen
// position uv (in the OpenGL ES shading language, and in Metal's for its Metal programs), after the pass's own
// stencil test (the stencil text, empty for none).
inline std::string ScreenProbeShader(const char* stencil, const char* samplerName, const char* expression,
                                     const char* metalExpression)
{
    const std::string sampler = samplerName != nullptr ? std::string("uniform sampler2D ") + samplerName + ";\n" : "";
    const std::string setTexture =
        samplerName != nullptr ? std::string("SetTexture 0 [") + samplerName + "] 2D 0\n" : std::string();
    const std::string metalTexture =
        samplerName != nullptr ? std::string(", texture2d<half> ") + samplerName + " [[texture(0)]], sampler _mtlsmp_" +
                                     samplerName + " [[sampler(0)]]"
                               : std::string();
    return std::string("Shader \"Test/ScreenProbe\" { SubShader { Tags { \"Queue\"=\"Transparent\" } Pass {\n"
                       "ZTest Always Cull Off ZWrite Off\n") +
           stencil +
           "\nProgram \"vp\" { SubProgram \"gles \" { Bind \"vertex\" Vertex\nMatrix 0 [glstate_matrix_mvp]\n"
           "\"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
           "varying highp vec4 screen;\n"
           "void main () { screen = glstate_matrix_mvp * _glesVertex; gl_Position = screen; }\n#endif\n"
           "#ifdef FRAGMENT\n" + sampler + "varying highp vec4 screen;\n"
           "void main () { highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5; gl_FragData[0] = " + expression +
           "; }\n#endif\n\" }\n"
           "SubProgram \"gles3 \" { Bind \"vertex\" Vertex\nMatrix 0 [glstate_matrix_mvp]\n"
           "\"!!GLES3\n#version 300 es\n#define texture2D texture\n#ifdef VERTEX\nin vec4 _glesVertex;\n"
           "uniform highp mat4 glstate_matrix_mvp;\nout highp vec4 screen;\n"
           "void main () { screen = glstate_matrix_mvp * _glesVertex; gl_Position = screen; }\n#endif\n"
           "#ifdef FRAGMENT\n" + sampler + "in highp vec4 screen;\nlayout(location = 0) out mediump vec4 _glesFragData;\n"
           "void main () { highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5; _glesFragData = " + expression +
           "; }\n#endif\n\" }\n"
           "SubProgram \"metal \" { Bind \"vertex\" Vertex\nConstBuffer \"$Globals\" 64\nMatrix 0 [glstate_matrix_mvp]\n"
           "BindCB \"$Globals\" 0\n\"metal_vs\n#include <metal_stdlib>\nusing namespace metal;\n"
           "struct xlatMtlShaderInput {\n  float4 _glesVertex [[attribute(0)]];\n};\n"
           "struct xlatMtlShaderOutput {\n  float4 gl_Position [[position]];\n  float4 screen;\n};\n"
           "struct xlatMtlShaderUniform {\n  float4x4 glstate_matrix_mvp;\n};\n"
           "vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant "
           "xlatMtlShaderUniform& _mtl_u [[buffer(0)]])\n{\n  xlatMtlShaderOutput _mtl_o;\n"
           "  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;\n  _mtl_o.screen = position;\n"
           "  _mtl_o.gl_Position = position;\n  return _mtl_o;\n}\n\" } }\n"
           "Program \"fp\" { SubProgram \"gles \" { " + setTexture + "\"!!GLES\" }\n"
           "SubProgram \"gles3 \" { " + setTexture + "\"!!GLES3\" }\n"
           "SubProgram \"metal \" { ConstBuffer \"$Globals\" 16\nVector 0 [_ProjectionParams]\nBindCB \"$Globals\" 0\n" +
           setTexture +
           "\"metal_fs\n#include <metal_stdlib>\nusing namespace metal;\n"
           "struct xlatMtlShaderInput {\n  float4 screen;\n};\n"
           "struct xlatMtlShaderOutput {\n  half4 _glesFragData_0 [[color(0)]];\n};\n"
           "struct xlatMtlShaderUniform {\n  float4 _ProjectionParams;\n};\n"
           "fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant "
           "xlatMtlShaderUniform& _mtl_u [[buffer(0)]]" + metalTexture + ")\n{\n  xlatMtlShaderOutput _mtl_o;\n"
           "  float2 uv = float2 (_mtl_i.screen.x, _mtl_i.screen.y * _mtl_u._ProjectionParams.x) / _mtl_i.screen.w * 0.5 + 0.5;\n"
           "  _mtl_o._glesFragData_0 = half4 (" + metalExpression + ");\n  return _mtl_o;\n}\n\" } } } } }";
}

class PrePassMesaTest : public LitMeshMesaTest
{
protected:
    void SetUp() override
    {
        LitMeshMesaTest::SetUp();
        if (m_Device == nullptr)
            return;
        // What the player's device start-up derives from the device's capabilities.
        DerivePrePassSupport(GetDeviceCapabilities(), 0);
        ASSERT_TRUE(GetDeviceCapabilities().supportsPrePassLighting);
        // The lighting shader and the copy of the camera's intermediate target to the screen under their names,
        // for these tests only.
        m_PreviousMapper = GetGlobalManager(kScriptMapper);
        m_Mapper = static_cast<ScriptMapper*>(
            Object::CreateObjectByClassID(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Lighting = renderingtest::MaterialWithShader(ReadShaderText(ORVEL_PREPASS_LIGHTING_SHADER).c_str());
        m_Mapper->AddShader(m_Lighting->GetShader(), "Hidden/Internal-PrePassLighting");
        m_Collect = renderingtest::MaterialWithShader(ReadShaderText(ORVEL_PREPASS_COLLECT_SHADOWS_SHADER).c_str());
        m_Mapper->AddShader(m_Collect->GetShader(), "Hidden/Internal-PrePassCollectShadows");
        m_Depth = renderingtest::MaterialWithShader(ReadShaderText(ORVEL_CAMERA_DEPTH_SHADER).c_str());
        m_Mapper->AddShader(m_Depth->GetShader(), "Hidden/Camera-DepthTexture");
        m_Copy = renderingtest::MaterialWithShader(ReadShaderText(ORVEL_BLIT_COPY_SHADER).c_str());
        m_Mapper->AddShader(m_Copy->GetShader(), "Hidden/BlitCopy");
        SetGlobalManager(kScriptMapper, m_Mapper);
    }
    void TearDown() override
    {
        if (m_Mapper != nullptr)
        {
            SetGlobalManager(kScriptMapper, m_PreviousMapper);
            DeleteObjectImmediately(m_Mapper);
            // The blit's copy material, made on first use and kept, goes with this test's copy shader.
            if (Orvel::Material* blit = GetBlitCopyMaterial())
                DeleteObjectImmediately(blit);
            for (Orvel::Material* material : m_Probes)
            {
                Shader* shader = material->GetShader();
                DeleteObjectImmediately(material);
                DeleteObjectImmediately(shader);
            }
            for (Orvel::Material* material : {m_Lighting, m_Collect, m_Depth, m_Copy})
            {
                Shader* shader = material->GetShader();
                DeleteObjectImmediately(material);
                DeleteObjectImmediately(shader);
            }
            GetTempRenderTexturePool().DestroyAll();
        }
        LitMeshMesaTest::TearDown();
    }
    // The centre row's grey levels on the path given.
    std::vector<float> RowOnPath(int path)
    {
        m_Camera->SetRenderingPath(path);
        EXPECT_EQ(Camera::GetRenderingPath(m_Camera), path);
        RenderAndCountDraws();
        std::vector<float> row;
        for (int x = 2; x < kMeshMesaSize; x += 4)
            row.push_back(GreyAt(x, kMeshMesaSize / 2));
        return row;
    }
    // "Diffuse" without its pre-pass passes, with the fixture material's texture.
    Orvel::Material* ForwardOnlyDiffuse()
    {
        const std::string text = ReadShaderText(ORVEL_DIFFUSE_SHADER);
        const size_t prePass = text.find("        // Pre-pass lighting.");
        const size_t vertexLit = text.find("    SubShader {", prePass);
        if (prePass == std::string::npos || vertexLit == std::string::npos)
            return nullptr;
        // The pre-pass passes end where the vertex-lit subshader begins, after the first subshader's closing brace.
        const size_t end = text.rfind("    }\n", vertexLit);
        const std::string forwardOnly = text.substr(0, prePass) + text.substr(end);
        Orvel::Material* material = renderingtest::MaterialWithShader(forwardOnly.c_str());
        const int mainTex = Vitrail::FastPropertyName("_MainTex").index;
        material->SetTexture(mainTex, static_cast<Texture*>(m_Material->GetTexture(mainTex)));
        return material;
    }
    // A small square hangs 2 before the plane (of the material given, else the fixture's) and a hard-shadowed sun
    // shines past it at 45 degrees; the pre-pass row must equal the forward row.
    void ExpectTheSunsShadowAsForward(Orvel::Material* planeMaterial)
    {
        EnableShadows();
        MeshRenderer* plane = PlacePlane(20.0f);
        if (planeMaterial != nullptr)
            plane->SetMaterial(planeMaterial, 0);
        PlaceSquare("Caster", 0.5f, Vector3f(-1.0f, 0, 8.0f));
        Light* sun = Sun("Sun", 45.0f, 0.3f);
        sun->GetShadowsForWrite().m_Type = kShadowHard;
        sun->GetShadowsForWrite().m_Resolution = 3;
        const auto compare = [this](const char* what) { return PrePassRowAsForward(what); };
        // The shadow covers plane x in [0.5, 1.5]; the plane is lit right of it.
        const int shadowed = int(std::floor(32.0f + 1.0f * 32.0f / kLitHalfView));
        const float lit = (0.2f + 2.0f * 0.3f * kLitCos45) * 255.0f;
        const std::vector<float> hard = compare("hard");
        EXPECT_NEAR(hard[shadowed], 0.2f * 255.0f, 3.0f);
        EXPECT_NEAR(hard[56], lit, 3.0f);
        sun->GetShadowsForWrite().m_Strength = 0.5f;
        const std::vector<float> half = compare("half strength");
        EXPECT_NEAR(half[shadowed], 0.2f * 255.0f + 0.5f * (lit - 0.2f * 255.0f), 3.0f);
        EXPECT_EQ(GetTempRenderTexturePool().GetLentCount(), 0u);
    }
    // The pre-pass row must equal the forward row, away from edges (a column at an edge of the forward row may fall
    // either side of it).
    std::vector<float> PrePassRowAsForward(const char* what)
    {
        const std::vector<float> forward = FullRowOnPath(1);
        const std::vector<float> prePass = FullRowOnPath(2);
        for (int x = 1; x + 1 < kMeshMesaSize; ++x)
            if (std::fabs(forward[x - 1] - forward[x + 1]) < 6.0f)
                EXPECT_NEAR(prePass[x], forward[x], 3.0f) << what << ", column " << x;
        return prePass;
    }
    void EnableShadows()
    {
        for (QualitySetting& level : m_Quality->GetLevels())
        {
            level.shadows = 1;
            level.shadowDistance = 40.0f;
        }
    }
    // A hard shadow of a good resolution.
    static void CastHardShadows(Light& light)
    {
        light.GetShadowsForWrite().m_Type = kShadowHard;
        light.GetShadowsForWrite().m_Resolution = 3;
    }
    // The pixel column of a plane point's x.
    static int ColumnOf(float x) { return int(std::floor(32.0f + x * 32.0f / kLitHalfView)); }
    // Every grey level of the centre row on the path given.
    std::vector<float> FullRowOnPath(int path)
    {
        m_Camera->SetRenderingPath(path);
        RenderAndCountDraws();
        std::vector<float> row;
        for (int x = 0; x < kMeshMesaSize; ++x)
            row.push_back(GreyAt(x, kMeshMesaSize / 2));
        return row;
    }

    // A square of the probe shader over the whole view, before the plane.
    Orvel::Material* PlaceProbe(const std::string& shaderText)
    {
        Orvel::Material* probe = renderingtest::MaterialWithShader(shaderText.c_str());
        EXPECT_NE(probe, nullptr);
        MeshRenderer* square = PlaceSquare("Probe", kLitHalfView, Vector3f(0, 0, 5.0f));
        square->SetMaterial(probe, 0);
        m_Probes.push_back(probe);
        return probe;
    }
    void RGBAAt(int x, int y, uint8_t rgba[4]) { EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba)); }

    Object* m_PreviousMapper = nullptr;
    std::vector<Orvel::Material*> m_Probes;
    ScriptMapper* m_Mapper = nullptr;
    Orvel::Material* m_Lighting = nullptr;
    Orvel::Material* m_Collect = nullptr;
    Orvel::Material* m_Depth = nullptr;

    Orvel::Material* m_Copy = nullptr;
};
} // namespace meshrenderingtest
