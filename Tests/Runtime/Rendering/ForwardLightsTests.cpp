// Per-object light set-up: importance order, the split into main, pixel, vertex and harmonics lights with the
// boundary fades, the shader constants of base and additive passes, light matrices and vertex-lit device lights,
// and the light probes' harmonics for probe-lit renderers.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Rendering/ForwardLights.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/LightShaderConstants.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Shaders/Keywords.h"
#include "Tests/Runtime/Rendering/LightTestSupport.h"
#include "Tools/SerializedFileWriter/LightingBodies.h"

using namespace renderingtest;

namespace
{
class ForwardLightsTest : public LightTest
{
protected:
    // A listed light of the type whose importance seen from the origin is the intensity (white, at the origin).
    Light* AddEntry(int type, float importance, int renderMode = kLightRenderAuto)
    {
        Light* light = NewLight(type, Vector3f(0, 0, 0));
        light->SetIntensity(importance);
        light->SetRenderMode(renderMode);
        VisibleLight entry{};
        entry.light = light;
        entry.type = type;
        entry.renderMode = renderMode;
        entry.cullingMask = 0xFFFFFFFFu;
        entry.onScreen = true;
        entry.fade = 1.0f;
        lights.lights.PushBack(entry);
        indices.push_back(int32_t(indices.size()));
        return light;
    }
    const ForwardLightsBlock& Build(int limit, bool lightmapped = false, bool vertexLit = false)
    {
        ForwardLightsOptions options{};
        options.pixelLightLimit = limit;
        options.objectLightmapped = lightmapped;
        options.vertexLit = vertexLit;
        options.ambient[0] = options.ambient[1] = options.ambient[2] = ambient;
        const size_t offset =
            BuildForwardLights(buffer, indices.data(), int(indices.size()), lights, renderer, options);
        return *reinterpret_cast<const ForwardLightsBlock*>(buffer.Data() + offset);
    }
    std::vector<float> Intensities(const ForwardLightsBlock& block, int first, int count)
    {
        std::vector<float> out;
        for (int i = 0; i < count; ++i)
            out.push_back(block.GetLights()[first + i]->light->GetIntensity());
        return out;
    }

    VisibleLightList lights;
    std::vector<int32_t> indices;
    VisibleRenderer renderer{};
    DynamicArray<uint8_t> buffer{kMemRenderer};
    float ambient = 0.0f;

    void SetUp() override
    {
        LightTest::SetUp();
        renderer.worldAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
        renderer.localAABB = renderer.worldAABB;
        renderer.invScale = 1.0f;
        renderer.worldMatrix.SetIdentity();
    }
};
} // namespace

TEST_F(ForwardLightsTest, ThePixelLimitSplitsPixelAndVertexLights)
{
    AddEntry(kLightPoint, 4);
    AddEntry(kLightPoint, 5);
    AddEntry(kLightPoint, 3);
    const ForwardLightsBlock& block = Build(1);
    EXPECT_EQ(block.mainLight, nullptr);
    EXPECT_EQ(Intensities(block, 0, block.addLightCount), (std::vector<float>{5}));
    EXPECT_EQ(Intensities(block, 1, block.vertexLightCount), (std::vector<float>{4, 3}));
    EXPECT_EQ(block.firstVertexLightFade, 1.0f);
    EXPECT_EQ(block.lastVertexLightFade, 1.0f);
}

TEST_F(ForwardLightsTest, TheLastPixelLightFadesIntoTheFirstVertexLight)
{
    for (float importance : {10.0f, 6.0f, 2.0f, 1.0f})
        AddEntry(kLightPoint, importance);
    const ForwardLightsBlock& block = Build(2);
    EXPECT_EQ(Intensities(block, 0, block.addLightCount), (std::vector<float>{10, 6}));
    EXPECT_EQ(Intensities(block, 2, block.vertexLightCount), (std::vector<float>{6, 2, 1}));
    EXPECT_NEAR(block.firstVertexLightFade, 4.0f / 8.001f, 1e-6f);
    EXPECT_EQ(block.lastVertexLightFade, 1.0f);
}

TEST_F(ForwardLightsTest, RenderModesOverrideTheLimit)
{
    AddEntry(kLightPoint, 1, kLightRenderPixel);
    AddEntry(kLightPoint, 5, kLightRenderNotPixel);
    const ForwardLightsBlock& block = Build(0);
    EXPECT_EQ(block.addLightCount, 1);
    EXPECT_EQ(block.GetLights()[0]->renderMode, kLightRenderPixel);
    EXPECT_EQ(block.vertexLightCount, 1);
    EXPECT_EQ(block.GetLights()[1]->renderMode, kLightRenderNotPixel);
    const ForwardLightsBlock& generous = Build(8);
    EXPECT_EQ(generous.addLightCount, 1);
}

