// Light culling through a camera's cull: skip rules, the main directional light, fading at the frustum's edge,
// near-plane crossings and clipped rectangles, baked lights, the per-renderer light runs, and baked rooms.
#include <vector>

#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/CullingScene.h"
#include "Runtime/Rendering/LightCulling.h"
#include "Runtime/Rendering/OcclusionPortal.h"
#include "Runtime/Rendering/SceneSettings.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Platform/Occlusion/OcclusionTestRooms.h"
#include "Tests/Runtime/Rendering/LightTestSupport.h"
#include "Tests/Runtime/Rendering/OcclusionSettingsBody.h"

using namespace renderingtest;

namespace
{
class LightCullingTest : public LightTest
{
protected:
    void SetUp() override
    {
        LightTest::SetUp();
        camera = NewCamera(0);
    }
    const VisibleLightList& Cull()
    {
        Camera::Cull(camera, output);
        return output.visibleLights;
    }
    // The run of light indices of visible renderer i.
    std::vector<int32_t> RunOf(TestRenderer* renderer)
    {
        for (size_t i = 0; i < output.visibleRenderers.Size(); ++i)
            if (output.visibleRenderers[i].renderer == renderer)
                return std::vector<int32_t>(output.perObjectLightIndices.begin() + output.perObjectLightOffsets[i],
                                            output.perObjectLightIndices.begin() + output.perObjectLightOffsets[i + 1]);
        ADD_FAILURE() << "renderer not visible";
        return {};
    }
    TestRenderer* Place(const Vector3f& position, float extent)
    {
        TestRenderer* renderer = NewRenderer();
        renderer->GetGameObjectPtr()->GetTransform()->SetPosition(position);
        renderer->SetLocalBounds(AABB(Vector3f(0, 0, 0), Vector3f(extent, extent, extent)));
        Renderer::UpdatePendingRenderers();
        return renderer;
    }

    Camera* camera = nullptr;
    CullingOutput output;
};
} // namespace

TEST_F(LightCullingTest, LightsThatCannotLightTheViewAreAbsent)
{
    camera->SetCullingMask(1u << 0);
    struct Case
    {
        const char* what;
        void (*spoil)(Light&);
    };
    const Case cases[] = {
        {"masks share no layer", [](Light& l) { l.SetCullingMask(1u << 5); }},
        {"intensity 0.005", [](Light& l) { l.SetIntensity(0.005f); }},
        {"baked only", [](Light& l) { l.SetActuallyLightmapped(true); l.SetLightmapping(2); }},
        {"area", [](Light& l) { l.SetType(kLightArea); }},
    };
    for (const Case& c : cases)
    {
        Light* light = NewLight(kLightDirectional, Vector3f(0, 0, 0));
        c.spoil(*light);
        EXPECT_TRUE(Cull().lights.Empty()) << c.what;
        light->SetEnabled(false);
    }
}

TEST_F(LightCullingTest, TheMainDirectionalLightIsTheFirstOfTheGreatestImportance)
{
    Light* quiet = NewLight(kLightDirectional, Vector3f(0, 0, 0));
    quiet->SetRenderMode(kLightRenderNotPixel);
    quiet->SetIntensity(8.0f);
    Light* first = NewLight(kLightDirectional, Vector3f(0, 0, 0));
    Light* second = NewLight(kLightDirectional, Vector3f(0, 0, 0));
    const VisibleLightList& lights = Cull();
    ASSERT_EQ(lights.lights.Size(), 3u);
    EXPECT_TRUE(lights.hasMainDirectional);
    EXPECT_EQ(lights.directionalCount, 3u);
    EXPECT_EQ(lights.lights[0].light, first);
    EXPECT_EQ(lights.lights[1].light, quiet);
    EXPECT_EQ(lights.lights[2].light, second);
    EXPECT_FALSE(lights.lights[0].crossesNear);

    first->SetRenderMode(kLightRenderNotPixel);
    second->SetRenderMode(kLightRenderNotPixel);
    EXPECT_FALSE(Cull().hasMainDirectional);
    EXPECT_EQ(Cull().lights[0].light, quiet);
}

