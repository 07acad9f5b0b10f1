// Pre-pass lighting on both OpenGL ES devices on Mesa: a "Diffuse" plane under point lights looks as it does in the
// forward loop (the light buffer's formula against the forward add passes'), a light whose range ends before the
// plane leaves it at the ambient level, and an object whose shader has no pre-pass still draws, forward.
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

using namespace meshrenderingtest;

namespace
{
// A transparent square's shader that writes, at each pixel it covers, the given fragment expression of the screen
// position uv, after the pass's own stencil test (the stencil text, empty for none).
std::string ScreenProbeShader(const char* stencil, const char* samplerName, const char* expression)
{
    const std::string sampler = samplerName != nullptr ? std::string("uniform sampler2D ") + samplerName + ";\n" : "";
    const std::string setTexture =
        samplerName != nullptr ? std::string("SetTexture 0 [") + samplerName + "] 2D 0\n" : std::string();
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
           "; }\n#endif\n\" } }\n"
           "Program \"fp\" { SubProgram \"gles \" { " + setTexture + "\"!!GLES\" }\n"
           "SubProgram \"gles3 \" { " + setTexture + "\"!!GLES3\" } } } } }";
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
} // namespace

TEST_P(PrePassMesaTest, APlaneUnderPointLightsLooksAsItDoesForward)
{
    PlacePlane(kLitHalfView * 1.5f);
    // Two lamps in front of the plane, one at each side, and a third far behind the camera that reaches nothing.
    Lamp(Vector3f(-2.5f, 0, kLitPlaneDepth - 2.0f), 6.0f, 1.0f, kLightRenderPixel);
    Lamp(Vector3f(3.0f, 0.5f, kLitPlaneDepth - 1.5f), 4.0f, 0.8f, kLightRenderPixel);
    Lamp(Vector3f(0, 0, -20.0f), 3.0f, 1.0f, kLightRenderPixel);
    const std::vector<float> forward = RowOnPath(1);
    const std::vector<float> prePass = RowOnPath(2);
    ASSERT_EQ(forward.size(), prePass.size());
    bool lit = false;
    for (size_t i = 0; i < forward.size(); ++i)
    {
        EXPECT_NEAR(prePass[i], forward[i], 3.0f) << "column " << i;
        lit = lit || forward[i] > 0.2f * 255.0f + 20.0f;
    }
    EXPECT_TRUE(lit) << "the lamps light the plane";
}

TEST_P(PrePassMesaTest, AnHDRCameraLightsThePlaneAsItDoesForward)
{
    // On OpenGL ES 2.0 (whose half-float targets take no blended light) the light buffer keeps the low range.
    PlacePlane(kLitHalfView * 1.5f);
    Lamp(Vector3f(-1.5f, 0, kLitPlaneDepth - 2.0f), 6.0f, 1.0f, kLightRenderPixel);
    Lamp(Vector3f(2.0f, 0.5f, kLitPlaneDepth - 1.5f), 4.0f, 0.8f, kLightRenderPixel);
    const std::vector<float> forward = RowOnPath(1);
    m_Camera->SetHDR(true);
    const std::vector<float> prePass = RowOnPath(2);
    EXPECT_TRUE(m_Camera->GetUsingHDR());
    EXPECT_EQ(PrePassHDRLightBuffer(*m_Camera), GetParam() != kGfxRendererOpenGLES20);
    for (size_t i = 0; i < forward.size(); ++i)
        EXPECT_NEAR(prePass[i], forward[i], 3.0f) << "column " << i;
}

TEST_P(PrePassMesaTest, ALightWhoseRangeEndsBeforeThePlaneLeavesItAtTheAmbientLevel)
{
    PlacePlane(kLitHalfView * 1.5f);
    Lamp(Vector3f(0, 0, kLitPlaneDepth - 3.0f), 2.5f, 2.0f, kLightRenderPixel);
    for (float grey : RowOnPath(2))
        EXPECT_NEAR(grey, 0.2f * 255.0f, 3.0f);
}

TEST_P(PrePassMesaTest, ALightKeepsOffAnObjectOnALayerItsCullingMaskLeavesOut)
{
    // The stencil marks of the plane's layer stop the light, which still draws for the other layers.
    MeshRenderer* plane = PlacePlane(kLitHalfView * 1.5f);
    plane->GetGameObjectPtr()->SetLayer(3);
    Light* lamp = Lamp(Vector3f(0, 0, kLitPlaneDepth - 2.0f), 6.0f, 1.0f, kLightRenderPixel);
    const std::vector<float> lit = RowOnPath(2);
    EXPECT_GT(lit[lit.size() / 2], 0.2f * 255.0f + 20.0f);
    lamp->SetCullingMask(~(1u << 3));
    for (float grey : RowOnPath(2))
        EXPECT_NEAR(grey, 0.2f * 255.0f, 3.0f);
}

TEST_P(PrePassMesaTest, AnObjectWithoutAPrePassIsDrawnForward)
{
    // The material's shader has only a forward subshader: the plane goes back to forward drawing, lit there.
    Orvel::Material* material = ForwardOnlyDiffuse();
    ASSERT_NE(material, nullptr);
    MeshRenderer* plane = PlacePlane(kLitHalfView * 1.5f);
    plane->SetMaterial(material, 0);
    Lamp(Vector3f(0, 0, kLitPlaneDepth - 2.0f), 6.0f, 1.0f, kLightRenderPixel);
    const std::vector<float> forward = RowOnPath(1);
    const std::vector<float> prePassRow = RowOnPath(2);
    for (size_t i = 0; i < forward.size(); ++i)
        EXPECT_NEAR(prePassRow[i], forward[i], 1.0f) << "column " << i;
    EXPECT_GT(forward[forward.size() / 2], 0.2f * 255.0f + 20.0f);
    Shader* shader = material->GetShader();
    DeleteObjectImmediately(material);
    DeleteObjectImmediately(shader);
}

// A small square hangs 2 before the plane and a hard-shadowed sun shines past it at 45 degrees: the sun's map,
// collected on screen from the camera's depth, darkens the plane where the forward loop's receivers darken it, to
// the ambient level, and a half-strength shadow keeps half the sun's light. Columns at an edge of the forward row
// may fall either side of it and are not compared.
TEST_P(PrePassMesaTest, TheSunsShadowFallsWhereItFallsForward)
{
    ExpectTheSunsShadowAsForward(nullptr);
}

// The same with the plane drawn forward after the pre-pass: it joins the depth the shadows are collected from and
// reads what was collected.
TEST_P(PrePassMesaTest, AForwardDrawnPlaneReadsTheShadowsCollectedInThePrePass)
{
    Orvel::Material* material = ForwardOnlyDiffuse();
    ASSERT_NE(material, nullptr);
    ExpectTheSunsShadowAsForward(material);
    Shader* shader = material->GetShader();
    DeleteObjectImmediately(material);
    DeleteObjectImmediately(shader);
}

// A point lamp 4 before the plane with a square 2 before it, off to the left: the lamp's cube map of distances,
// read from each pixel's position, doubles the square's outline on the plane (x in [-5, -3]) as the forward loop's
// receivers have it, the shadow keeping the ambient level alone; half the strength keeps half the lamp's light.
TEST_P(PrePassMesaTest, APointLampsShadowFallsWhereItFallsForward)
{
    EnableShadows();
    PlacePlane(20.0f);
    PlaceSquare("Caster", 0.5f, Vector3f(-2.0f, 0, 8.0f));
    Light* lamp = Lamp(Vector3f(0, 0, 6.0f), 10.0f, 1.0f, kLightRenderPixel);
    CastHardShadows(*lamp);
    const std::vector<float> hard = PrePassRowAsForward("hard");
    EXPECT_NEAR(hard[ColumnOf(-4.0f)], 0.2f * 255.0f, 3.0f);
    const float lit = hard[ColumnOf(-2.0f)];
    EXPECT_GT(lit, 0.2f * 255.0f + 40.0f);
    lamp->GetShadowsForWrite().m_Strength = 0.5f;
    const std::vector<float> half = PrePassRowAsForward("half strength");
    EXPECT_GT(half[ColumnOf(-4.0f)], 0.2f * 255.0f + 10.0f);
    lamp->GetShadowsForWrite().m_Type = kShadowNone;
    const std::vector<float> none = PrePassRowAsForward("no shadows");
    EXPECT_NEAR(half[ColumnOf(-4.0f)], (0.2f * 255.0f + none[ColumnOf(-4.0f)]) * 0.5f, 3.0f);
    EXPECT_EQ(GetTempRenderTexturePool().GetLentCount(), 0u);
}

// A spot 6 before the plane, its cone 90 degrees wide, with the square 2 before the plane: the spot's map, read at
// each pixel's position, puts the square's shadow 1.5 times its size on the plane (x in [-3.75, -2.25], the part
// right of -3.125 hidden behind the square itself) as the forward loop does. The spot's cookie and falloff are white and the attenuation texture, for both loops alike.
TEST_P(PrePassMesaTest, ASpotsShadowFallsWhereItFallsForward)
{
    EnableShadows();
    m_Settings->SetSpotCookie(static_cast<Texture2D*>(m_Material->GetTexture(Vitrail::FastPropertyName("_MainTex").index)));
    Vitrail::PropertySheet* global = Vitrail::GetGlobalProperties();
    ASSERT_NE(global, nullptr);
    const int falloff = Vitrail::FastPropertyName("_LightTextureB0").index;
    global->SetTexture(falloff, GetAttenuationLookupTexture());
    PlacePlane(20.0f);
    PlaceSquare("Caster", 0.5f, Vector3f(-2.0f, 0, 8.0f));
    Light* spot = AddLight("Spot", kLightSpot, 1.0f);
    spot->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 0, 4.0f));
    spot->SetRange(20.0f);
    spot->SetSpotAngle(90.0f);
    spot->SetRenderMode(kLightRenderPixel);
    CastHardShadows(*spot);
    spot->TransformChanged();
    const std::vector<float> hard = PrePassRowAsForward("hard");
    EXPECT_NEAR(hard[ColumnOf(-3.5f)], 0.2f * 255.0f, 3.0f);
    EXPECT_GT(hard[ColumnOf(-1.0f)], 0.2f * 255.0f + 40.0f);
    spot->GetShadowsForWrite().m_Type = kShadowNone;
    const std::vector<float> none = PrePassRowAsForward("no shadows");
    EXPECT_GT(none[ColumnOf(-3.5f)], 0.2f * 255.0f + 40.0f);
    EXPECT_EQ(GetTempRenderTexturePool().GetLentCount(), 0u);
    global->SetTexture(falloff, nullptr);
}

