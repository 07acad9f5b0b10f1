// Objects drawn with a replacement shader on a real OpenGL ES 2.0 back buffer on Mesa: the subshader chosen by the
// value of each object's own "RenderType", objects without a match left out, every object with subshader 0 for an
// empty tag, the materials' own properties kept, nearest first within a layer and order, and a
// quad's depth read back from the camera's depth texture on both devices.
#include <cmath>
#include <limits>
#include <string>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Rendering/Blit.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/ReplacementRendering.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Tests/Runtime/Rendering/CameraRenderMesaFixture.h"
#include "Tests/Runtime/Rendering/FullScreenTestShaders.h"

using namespace renderingtest;

namespace
{
const char kReplacement[] =
    "Shader \"Test/Replacement\" {\n"
    "SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Cull Off Color (1,0,0,1) } }\n"
    "SubShader { Tags { \"RenderType\"=\"TransparentCutout\" } Pass { Cull Off Color (0,1,0,1) } } }";
// Draws with the object's own colour, whatever is in front.
const char kOwnColourReplacement[] =
    "Shader \"Test/OwnColour\" { SubShader { Pass { Cull Off ZTest Always Color [_Color] } } }";

std::string Tagged(const char* name, const char* renderType)
{
    std::string tags = renderType != nullptr ? std::string("Tags { \"RenderType\"=\"") + renderType + "\" } " : "";
    return std::string("Shader \"") + name + "\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) } SubShader { " +
           tags + "Pass { Cull Off Color [_Color] } } }";
}

class ReplacementMesaTest : public CameraRenderMesaTest
{
protected:
    void DrawWith(Camera& camera, const char* replacementText, const std::string& tag)
    {
        Orvel::Material* holder = MaterialWithShader(replacementText);
        m_Materials.push_back(holder);
        CullingOutput output;
        CreateCullingOutput(output);
        Camera::Cull(&camera, output);
        GetRenderManager().SetCurrentCamera(&camera);
        Camera::SetupRender(&camera, Camera::kRenderSetViewport);
        camera.Clear(false);
        RenderVisibleWithReplacement(output.visibleRenderers, holder->GetShader(), tag);
        DestroyCullingOutput(output);
    }
    void ExpectDepthTextureReadBack();
};
} // namespace

TEST_F(ReplacementMesaTest, TheTagValueChoosesTheSubshaderAndObjectsWithoutAMatchAreLeftOut)
{
    Camera* camera = SolidCamera(0, 0, 0, 1, Rectf(0, 0, 1, 1));
    const struct
    {
        const char* renderType;
        float x;
    } objects[] = {{"Opaque", -3.0f}, {"TransparentCutout", -1.0f}, {nullptr, 1.0f}, {"Overlay", 3.0f}};
    for (const auto& object : objects)
        Quad("Object", Vector3f(object.x, 0, 5), 0.6f,
             ColorMaterial(Tagged("Test/Tagged", object.renderType).c_str(), 1, 1, 1, 1));
    // 2 units to the side at 5 units is 2 / (5 tan 30 * 2) of the half width.
    const auto column = [](float x) { return kRenderWidth / 2 + int(x / (5 * 0.57735f * 2) * (kRenderWidth / 2)); };

    DrawWith(*camera, kReplacement, "RenderType");
    ExpectPixel(column(-3), kRenderHeight / 2, 255, 0, 0);
    ExpectPixel(column(-1), kRenderHeight / 2, 0, 255, 0);
    ExpectPixel(column(1), kRenderHeight / 2, 0, 0, 255);
    ExpectPixel(column(3), kRenderHeight / 2, 0, 0, 255);

    DrawWith(*camera, kReplacement, "");
    for (float x : {-3.0f, -1.0f, 1.0f, 3.0f})
        ExpectPixel(column(x), kRenderHeight / 2, 255, 0, 0);
}

TEST_F(ReplacementMesaTest, NearestFirstWithTheMaterialsOwnColours)
{
    Camera* camera = SolidCamera(0, 0, 0, 0, Rectf(0, 0, 1, 1));
    Quad("Near", Vector3f(0, 0, 4), 1.0f, ColorMaterial(kOpaqueShader, 1, 0, 0, 1));
    Quad("Far", Vector3f(0.5f, 0, 6), 1.0f, ColorMaterial(kOpaqueShader, 0, 0, 1, 1));
    DrawWith(*camera, kOwnColourReplacement, "");
    // Without a depth test the far quad, drawn last, shows where they overlap.
    ExpectPixel(kRenderWidth / 2 + 2, kRenderHeight / 2, 0, 0, 255);
    ExpectPixel(kRenderWidth / 2 - 10, kRenderHeight / 2, 255, 0, 0);
}