TEST_F(LightCullingTest, PointLightsJustOutsideTheViewFadeAndFurtherOnesGo)
{
    // The right plane of a 60 degree square view: a point (x, 0, 10) lies x cos 30 - 5 behind it.
    Light* fading = NewLight(kLightPoint, Vector3f(6.5f / 0.8660254f, 0, 10));
    fading->SetRange(1.0f);
    Light* gone = NewLight(kLightPoint, Vector3f(7.0f / 0.8660254f + 0.01f, 0, 10));
    gone->SetRange(1.0f);
    Light* ahead = NewLight(kLightPoint, Vector3f(0, 0, 10));
    ahead->SetRange(1.0f);
    const VisibleLightList& lights = Cull();
    ASSERT_EQ(lights.lights.Size(), 2u);
    EXPECT_EQ(lights.onScreenPointCount, 1u);
    EXPECT_EQ(lights.offScreenPointCount, 1u);
    EXPECT_EQ(lights.lights[0].light, ahead);
    EXPECT_TRUE(lights.lights[0].onScreen);
    EXPECT_EQ(lights.lights[0].fade, 1.0f);
    EXPECT_GT(lights.lights[0].screenRect.width, 0.0f);
    EXPECT_EQ(lights.lights[1].light, fading);
    EXPECT_TRUE(lights.lights[1].offScreen);
    EXPECT_NEAR(lights.lights[1].fade, 0.5f, 1e-3f);
    EXPECT_EQ(lights.lights[1].screenRect.width, 0.0f);
}

TEST_F(LightCullingTest, LightsAroundOrBehindTheCameraCrossTheNearPlane)
{
    Light* around = NewLight(kLightPoint, Vector3f(0, 0, 1));
    around->SetRange(3.0f);
    // A spot behind the camera pointing into the view: only the part in front of the near plane counts.
    Light* spot = NewLight(kLightSpot, Vector3f(0, 0, -2));
    spot->SetRange(20.0f);
    const VisibleLightList& lights = Cull();
    ASSERT_EQ(lights.lights.Size(), 2u);
    const VisibleLight& spotEntry = lights.lights[0];
    EXPECT_EQ(spotEntry.light, spot);
    EXPECT_EQ(lights.onScreenSpotCount, 1u);
    EXPECT_TRUE(spotEntry.crossesNear);
    EXPECT_FALSE(spotEntry.crossesFar);
    EXPECT_GT(spotEntry.screenRect.width, 0.0f);
    EXPECT_LE(spotEntry.screenRect.x + spotEntry.screenRect.width, 1.0f + 1e-6f);
    EXPECT_GE(spotEntry.screenRect.x, 0.0f);
    const VisibleLight& pointEntry = lights.lights[1];
    EXPECT_EQ(pointEntry.light, around);
    EXPECT_TRUE(pointEntry.onScreen);
    EXPECT_TRUE(pointEntry.crossesNear);
    EXPECT_EQ(pointEntry.screenRect.width, 1.0f);
}

TEST_F(LightCullingTest, BakedLightsWithoutShadowsStayListedButOffTheScreen)
{
    Light* baked = NewLight(kLightPoint, Vector3f(0, 0, 10));
    baked->SetActuallyLightmapped(true);
    baked->SetLightmapping(1);
    const VisibleLightList& lights = Cull();
    ASSERT_EQ(lights.lights.Size(), 1u);
    EXPECT_EQ(lights.lights[0].lightmapping, 1);
    EXPECT_FALSE(lights.lights[0].shadowsInView);
    EXPECT_FALSE(lights.lights[0].onScreen);
    EXPECT_EQ(lights.lights[0].screenRect.width, 0.0f);
    EXPECT_EQ(lights.lights[0].screenRect.height, 0.0f);
}