// The base pass marks the realtime-only plane's pixels 192 in the stencil; a transparent square drawn after the
// pre-pass, where the stencil holds those bits, shows red over the plane, unless the camera clears the stencil after
// lighting, with or without a light drawn (none binds the substitute light buffer, which has no stencil).
TEST_P(PrePassMesaTest, TheCameraMayClearTheStencilMarksAfterLighting)
{
    PlacePlane(kLitHalfView * 0.5f);
    PlaceProbe(ScreenProbeShader("Stencil { Ref 192 ReadMask 192 Comp Equal }", nullptr, "vec4 (1.0, 0.0, 0.0, 1.0)"));
    m_Camera->SetRenderingPath(2);
    for (const bool lamp : {false, true})
    {
        if (lamp)
            Lamp(Vector3f(0, 0, kLitPlaneDepth - 2.0f), 6.0f, 1.0f, kLightRenderPixel);
        for (const bool clear : {false, true})
        {
            m_Camera->SetClearStencilAfterLightingPass(clear);
            GetRenderManager().RenderCameras();
            uint8_t centre[4], corner[4];
            RGBAAt(kMeshMesaSize / 2, kMeshMesaSize / 2, centre);
            RGBAAt(1, 1, corner);
            EXPECT_EQ(corner[0], 0) << "no plane, no mark";
            if (!clear)
            {
                EXPECT_EQ(centre[0], 255) << "lamp " << lamp;
                EXPECT_EQ(centre[1], 0) << "lamp " << lamp;
                continue;
            }
            EXPECT_EQ(centre[0], centre[1]) << "the plane, lamp " << lamp;
            if (lamp)
                EXPECT_GT(centre[0], 0.2f * 255.0f + 20.0f);
            else
                EXPECT_NEAR(centre[0], 0.2f * 255.0f, 3.0f);
        }
    }
}

