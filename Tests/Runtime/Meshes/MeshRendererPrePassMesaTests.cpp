// Pre-pass lighting on both OpenGL ES devices and on Metal, on Mesa: a "Diffuse" plane under point lights looks as
// it does in the forward loop (the light buffer's formula against the forward add passes'), also for an HDR camera
// and under the shadows of the sun, a point lamp and a spot; a light whose range ends before the plane leaves it at
// the ambient level; an object whose shader has no pre-pass still draws, forward; the stencil marks and the
// depth-normals texture as later draws see them.
#include "Runtime/Rendering/LightmapSettings.h"
#include "Tests/Runtime/Meshes/PrePassMesaFixture.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

using namespace meshrenderingtest;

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
    // Where the device has no float target (OpenGL ES 2.0 here; its HDR format is then whatever is bound) the camera
    // warns and renders without HDR, and the light buffer keeps the low range. Without a light drawn the final pass
    // reads no light (the black texture of a high-range camera): the ambient level.
    const bool floatTargets = GetDeviceCapabilities().supportsRenderTextureFormat[2];
    EXPECT_EQ(floatTargets, GetParam() != kGfxRendererOpenGLES20);
    {
        LogCapture log;
        m_Camera->SetHDR(true);
        m_Camera->FinishLoad(0);
        bool warned = false;
        for (const LogCapture::Line& line : log.Lines())
            warned = warned || line.text.find("HDR RenderTexture format is not supported") != std::string::npos;
        EXPECT_EQ(warned, !floatTargets);
    }
    PlacePlane(kLitHalfView * 1.5f);
    m_Camera->SetHDR(true);
    for (float grey : RowOnPath(2))
        EXPECT_NEAR(grey, 0.2f * 255.0f, 3.0f) << "no light";
    m_Camera->SetHDR(false);
    Lamp(Vector3f(-1.5f, 0, kLitPlaneDepth - 2.0f), 6.0f, 1.0f, kLightRenderPixel);
    Lamp(Vector3f(2.0f, 0.5f, kLitPlaneDepth - 1.5f), 4.0f, 0.8f, kLightRenderPixel);
    const std::vector<float> forward = RowOnPath(1);
    m_Camera->SetHDR(true);
    const std::vector<float> prePass = RowOnPath(2);
    EXPECT_EQ(m_Camera->GetUsingHDR(), floatTargets);
    EXPECT_EQ(PrePassHDRLightBuffer(*m_Camera), floatTargets);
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

// A second, weaker sun is not the main light, yet its shadow is collected on screen too: where the square shadows
// it, the plane keeps the ambient and the main sun's light alone (the main sun shines straight at the plane, so its
// own shadow lies behind the square).
TEST_P(PrePassMesaTest, ASecondSunsShadowIsCollectedToo)
{
    EnableShadows();
    PlacePlane(20.0f);
    PlaceSquare("Caster", 0.5f, Vector3f(-1.0f, 0, 8.0f));
    // Both cast shadows, so the brighter one is the main light.
    CastHardShadows(*Sun("Main Sun", 0.0f, 0.25f));
    CastHardShadows(*Sun("Second Sun", 45.0f, 0.1f));
    const std::vector<float> row = FullRowOnPath(2);
    const float main = (0.2f + 2.0f * 0.25f) * 255.0f;
    EXPECT_NEAR(row[ColumnOf(1.0f)], main, 3.0f) << "in the second sun's shadow";
    EXPECT_NEAR(row[56], main + 2.0f * 0.1f * kLitCos45 * 255.0f, 3.0f) << "in both suns' light";
    EXPECT_EQ(GetTempRenderTexturePool().GetLentCount(), 0u);
}

// A point lamp 4 before the plane with a square 2 before it, off to the left: the lamp's cube map of distances,
// read from each pixel's position, doubles the square's outline on the plane (x in [-5, -3]) as the forward loop's
// receivers have it, the shadow keeping the ambient level alone; half the strength keeps half the lamp's light, and
// near the shadow distance the shadow fades as forward.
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
    lamp->GetShadowsForWrite().m_Strength = 1.0f;
    // A shadow distance of 11 puts the plane in the last fifth of the range, where shadows fade out.
    for (QualitySetting& level : m_Quality->GetLevels())
        level.shadowDistance = 11.0f;
    const std::vector<float> fading = PrePassRowAsForward("fading");
    EXPECT_GT(fading[ColumnOf(-4.0f)], 0.2f * 255.0f + 10.0f);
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
    PlaceProbe(ScreenProbeShader("Stencil { Ref 192 ReadMask 192 Comp Equal }", nullptr, "vec4 (1.0, 0.0, 0.0, 1.0)",
                                 "float4 (1.0, 0.0, 0.0, 1.0)"));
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