TEST_F(ForwardLightsTest, LightmappedObjectsIgnoreTheRestAndFifthVertexLightsGoToHarmonics)
{
    for (float importance : {5.0f, 4.0f, 3.0f})
        AddEntry(kLightPoint, importance);
    const ForwardLightsBlock& lightmapped = Build(1, true);
    EXPECT_EQ(lightmapped.addLightCount, 1);
    EXPECT_EQ(lightmapped.vertexLightCount, 0);
    EXPECT_EQ(lightmapped.sh[0][0], 0.0f);

    AddEntry(kLightPoint, 2);
    AddEntry(kLightPoint, 1);
    const ForwardLightsBlock& five = Build(0);
    EXPECT_EQ(five.vertexLightCount, 4);
    EXPECT_GT(five.sh[0][0], 0.0f);
}

TEST_F(ForwardLightsTest, AmbientFillsTheFirstCoefficientAndTheMainLightComesFromCulling)
{
    ambient = 0.5f;
    Light* sun = AddEntry(kLightDirectional, 1);
    lights.hasMainDirectional = true;
    const ForwardLightsBlock& block = Build(4);
    for (int c = 0; c < 3; ++c)
        EXPECT_FLOAT_EQ(block.sh[0][c], 3.5449078f * 0.5f);
    ASSERT_NE(block.mainLight, nullptr);
    EXPECT_EQ(block.mainLight->light, sun);
    EXPECT_EQ(block.addLightCount, 0);
}

TEST_F(ForwardLightsTest, EqualImportancesKeepTheirOrderAndNaNSortsLast)
{
    Light* a = AddEntry(kLightPoint, 2);
    Light* broken = AddEntry(kLightPoint, 2);
    broken->SetColor(StoredColorRGBAf{std::numeric_limits<float>::quiet_NaN(), 1, 1, 1});
    Light* b = AddEntry(kLightPoint, 2);
    Light* c = AddEntry(kLightPoint, 3);
    std::vector<LightImportance> sorted(indices.size());
    SortLightsByImportance(sorted.data(), indices.data(), int(indices.size()), lights, Vector3f(0, 0, 0));
    std::vector<Light*> order;
    for (const LightImportance& record : sorted)
        order.push_back(lights.lights[record.index].light);
    EXPECT_EQ(order, (std::vector<Light*>{c, a, b, broken}));
}

TEST_F(ForwardLightsTest, BasePassConstantsAndTheVertexLightKeyword)
{
    const int keyword = KeywordRegistry::GetKeywordIndex("VERTEXLIGHT_ON");
    ASSERT_LT(keyword, kMaxShaderKeywords);
    ShaderKeywordMask& mask = GetGlobalKeywordMask();
    const ShaderKeywordMask saved = mask;
    Light* sun = AddEntry(kLightDirectional, 1);
    sun->GetGameObjectPtr()->GetTransform()->SetLocalEulerAngles(Vector3f(90, 0, 0));
    sun->TransformChanged();
    lights.hasMainDirectional = true;
    Light* lamp = AddEntry(kLightPoint, 1, kLightRenderNotPixel);
    lamp->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(1, 2, 3));
    lamp->SetRange(5.0f);
    lamp->TransformChanged();
    SetupForwardBaseLights(Build(4));
    EXPECT_NE(mask & (ShaderKeywordMask(1) << keyword), 0u);
    EXPECT_NE(mask & (ShaderKeywordMask(1) << 1), 0u); // DIRECTIONAL
    const float* position = LightConstantVector(kLightConstWorldSpaceLightPos0);
    ASSERT_NE(position, nullptr);
    EXPECT_NEAR(position[1], 1.0f, 1e-5f); // pointing down: the light comes from above
    EXPECT_EQ(position[3], 0.0f);
    EXPECT_EQ(LightConstantVector(kLightConst4LightPosY0)[0], 2.0f);
    EXPECT_FLOAT_EQ(LightConstantVector(kLightConst4LightAtten0)[0], 1.0f);
    EXPECT_EQ(LightConstantVector(kLightConst4LightAtten0)[1], 1.0f);
    EXPECT_FLOAT_EQ(LightConstantVector(kLightConstVertexLightColor0)[0], 2.0f);
    EXPECT_NEAR(LightConstantVector(kLightConstSHAr)[3], 0.0f, 1e-6f);

    // No vertex light: the keyword goes, the four-light constants stay and other keywords are untouched.
    mask |= ShaderKeywordMask(1) << 40;
    lights.lights.ResizeUninitialized(1);
    indices.resize(1);
    SetupForwardBaseLights(Build(4));
    EXPECT_EQ(mask & (ShaderKeywordMask(1) << keyword), 0u);
    EXPECT_NE(mask & (ShaderKeywordMask(1) << 40), 0u);
    EXPECT_EQ(LightConstantVector(kLightConst4LightPosY0)[0], 2.0f);
    mask = saved;
}