// A camera asking for depth and normals gets them combined from the pre-pass: the plane facing the camera has the
// view normal (0, 0, 1), red and green 0.5, and the depth 10 as a fraction of the far plane in blue and alpha (two
// 8-bit steps). A transparent square drawn after the pre-pass shows the texture.
TEST_P(PrePassMesaTest, TheDepthNormalsTextureIsCombinedFromThePrePass)
{
    Orvel::Material* combine =
        renderingtest::MaterialWithShader(ReadShaderText(ORVEL_COMBINE_DEPTH_NORMALS_SHADER).c_str());
    ASSERT_NE(combine, nullptr);
    m_Mapper->AddShader(combine->GetShader(), "Hidden/Internal-CombineDepthNormals");
    m_Probes.push_back(combine);
    PlacePlane(kLitHalfView * 1.5f);
    PlaceProbe(ScreenProbeShader("", "_CameraDepthNormalsTexture", "texture2D (_CameraDepthNormalsTexture, uv)"));
    m_Camera->SetRenderingPath(2);
    m_Camera->SetDepthTextureMode(2);
    GetRenderManager().RenderCameras();
    uint8_t rgba[4];
    RGBAAt(kMeshMesaSize / 2, kMeshMesaSize / 2, rgba);
    const float d = kLitPlaneDepth / m_Camera->GetFar();
    const float a = d * 255.0f - std::floor(d * 255.0f);
    const float b = d - a / 255.0f;
    EXPECT_NEAR(rgba[0], 127.5f, 1.5f);
    EXPECT_NEAR(rgba[1], 127.5f, 1.5f);
    EXPECT_NEAR(rgba[2], b * 255.0f, 2.0f);
    EXPECT_NEAR(rgba[3], a * 255.0f, 3.0f);
    EXPECT_EQ(GetTempRenderTexturePool().GetLentCount(), 0u);

    // With a shadowing sun the shadows are collected too: each hidden material is made once, not once a frame.
    EnableShadows();
    CastHardShadows(*Sun("Sun", 45.0f, 0.3f));
    const auto materials = [] {
        std::vector<int32_t> ids;
        Object::ListObjectIDsOfClass(Orvel::Material::kClassID, &ids, false);
        return ids.size();
    };
    GetRenderManager().RenderCameras();
    const size_t made = materials();
    for (int frame = 0; frame < 3; ++frame)
        GetRenderManager().RenderCameras();
    EXPECT_EQ(materials(), made);
}

INSTANTIATE_TEST_SUITE_P(Devices, PrePassMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)), MeshMesaDeviceName);