TEST(ReplacementItemOrder, LayerOrderSubshaderThenNearestWithNotANumberFarthest)
{
    std::vector<ReplacementItem> items;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Enough items for the sort's partitioning to run; every third depth is not a number.
    for (int i = 0; i < 100; ++i)
        items.push_back(ReplacementItem{i % 3 == 0 ? nan : float(-i), 0, nullptr, nullptr, nullptr, i, 0, 0, 0});
    items.push_back(ReplacementItem{-1000.0f, 1, nullptr, nullptr, nullptr, 100, 0, 0, 0});
    items.push_back(ReplacementItem{0.0f, 0, nullptr, nullptr, nullptr, 101, 0, -1, 0});
    SortReplacementItems(items);
    ASSERT_EQ(items.size(), 102u);
    EXPECT_EQ(items.front().materialIndex, 101); // the lower sorting order first
    EXPECT_EQ(items.back().materialIndex, 100);  // the higher subshader last
    size_t firstNaN = items.size() - 1;
    for (size_t i = 1; i + 1 < items.size(); ++i)
        if (std::isnan(items[i].sortDepth))
        {
            firstNaN = std::min(firstNaN, i);
            continue;
        }
        else
        {
            EXPECT_LT(i, firstNaN) << "a number after a NaN";
            if (i > 1)
                EXPECT_GE(items[i - 1].sortDepth, items[i].sortDepth);
        }
}

namespace
{
// Writes the sampled depth in two 8-bit steps: red its 255ths, green the rest (a 65025th of the range).
const std::string kDepthToColour =
    FilterShader("Test/DepthToColour", "vec4 (floor (c.r * 255.0) / 255.0, fract (c.r * 255.0), 0.0, 1.0)");

class ReplacementGLES30MesaTest : public ReplacementMesaTest
{
protected:
    bool UsesGLES30() const override { return true; }
};
} // namespace

TEST_F(ReplacementMesaTest, AQuadsDepthReadsBackFromTheCamerasDepthTexture) { ExpectDepthTextureReadBack(); }

TEST_F(ReplacementGLES30MesaTest, AQuadsDepthReadsBackFromTheCamerasDepthTexture) { ExpectDepthTextureReadBack(); }

// A quad at a known distance, the camera's depth texture drawn with the depth shader, and its depth read back
// through a shader that writes it as two 8-bit steps.
void ReplacementMesaTest::ExpectDepthTextureReadBack()
{
    // The camera's depth shader under its name, for this test only.
    Object* previousMapper = GetGlobalManager(kScriptMapper);
    auto* mapper = static_cast<ScriptMapper*>(
        Object::CreateObjectByClassID(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Orvel::Material* depthHolder = MaterialWithShader(ReadToolShaderSource("CameraDepthTexture.shader").c_str());
    m_Materials.push_back(depthHolder);
    mapper->AddShader(depthHolder->GetShader(), "Hidden/Camera-DepthTexture");
    SetGlobalManager(kScriptMapper, mapper);

    Camera* camera = SolidCamera(0, 0, 0, 0, Rectf(0, 0, 1, 1));
    camera->SetDepthTextureMode(1);
    constexpr float kDistance = 5.0f;
    TestRenderer* quad =
        Quad("Quad", Vector3f(0, 0, kDistance), 1.0f, ColorMaterial(Tagged("Test/Opaque", "Opaque").c_str(), 1, 1, 1, 1));
    // The depth shader culls back faces: the quad turned to show the camera its front.
    quad->GetGameObjectPtr()->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 3.14159265f));
    Renderer::UpdatePendingRenderers();
    CullingOutput output;
    CreateCullingOutput(output);
    Camera::Cull(camera, output);
    GetRenderManager().SetCurrentCamera(camera);
    Camera::UpdateDepthTextures(camera, output);
    RenderTexture* depth = camera->GetDepthTexture();
    ASSERT_NE(depth, nullptr);

    Orvel::Material* toColour = MaterialWithShader(kDepthToColour.c_str());
    m_Materials.push_back(toColour);
    BlitWithMaterial(depth, nullptr, toColour, -1, true);
    uint8_t rgba[4] = {};
    ASSERT_TRUE(m_Device->ReadPixelsRGBA(kRenderWidth / 2, kRenderHeight / 2, 1, 1, rgba));
    const double readBack = (rgba[0] + rgba[1] / 255.0) / 255.0;
    // The window depth of a point at the distance in front of a perspective camera.
    const double n = camera->GetNear(), f = camera->GetFar();
    const double expected = 0.5 * ((f + n) / (f - n) - 2.0 * f * n / ((f - n) * kDistance)) + 0.5;
    EXPECT_NEAR(readBack, expected, 1e-3);
    // Beside the quad the cleared far plane.
    ASSERT_TRUE(m_Device->ReadPixelsRGBA(2, 2, 1, 1, rgba));
    EXPECT_NEAR((rgba[0] + rgba[1] / 255.0) / 255.0, 1.0, 1e-3);

    camera->SetDepthTextures(nullptr, nullptr);
    GetTempRenderTexturePool().DestroyAll();
    DestroyCullingOutput(output);
    SetGlobalManager(kScriptMapper, previousMapper);
    DeleteObjectImmediately(mapper);
}
