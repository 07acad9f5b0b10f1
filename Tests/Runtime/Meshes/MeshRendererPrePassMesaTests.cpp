// Pre-pass lighting on both OpenGL ES devices on Mesa: a "Diffuse" plane under point lights looks as it does in the
// forward loop (the light buffer's formula against the forward add passes'), a light whose range ends before the
// plane leaves it at the ambient level, and an object whose shader has no pre-pass still draws, forward.
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Rendering/Blit.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/LightPrePass.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Tests/Runtime/Meshes/LitMeshMesaFixture.h"

using namespace meshrenderingtest;

namespace
{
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
        for (QualitySetting& level : m_Quality->GetLevels())
        {
            level.shadows = 1;
            level.shadowDistance = 40.0f;
        }
        MeshRenderer* plane = PlacePlane(20.0f);
        if (planeMaterial != nullptr)
            plane->SetMaterial(planeMaterial, 0);
        PlaceSquare("Caster", 0.5f, Vector3f(-1.0f, 0, 8.0f));
        Light* sun = Sun("Sun", 45.0f, 0.3f);
        sun->GetShadowsForWrite().m_Type = kShadowHard;
        sun->GetShadowsForWrite().m_Resolution = 3;
        const auto compare = [this](const char* what) {
            const std::vector<float> forward = FullRowOnPath(1);
            const std::vector<float> prePass = FullRowOnPath(2);
            for (int x = 1; x + 1 < kMeshMesaSize; ++x)
                if (std::fabs(forward[x - 1] - forward[x + 1]) < 6.0f)
                    EXPECT_NEAR(prePass[x], forward[x], 3.0f) << what << ", column " << x;
            return prePass;
        };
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

    Object* m_PreviousMapper = nullptr;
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

INSTANTIATE_TEST_SUITE_P(Devices, PrePassMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)), MeshMesaDeviceName);