TEST_F(LightCullingTest, RenderersTakeTheLightsThatReachThem)
{
    Light* sun = NewLight(kLightDirectional, Vector3f(0, 0, 0));
    Light* spot = NewLight(kLightSpot, Vector3f(0, 0, 5));
    spot->SetRange(10.0f);
    Light* point = NewLight(kLightPoint, Vector3f(3, 0, 20));
    point->SetRange(1.0f);
    TestRenderer* inCone = Place(Vector3f(0, 0, 10), 0.5f);
    TestRenderer* besideCone = Place(Vector3f(2.2f, 0, 8), 0.3f);
    // Its box overlaps the point light's box but not its sphere.
    TestRenderer* corner = Place(Vector3f(3.9f, 0.9f, 20.9f), 0.05f);
    TestRenderer* sprite = Place(Vector3f(3.9f, 0.9f, 20.9f), 0.05f);
    sprite->SetKind(kRendererSprite);
    TestRenderer* touched = Place(Vector3f(3.5f, 0, 20), 0.25f);
    const VisibleLightList& lights = Cull();
    ASSERT_EQ(lights.lights.Size(), 3u);
    EXPECT_EQ(lights.lights[1].light, spot);
    EXPECT_EQ(lights.lights[2].light, point);
    (void)sun;
    EXPECT_EQ(RunOf(inCone), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(RunOf(besideCone), (std::vector<int32_t>{0}));
    EXPECT_EQ(RunOf(corner), (std::vector<int32_t>{0}));
    EXPECT_EQ(RunOf(sprite), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(RunOf(touched), (std::vector<int32_t>{0, 2}));
}

TEST_F(LightCullingTest, TheScissorFollowsTheLightRectangleInsideTheCamera)
{
    device.calls.clear();
    SetLightScissorRect(Rectf(0.25f, 0.5f, 0.5f, 0.25f), Rectf(10, 20, 100, 40), false, device);
    ASSERT_FALSE(device.calls.empty());
    EXPECT_EQ(device.calls.back(), "SetScissorRect");
    const int rect[4] = {1, 2, 3, 4};
    SetLightScissorEnabled(false, rect, device);
    EXPECT_EQ(device.calls.back(), "DisableScissor");
}

TEST_F(LightCullingTest, ALightInARoomBehindAClosedDoorIsDroppedAndOneInTheSeenRoomKept)
{
    auto* door = static_cast<OcclusionPortal*>(Add(*NewObject("Door"), OcclusionPortal::kClassID));
    door->SetOpen(false);
    auto* settings = static_cast<SceneSettings*>(
        Object::CreateObjectByClassID(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settings->Reset();
    ReadObjectFromMemory(*settings, SceneSettingsBody(occlusiontest::BakeRooms(), {0, 0, 0}, {door->GetInstanceID()}), 0);
    SetGlobalManager(kSceneSettings, settings);
    settings->FinishLoad(0);
    GetScene().RebuildOcclusionIfNeeded();
    Light* hall = NewLight(kLightPoint, Vector3f(2, 0, 10));
    Light* side = NewLight(kLightPoint, Vector3f(-15, 0, 30));
    hall->SetRange(1.0f);
    side->SetRange(2.0f);
    const auto lit = [&](Light* light) {
        const VisibleLightList& lights = Cull();
        for (size_t i = 0; i < lights.lights.Size(); ++i)
            if (lights.lights[i].light == light)
                return true;
        return false;
    };
    EXPECT_TRUE(lit(hall));
    EXPECT_FALSE(lit(side)) << "the side room is not reached";
    door->SetOpen(true);
    EXPECT_TRUE(lit(side)) << "through the open door";
    SetGlobalManager(kSceneSettings, nullptr);
    DeleteObjectImmediately(settings);
}