// Without the combine shader a camera asking for depth and normals gets none, and its picture is the same.
TEST_P(PrePassMesaTest, WithoutTheCombineShaderTheCameraStillDrawsItsPicture)
{
    PlacePlane(kLitHalfView * 1.5f);
    Lamp(Vector3f(0, 0, kLitPlaneDepth - 2.0f), 6.0f, 1.0f, kLightRenderPixel);
    const std::vector<float> plain = FullRowOnPath(2);
    m_Camera->SetDepthTextureMode(2);
    const std::vector<float> asked = FullRowOnPath(2);
    for (int x = 0; x < kMeshMesaSize; ++x)
        EXPECT_EQ(asked[x], plain[x]) << "column " << x;
    EXPECT_EQ(GetTempRenderTexturePool().GetLentCount(), 0u);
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
    PlaceProbe(ScreenProbeShader("", "_CameraDepthNormalsTexture", "texture2D (_CameraDepthNormalsTexture, uv)",
                                 "_CameraDepthNormalsTexture.sample (_mtlsmp__CameraDepthNormalsTexture, uv)"));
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

// A lightmapped plane (a uniform lightmap of 0.3) under a lamp that was baked and lights in real time too: in
// single-lightmap mode the lamp leaves the plane to its lightmap; in dual mode it lights it where the plane lies
// within the shadow distance, not beyond. A lamp that lights in real time only lights it in both modes.
TEST_P(PrePassMesaTest, ABakedAndRealTimeLampLightsALightmappedPlaneOnlyInDualModeWithinTheShadowDistance)
{
    EnableShadows();
    auto* lightmaps = static_cast<LightmapSettings*>(
        Object::CreateObjectByClassID(LightmapSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kLightmapSettings, lightmaps);
    auto* lightmap = static_cast<Texture2D*>(
        Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    ASSERT_TRUE(lightmap->InitTexture(2, 2, kTexFormatRGBA32));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            lightmap->SetPixel(0, x, y, ColorRGBAf(0.3f, 0.3f, 0.3f, 1));
    lightmap->Apply(false, false);
    LightmapData record;
    record.m_Lightmap = lightmap;
    lightmaps->SetLightmaps(&record, 1);
    MeshRenderer* plane = PlacePlane(kLitHalfView * 1.5f);
    plane->SetLightmapIndex(0);
    plane->SetLightmapTilingOffset(Vector4f(1, 1, 0, 0));
    Light* lamp = Lamp(Vector3f(0, 0, kLitPlaneDepth - 2.0f), 6.0f, 1.0f, kLightRenderPixel);
    const auto centre = [this](int mode, float shadowDistance) {
        static_cast<LightmapSettings*>(GetGlobalManager(kLightmapSettings))->SetLightmapsMode(mode);
        for (QualitySetting& level : m_Quality->GetLevels())
            level.shadowDistance = shadowDistance;
        return FullRowOnPath(2)[kMeshMesaSize / 2];
    };
    const float baked = 0.3f * 255.0f;
    lamp->SetLightmapping(1);
    lamp->SetActuallyLightmapped(true);
    EXPECT_NEAR(centre(kLightmapsModeSingle, 40.0f), baked, 3.0f) << "single";
    EXPECT_GT(centre(kLightmapsModeDual, 40.0f), baked + 40.0f) << "dual, within the shadow distance";
    EXPECT_NEAR(centre(kLightmapsModeDual, 5.0f), baked, 3.0f) << "dual, beyond the shadow distance";
    lamp->SetLightmapping(0);
    lamp->SetActuallyLightmapped(false);
    EXPECT_GT(centre(kLightmapsModeSingle, 40.0f), baked + 40.0f) << "real time only";
    SetGlobalManager(kLightmapSettings, nullptr);
    DeleteObjectImmediately(lightmaps);
    DeleteObjectImmediately(lightmap);
}

INSTANTIATE_TEST_SUITE_P(Devices, PrePassMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30), int(kGfxRendererMetal)),
                         MeshMesaDeviceName);
