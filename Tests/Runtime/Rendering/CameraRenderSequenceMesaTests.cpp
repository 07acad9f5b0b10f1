// The render sequence's remaining cases on Mesa: the player settings' path, the depth textures of each path, the
// per-camera constants in linear space and the clip planes' order, set-up repeated by the loops, sorting layers in
// the transparent queue, objects destroyed by a queue callback, a pass that sets up nothing, and a steady scene
// drawing its queues without allocating.
#include <cmath>
#include <functional>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Memory/AllocationCounter.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Rendering/Renderable.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Tests/Runtime/Rendering/CameraRenderMesaFixture.h"
#include "Tests/Runtime/Shaders/MaterialTestSupport.h"

using namespace renderingtest;

namespace
{
// The device capabilities put back when the scope ends.
class CapabilitiesScope
{
public:
    CapabilitiesScope() : m_Saved(GetDeviceCapabilities()) {}
    ~CapabilitiesScope() { GetDeviceCapabilities() = m_Saved; }
    CapabilitiesScope(const CapabilitiesScope&) = delete;
    CapabilitiesScope& operator=(const CapabilitiesScope&) = delete;

private:
    DeviceCapabilities m_Saved;
};

// a blended over b with a's alpha, in 0..255.
int SequenceBlend(float a, float alpha, float b) { return int(std::lround((a * alpha + b * (1 - alpha)) * 255)); }
} // namespace

TEST_F(CameraRenderMesaTest, ThePlayerSettingsPathFallsBackLikeTheCamerasOwn)
{
    CapabilitiesScope caps;
    ColorSpaceScope settings(0);
    ASSERT_TRUE(settings.IsInstalled());
    FindPlayerSettings()->m_MobileRenderingPath = kRenderPathPrePass;
    Camera* camera = NewCamera(0);
    camera->SetRenderingPath(kRenderPathUsePlayerSettings);
    struct Case
    {
        bool prePassDevice;
        bool orthographic;
        int expected;
    };
    const Case cases[] = {
        {false, false, kRenderPathForward},
        {true, true, kRenderPathForward},
        {true, false, RenderTexture::IsEnabled() ? kRenderPathPrePass : kRenderPathForward},
    };
    for (const Case& c : cases)
    {
        GetDeviceCapabilities().supportsPrePassLighting = c.prePassDevice;
        camera->SetOrthographic(c.orthographic);
        EXPECT_EQ(Camera::GetRenderingPath(camera), c.expected) << c.prePassDevice << " " << c.orthographic;
    }
}

TEST_F(CameraRenderMesaTest, DepthTexturesFollowThePathAndTheDepthFormat)
{
    if (!RenderTexture::IsEnabled() || !GetDeviceCapabilities().supportsRenderTextureFormat[1])
        GTEST_SKIP() << "no depth render textures on this device";
    CapabilitiesScope caps;
    GetDeviceCapabilities().supportsPrePassLighting = true;
    Camera* camera = SolidCamera(0, 0, 0, 0, Rectf(0, 0, 1, 1));
    GetRenderManager().SetCurrentCamera(camera);
    struct Case
    {
        int path;
        int mode;
        bool depthFormat; // the device's native depth textures
        bool depth, depthNormals;
    };
    const Case cases[] = {
        {kRenderPathForward, 1, true, true, false},
        {kRenderPathForward, 2, true, false, true},
        // The pre-pass loop makes its own depth and normals: neither is rendered here.
        {kRenderPathPrePass, 2, true, false, false},
        {kRenderPathPrePass, 3, true, false, false},
        // Without native depth textures the pre-pass path asks for the depth texture, but this platform's devices
        // then have no depth render-texture format to render it with.
        {kRenderPathPrePass, 0, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "path " << c.path << " mode " << c.mode << " format " << c.depthFormat);
        GetDeviceCapabilities().supportsRenderTextureFormat[1] = c.depthFormat;
        camera->SetRenderingPath(c.path);
        camera->SetDepthTextureMode(c.mode);
        CullingOutput output;
        Camera::UpdateDepthTextures(camera, output);
        EXPECT_EQ(camera->GetDepthTexture() != nullptr, c.depth);
        EXPECT_EQ(camera->GetDepthNormalsTexture() != nullptr, c.depthNormals);
        camera->SetDepthTextures(nullptr, nullptr);
    }
    RenderTexture::SetActive(nullptr);
    // The pooled textures go before the device does.
    GetTempRenderTexturePool().DestroyAll();
}