TEST_F(ForwardLightsTest, AdditivePassesOfPointLightsUseTheirPositionAndMatrix)
{
    Light* lamp = NewLight(kLightPoint, Vector3f(1, 2, 3));
    lamp->SetRange(4.0f);
    lamp->SetColor(StoredColorRGBAf{1, 0.5f, 0, 1});
    SetupForwardAddLight(*lamp, 0.5f);
    const float* position = LightConstantVector(kLightConstWorldSpaceLightPos0);
    EXPECT_EQ(position[0], 1.0f);
    EXPECT_EQ(position[3], 1.0f);
    EXPECT_FLOAT_EQ(LightConstantVector(kLightConstLightColor0)[1], 0.25f);
    EXPECT_NE(GetGlobalKeywordMask() & (ShaderKeywordMask(1) << 3), 0u); // POINT

    Matrix4x4f matrix;
    lamp->ComputeLightMatrix(lamp->GetWorldToLight(), matrix);
    const Vector3f edge = matrix.MultiplyPoint3(Vector3f(5, 2, 3));
    EXPECT_NEAR(edge.x, 1.0f, 1e-6f);
    EXPECT_NEAR(edge.y, 0.0f, 1e-6f);
}

TEST_F(ForwardLightsTest, LightMatricesPerKind)
{
    Light* spot = NewLight(kLightSpot, Vector3f(0, 0, 0));
    spot->SetRange(2.0f);
    Matrix4x4f matrix;
    spot->ComputeLightMatrix(spot->GetWorldToLight(), matrix);
    // A corner of the cone's base lands half a unit off the axis after the divide.
    const float side = 2.0f / spot->GetSpotCotangent();
    const float* m = matrix.GetPtr();
    const float x = m[0] * side + m[8] * 2.0f, w = m[3] * side + m[11] * 2.0f + m[15];
    EXPECT_NEAR(x / w, 0.5f, 1e-5f);

    Light* sun = NewLight(kLightDirectional, Vector3f(0, 0, 0));
    Matrix4x4f untouched;
    untouched.SetScale(Vector3f(7, 7, 7));
    sun->ComputeLightMatrix(sun->GetWorldToLight(), untouched);
    EXPECT_EQ(untouched.Get(0, 0), 7.0f);
}

TEST_F(ForwardLightsTest, VertexLitObjectsHandTheirLightsToTheDevice)
{
    for (float importance : {1.0f, 3.0f, 2.0f})
        AddEntry(kLightPoint, importance);
    lights.lights[0].offScreen = true; // vertex-lit selection keeps off-screen lights
    const size_t offset = BuildVertexLights(buffer, indices.data(), int(indices.size()), lights, renderer);
    const int64_t count = *reinterpret_cast<const int64_t*>(buffer.Data() + offset);
    ASSERT_EQ(count, 3);
    const VisibleLight* const* chosen = reinterpret_cast<const VisibleLight* const*>(buffer.Data() + offset + 8);
    EXPECT_EQ(chosen[0]->light->GetIntensity(), 3.0f);
    device.calls.clear();
    SetupVertexLights(int(count), chosen);
    EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "SetFixedLight"), 3);
    EXPECT_EQ(device.lightsEnabled, 3);
}

// A renderer lit by the level's probes gets the harmonics interpolated at its probe position on top of the ambient
// term; one that does not use probes, a one-frame renderer and a vertex-lit object get none.
TEST_F(ForwardLightsTest, ProbeLitRenderersAddTheInterpolatedHarmonics)
{
    std::array<std::array<float, 27>, 8> sh{};
    for (size_t i = 0; i < 8; ++i)
        for (size_t k = 0; k < 27; ++k)
            sh[i][k] = float(i + 1) + float(k) / 100.0f;
    auto* probes = static_cast<LightProbes*>(
        Object::CreateObjectByClassID(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    std::vector<uint8_t> body = LightProbesBody("Forward probes", BuildProbeBox({-1, -1, -1}, {1, 1, 1}, sh));
    ReadObjectFromMemory(*probes, body, 0);
    auto* settings = static_cast<LightmapSettings*>(
        Object::CreateObjectByClassID(LightmapSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settings->SetLightProbes(probes);
    Object* saved = GetGlobalManager(kLightmapSettings);
    SetGlobalManager(kLightmapSettings, settings);
    TestRenderer* scene = NewRenderer();
    renderer.renderer = scene;
    ambient = 0.1f;
    struct Case
    {
        const char* what;
        bool useProbes;
        RendererKind kind;
        bool vertexLit;
        float expected0; // element 0 (coefficient 0, red)
    };
    // At the box's centre the eight probes weigh alike in the middle cell: (1 + 4 + 6 + 7) / 4.
    const float ambientTerm = 0.1f * 3.5449078f;
    const Case cases[] = {
        {"probe-lit", true, kRendererMesh, false, ambientTerm + 4.5f},
        {"without probes", false, kRendererMesh, false, ambientTerm},
        {"a one-frame renderer", true, kRendererIntermediate, false, ambientTerm},
        {"vertex-lit", true, kRendererMesh, true, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        scene->SetUseLightProbes(c.useProbes);
        scene->SetKind(c.kind);
        buffer.ResizeUninitialized(0);
        const ForwardLightsBlock& block = Build(4, false, c.vertexLit);
        EXPECT_NEAR(block.sh[0][0], c.expected0, 1e-4f);
    }
    EXPECT_GE(scene->GetLightProbeTetrahedron(*probes), 0);
    renderer.renderer = nullptr;
    SetGlobalManager(kLightmapSettings, saved);
    DeleteObjectImmediately(settings);
    DeleteObjectImmediately(probes);
}