TEST_F(CameraRenderMesaTest, LinearGreyAndTheClipPlanesInTheirOrder)
{
    ColorSpaceScope linear(1);
    ASSERT_TRUE(linear.IsInstalled());
    ASSERT_TRUE(IsLinearColorSpace());
    Camera* camera = SolidCamera(0, 0, 0, 0, Rectf(0, 0, 1, 1));
    Camera::SetupRender(camera, Camera::kRenderSetViewport);
    int grey = -1;
    ASSERT_TRUE(BuiltinShaderParams::FindVector("orvel_ColorSpaceGrey", grey));
    EXPECT_FLOAT_EQ(m_Device->GetBuiltinValues().vectors[grey][0], 0.21404114f);
    EXPECT_FLOAT_EQ(m_Device->GetBuiltinValues().vectors[grey][3], 0.5f);

    // The camera at the origin looks along +z: each plane's normal points into the view.
    struct Plane
    {
        const char* name;
        int axis;
        float sign;
    };
    const Plane planes[6] = {{"left", 0, 1}, {"right", 0, -1}, {"bottom", 1, 1},
                             {"top", 1, -1}, {"near", 2, 1},   {"far", 2, -1}};
    for (int i = 0; i < 6; ++i)
    {
        const float* plane = m_Device->GetBuiltinValues().vectors[kShaderVecCameraWorldClipPlanes0 + i];
        EXPECT_GT(plane[planes[i].axis] * planes[i].sign, 0.1f) << planes[i].name;
    }
    // Near 0.3 and far 1000 along z.
    const float* nearPlane = m_Device->GetBuiltinValues().vectors[kShaderVecCameraWorldClipPlanes0 + 4];
    const float* farPlane = m_Device->GetBuiltinValues().vectors[kShaderVecCameraWorldClipPlanes0 + 5];
    EXPECT_NEAR(-nearPlane[3] / nearPlane[2], camera->GetNear(), 1e-3f);
    EXPECT_NEAR(-farPlane[3] / farPlane[2], camera->GetFar(), 1.0f);
}

// The loops and filters set up again with flags 0, 2 and 18 between steps: the same constants, viewport and target.
TEST_F(CameraRenderMesaTest, SettingUpAgainWithTheLoopsFlagsChangesNothing)
{
    Camera* camera = SolidCamera(0, 0, 0, 0, Rectf(0.25f, 0, 0.5f, 1));
    struct Snapshot
    {
        std::vector<float> builtins;
        int viewport[4];
        RectInt managerViewport;
        RenderTexture* target;
    };
    auto take = [&] {
        Snapshot s;
        const BuiltinShaderValues& values = m_Device->GetBuiltinValues();
        s.builtins.assign(&values.vectors[0][0], &values.vectors[0][0] + kBuiltinVectorCount * 4);
        s.builtins.insert(s.builtins.end(), &values.matrices[0][0], &values.matrices[0][0] + kBuiltinMatrixCount * 16);
        m_Device->GetViewport(s.viewport);
        s.managerViewport = GetRenderManager().GetCurrentViewport();
        s.target = RenderTexture::GetActive();
        return s;
    };
    Camera::SetupRender(camera, Camera::kRenderSetViewport | Camera::kRenderPrepareFilters);
    const Snapshot first = take();
    EXPECT_EQ(first.viewport[2], kRenderWidth / 2);
    for (uint32_t flags : {0u, 2u, 18u})
    {
        Camera::SetupRender(camera, flags);
        const Snapshot again = take();
        EXPECT_TRUE(again.builtins == first.builtins) << flags;
        EXPECT_EQ(std::vector<int>(again.viewport, again.viewport + 4), std::vector<int>(first.viewport, first.viewport + 4))
            << flags;
        EXPECT_EQ(again.managerViewport.x, first.managerViewport.x) << flags;
        EXPECT_EQ(again.managerViewport.width, first.managerViewport.width) << flags;
        EXPECT_EQ(again.target, first.target) << flags;
    }
}

TEST_F(CameraRenderMesaTest, InTheTransparentQueueTheHigherSortingLayerDrawsOver)
{
    SolidCamera(0, 0, 0, 1, Rectf(0, 0, 1, 1));
    // The nearer quad is in layer 0, the farther in layer 1: the layer decides before the distance.
    TestRenderer* nearer = Quad("Nearer", Vector3f(0, 0, 4), 1.0f, ColorMaterial(kBlendedShader, 0, 1, 0, 0.5f));
    TestRenderer* farther = Quad("Farther", Vector3f(0, 0, 5), 1.0f, ColorMaterial(kBlendedShader, 1, 0, 0, 0.5f));
    struct Case
    {
        int16_t nearerLayer, fartherLayer;
        bool fartherLast;
    };
    for (const Case& c : {Case{0, 1, true}, Case{0, 0, false}})
    {
        nearer->SetSortingLayerValue(c.nearerLayer);
        farther->SetSortingLayerValue(c.fartherLayer);
        GetRenderManager().RenderCameras();
        // Over the blue clear: green then red, or (back to front) red then green.
        const float first[3] = {c.fartherLast ? 0.0f : 1.0f, c.fartherLast ? 1.0f : 0.0f, 0};
        const float last[3] = {c.fartherLast ? 1.0f : 0.0f, c.fartherLast ? 0.0f : 1.0f, 0};
        const float clear[3] = {0, 0, 1};
        int expected[3];
        for (int i = 0; i < 3; ++i)
            expected[i] = SequenceBlend(last[i], 0.5f, SequenceBlend(first[i], 0.5f, clear[i]) / 255.0f);
        SCOPED_TRACE(c.fartherLayer);
        ExpectPixel(kRenderWidth / 2, kRenderHeight / 2, expected[0], expected[1], expected[2]);
    }
}

namespace
{
// A render-queue callback running an action.
struct SequenceCallback : Renderable
{
    std::function<void()> action;
    void RenderRenderable() override { action(); }
};
} // namespace

TEST_F(CameraRenderMesaTest, ObjectsDestroyedByAQueueCallbackGoWhenTheRenderEnds)
{
    SolidCamera(0, 0, 0, 0, Rectf(0, 0, 1, 1));
    Orvel::Material* material = ColorMaterial(kOpaqueShader, 0, 1, 1, 1);
    m_Materials.clear(); // destroyed by the callback
    TestRenderer* quad = Quad("Quad", Vector3f(0, 0, 5), 1.0f, material);
    Orvel::GameObject* quadObject = quad->GetGameObjectPtr();
    const int32_t quadID = quad->GetInstanceID();
    const int32_t materialID = material->GetInstanceID();
    Shader* shader = material->GetShader();
    // Key 2000 runs before the quad's queue-2000 entry is drawn.
    SequenceCallback callback;
    callback.action = [&] {
        Orvel::DestroyObjectFully(quadObject, false);
        Orvel::DestroyObjectFully(material, false);
    };
    GetRenderManager().AddRenderable(&callback, 2000);
    GetRenderManager().RenderCameras();
    GetRenderManager().RemoveRenderable(&callback);
    ExpectPixel(kRenderWidth / 2, kRenderHeight / 2, 0, 255, 255);
    EXPECT_EQ(Object::FindLoadedObjectUnlocked(quadID), nullptr);
    EXPECT_EQ(Object::FindLoadedObjectUnlocked(materialID), nullptr);
    // The next frame draws only the clear.
    GetRenderManager().RenderCameras();
    ExpectPixel(kRenderWidth / 2, kRenderHeight / 2, 0, 0, 0);
    DeleteObjectImmediately(shader);
}

// A grab pass sets up no drawing pass: its entry draws nothing, nor does the next entry of equal state, while an
// entry of another material still draws.
TEST_F(CameraRenderMesaTest, APassThatCannotBeSetUpDrawsNothingNorDoLaterEqualKeys)
{
    if (!RenderTexture::IsEnabled())
        GTEST_SKIP() << "no render textures for grab passes on this device";
    SolidCamera(0, 0, 0, 0, Rectf(0, 0, 1, 1));
    Orvel::Material* grab = ColorMaterial("Shader \"Test/GrabOnly\" { SubShader { GrabPass { } } }", 1, 1, 1, 1);
    TestRenderer* first = Quad("First", Vector3f(-1, 0, 5), 0.5f, grab);
    TestRenderer* second = Quad("Second", Vector3f(1, 0, 5), 0.5f, grab);
    TestRenderer* other = Quad("Other", Vector3f(0, 1, 5), 0.25f, ColorMaterial(kOpaqueShader, 1, 0, 0, 1));
    GetRenderManager().RenderCameras();
    EXPECT_EQ(first->draws, 0);
    EXPECT_EQ(second->draws, 0);
    EXPECT_EQ(other->draws, 1);
    // The grab materials' quads left the clear colour.
    const int quadX = kRenderWidth / 2 - int(1.0f / (5 * 0.57735f * 2) * (kRenderWidth / 2));
    ExpectPixel(quadX, kRenderHeight / 2, 0, 0, 0);
    GetTempRenderTexturePool().DestroyAll();
}

TEST_F(CameraRenderMesaTest, ASteadySceneDrawsItsQueuesWithoutAllocating)
{
    Camera* camera = SolidCamera(0, 0, 0, 0, Rectf(0, 0, 1, 1));
    // Drawn through the loop without the test renderer's immediate-mode quads, whose streaming is the device's.
    Quad("Opaque", Vector3f(-0.5f, 0, 5), 0.5f, ColorMaterial(kOpaqueShader, 1, 0, 0, 1))->drawQuad = false;
    Quad("Blended", Vector3f(0.5f, 0, 5), 0.5f, ColorMaterial(kBlendedShader, 0, 1, 0, 0.5f))->drawQuad = false;
    CullingOutput output;
    Camera::Cull(camera, output);
    ASSERT_EQ(output.visibleRenderers.Size(), 2u);
    CameraRenderQueues& queues = camera->GetRenderQueues();
    // The first frame makes the programs and grows the lists.
    DrawCameraQueues(queues, kRenderPathForward, output, true);
    for (int frame = 0; frame < 2; ++frame)
    {
        const uint64_t before = GetThreadAllocationRequestCount();
        DrawCameraQueues(queues, kRenderPathForward, output, true);
        EXPECT_EQ(GetThreadAllocationRequestCount() - before, 0u) << frame;
    }
}
