// The toolkit camera on an engine camera over the real scene: resolution rules and scale modes, the visible
// and native areas, zoom, inherited settings, rendering a region of a parent's screen, the projection it
// gives the engine camera, the platform shifts through the platform seam, and the camera anchor.
#include <cmath>

#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/SkrimkitTestSupport.h"
#include "Toolkits/Skrimkit/Camera/skrimCamera.h"
#include "Toolkits/Skrimkit/Camera/skrimCameraAnchor.h"
#include "Toolkits/Skrimkit/Sprites/skrimCollectionSize.h"

namespace
{
using managed::Ref;
using OrvelEngine::Matrix4x4;
using OrvelEngine::Rect;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Skrimkit::skrimCamera;
using Skrimkit::skrimCameraAnchor;
using Skrimkit::skrimCameraSetup;
using Skrimkit::skrimResolutionRule;
using Skrimkit::skrimScaleMode;

::testing::AssertionResult CameraRectNear(Rect actual, Rect expected)
{
    const float a[4] = {actual.x, actual.y, actual.width, actual.height};
    const float e[4] = {expected.x, expected.y, expected.width, expected.height};
    for (int i = 0; i < 4; ++i)
    {
        if (std::fabs(a[i] - e[i]) > 1e-4f)
            return ::testing::AssertionFailure() << "(" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3]
                                                 << ") against (" << e[0] << ", " << e[1] << ", " << e[2] << ", " << e[3]
                                                 << ")";
    }
    return ::testing::AssertionSuccess();
}

class ToolkitCameraTest : public skrimtest::SkrimkitTest
{
public:
    void SetUp() override
    {
        SkrimkitTest::SetUp();
        SetScreen(1136, 640);
    }
    void TearDown() override
    {
        GetRenderManager().SetWindowRect(Rectf(0, 0, 128, 128));
        SkrimkitTest::TearDown();
    }
    static void SetScreen(int width, int height)
    {
        GetRenderManager().SetWindowRect(Rectf(0, 0, static_cast<float>(width), static_cast<float>(height)));
    }

    // An engine camera with a toolkit camera of the current layout and the default settings beside it.
    Ref<skrimCamera> NewToolkitCamera(const char* name)
    {
        Orvel::GameObject* gameObject = NewGameObject(name, true);
        auto* camera = static_cast<::Camera*>(
            Object::CreateObjectByClassID(::Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        camera->Reset();
        gameObject->AttachComponent(*camera);
        Orvel::MonoBehaviour* behaviour = AddScriptTo(*gameObject, skrimCamera::Class());
        Ref<skrimCamera> toolkit(static_cast<skrimCamera*>(behaviour->GetInstance()));
        // A camera added at run time starts at layout 0 and was upgraded as such: give it the current defaults.
        toolkit->setup = managed::New<skrimCameraSetup>();
        toolkit->UpdateCameraMatrices();
        return toolkit;
    }
    static Ref<skrimResolutionRule> Rule(int32_t kind, int32_t width, int32_t height, int32_t scaleMode)
    {
        Ref<skrimResolutionRule> rule = managed::New<skrimResolutionRule>();
        rule->matchKind = kind;
        rule->matchWidth = width;
        rule->matchHeight = height;
        rule->scaleMode = scaleMode;
        rule->placementMode = skrimResolutionRule::kPlaceCentered;
        return rule;
    }
};

TEST_F(ToolkitCameraTest, TheDefaultRuleFitsTheNativeAreaInsideTheScreen)
{
    Ref<skrimCamera> camera = NewToolkitCamera("Camera");
    EXPECT_EQ(camera->formatVersion, 1);
    EXPECT_EQ(skrimCamera::get_Instance(), camera);
    EXPECT_TRUE(CameraRectNear(camera->visibleArea, Rect(-5.68f, -3.2f, 11.36f, 6.4f)));
    EXPECT_TRUE(CameraRectNear(camera->nativeArea, Rect(-4.8f, -3.2f, 9.6f, 6.4f)));
    EXPECT_EQ(camera->targetResolution, Vector2(1136, 640));
    EXPECT_TRUE(skrimtest::VectorNear(camera->get_VisibleOffset(), Vector2(-0.88f, 0.0f)));

    SetScreen(960, 640);
    camera->UpdateCameraMatrices();
    EXPECT_TRUE(CameraRectNear(camera->visibleArea, Rect(-4.8f, -3.2f, 9.6f, 6.4f)));
    Ref<OrvelEngine::Camera> engine = camera->get_engineCamera();
    EXPECT_TRUE(engine->get_orthographic());
}

TEST_F(ToolkitCameraTest, ScaleModesGiveTheirScalePairs)
{
    Ref<skrimResolutionRule> rule = Rule(2, 0, 0, 0);
    rule->fixedScale = 1.5f;
    struct ScaleCase
    {
        int32_t mode;
        float width, height;
        Vector2 expected;
    };
    const ScaleCase cases[] = {
        {0, 1136, 640, Vector2(1.5f, 1.5f)},        {1, 1136, 640, Vector2(1136.0f / 960, 1136.0f / 960)},
        {2, 1136, 640, Vector2(1, 1)},               {3, 1136, 640, Vector2(1, 1)},
        {3, 1024, 768, Vector2(1024.0f / 960, 1024.0f / 960)},
        {4, 1136, 640, Vector2(1136.0f / 960, 1)},   {5, 672, 448, Vector2(0.5f, 0.5f)},
        {5, 2496, 1664, Vector2(2, 2)},              {6, 2496, 1664, Vector2(1, 1)},
        {7, 1136, 640, Vector2(1136.0f / 960, 1136.0f / 960)},
        {42, 1136, 640, Vector2(1, 1)},
    };
    for (const ScaleCase& c : cases)
    {
        rule->scaleMode = c.mode;
        EXPECT_TRUE(skrimtest::VectorNear(rule->ScaleFor(c.width, c.height, 960, 640), c.expected)) << c.mode << " " << c.width;
    }
}

TEST_F(ToolkitCameraTest, RulesMatchByResolutionAspectOrAnyAndTheFirstMatchWins)
{
    Ref<skrimResolutionRule> aspect = Rule(1, 0, 0, 3);
    EXPECT_TRUE(aspect->Matches(1024, 768));
    EXPECT_FALSE(aspect->Matches(1136, 640));
    Ref<skrimResolutionRule> exact = Rule(0, 960, 640, 3);
    EXPECT_TRUE(exact->Matches(960, 640));
    EXPECT_FALSE(exact->Matches(640, 960));
    EXPECT_FALSE(Rule(3, 0, 0, 3)->Matches(960, 640));

    Ref<skrimCamera> camera = NewToolkitCamera("Camera");
    Ref<skrimResolutionRule> any = Rule(2, 0, 0, 6);
    Ref<skrimResolutionRule> laterAny = Rule(2, 0, 0, 5);
    camera->resolutionRules = managed::Array<skrimResolutionRule>::New(4);
    (*camera->resolutionRules)[0] = exact;
    (*camera->resolutionRules)[1] = aspect;
    (*camera->resolutionRules)[2] = any;
    (*camera->resolutionRules)[3] = laterAny;
    EXPECT_EQ(camera->get_CurrentRule(), any);
    SetScreen(960, 640);
    EXPECT_EQ(camera->get_CurrentRule(), exact);
    SetScreen(1024, 768);
    EXPECT_EQ(camera->get_CurrentRule(), aspect);
    camera->resolutionRules = managed::Array<skrimResolutionRule>::New(0);
    EXPECT_EQ(camera->get_CurrentRule(), nullptr);
    // Without a rule: scale 1, no offset, so the screen shows at its own size.
    SetScreen(1136, 640);
    camera->UpdateCameraMatrices();
    EXPECT_TRUE(CameraRectNear(camera->visibleArea, Rect(-5.68f, -3.2f, 11.36f, 6.4f)));

    // Legacy rules: a zero or -1 size matches any screen, another size exactly.
    struct LegacyCase
    {
        int32_t width, height, kind;
    };
    for (const LegacyCase& c : {LegacyCase{-1, -1, 2}, LegacyCase{0, 0, 2}, LegacyCase{480, 320, 0}})
    {
        Ref<skrimResolutionRule> legacy = Rule(1, c.width, c.height, 3);
        legacy->Upgrade(true);
        EXPECT_EQ(legacy->matchKind, 1);
        legacy->Upgrade(false);
        EXPECT_EQ(legacy->matchKind, c.kind) << c.width;
    }
}

TEST_F(ToolkitCameraTest, TheProjectionFollowsTheScaleModeAndPlacement)
{
    Ref<skrimCamera> camera = NewToolkitCamera("Camera");
    Ref<OrvelEngine::Camera> engine = camera->get_engineCamera();
    const float nearPlane = engine->get_nearClipPlane();
    const float farPlane = engine->get_farClipPlane();
    // Screen 1136 x 640; (sx, sy) and the placement offset worked out by hand for each mode and origin.
    struct ProjectionCase
    {
        int32_t mode, origin;
        float sx, sy, ox, oy;
    };
    const float wide = 1136.0f / 960.0f;
    const ProjectionCase cases[] = {
        {0, 1, 1.5f, 1.5f, 0, 0}, {1, 1, wide, wide, 0, 0}, {2, 1, 1, 1, 0, 0},    {3, 1, 1, 1, 0, 0},
        {4, 1, wide, 1, 0, 0},    {5, 1, 1, 1, 0, 0},       {6, 1, 1, 1, 0, 0},    {7, 1, wide, wide, 0, 0},
        {2, 0, 1, 1, -88, 0},     {7, 0, wide, wide, 0, 59}, {0, 0, 1.5f, 1.5f, 152, 160},
    };
    for (const ProjectionCase& c : cases)
    {
        Ref<skrimResolutionRule> rule = Rule(2, 0, 0, c.mode);
        rule->fixedScale = 1.5f;
        camera->resolutionRules = managed::Array<skrimResolutionRule>::New(1);
        (*camera->resolutionRules)[0] = rule;
        camera->setup->originKind = c.origin;
        camera->UpdateCameraMatrices();
        const float w = 0.01f;
        const float shiftX = c.origin == 1 ? 568.0f : 0.0f;
        const float shiftY = c.origin == 1 ? 320.0f : 0.0f;
        const float l = (c.ox - shiftX) * w;
        const float r = (c.ox + 1136.0f - shiftX) * w;
        const float b = (c.oy - shiftY) * w;
        const float t = (c.oy + 640.0f - shiftY) * w;
        const Matrix4x4 m = engine->get_projectionMatrix();
        EXPECT_NEAR(m.m00, c.sx * 2.0f / (r - l), 1e-5f) << c.mode << "/" << c.origin;
        EXPECT_NEAR(m.m03, -(r + l) / (r - l), 1e-5f) << c.mode << "/" << c.origin;
        EXPECT_NEAR(m.m11, c.sy * 2.0f / (t - b), 1e-5f) << c.mode << "/" << c.origin;
        EXPECT_NEAR(m.m13, -(t + b) / (t - b), 1e-5f) << c.mode << "/" << c.origin;
        EXPECT_NEAR(m.m22, -2.0f / (farPlane - nearPlane), 1e-6f);
        EXPECT_NEAR(m.m23, -(farPlane + nearPlane) / (farPlane - nearPlane), 1e-5f);
        EXPECT_EQ(m.m33, 1.0f);
        EXPECT_EQ(m.m01 + m.m02 + m.m10 + m.m12 + m.m20 + m.m21 + m.m30 + m.m31 + m.m32, 0.0f);
        EXPECT_TRUE(CameraRectNear(camera->visibleArea, Rect(l / c.sx, b / c.sy, 11.36f / c.sx, 6.4f / c.sy)))
            << c.mode << "/" << c.origin;
    }

    // Platforms 2, 5 and 7 shift by half a pixel; the phone's number does not.
    camera->setup->originKind = 1;
    (*camera->resolutionRules)[0] = Rule(2, 0, 0, 3);
    for (int32_t platform : {2, 5, 7, 8})
    {
        skrimCamera::platformSeamSet = true;
        skrimCamera::platformSeam = platform;
        camera->UpdateCameraMatrices();
        const float d = platform == 8 ? 0.0f : 0.5f;
        const Matrix4x4 m = engine->get_projectionMatrix();
        EXPECT_NEAR(m.m03, -((-568.0f + d) + (568.0f + d)) / 1136.0f, 1e-6f) << platform;
        EXPECT_NEAR(m.m13, -((-320.0f - d) + (320.0f - d)) / 640.0f, 1e-6f) << platform;
        // Without applying, the projection asked for never shifts.
        const Matrix4x4 plain = camera->ComputeProjection(camera.Get(), (*camera->resolutionRules)[0].Get(), false);
        EXPECT_EQ(plain.m03, 0.0f);
    }
}

TEST_F(ToolkitCameraTest, OnTheTurningPlatformLandscapeScreensTurnTheProjection)
{
    Ref<skrimCamera> camera = NewToolkitCamera("Camera");
    Ref<OrvelEngine::Camera> engine = camera->get_engineCamera();
    const Matrix4x4 upright = engine->get_projectionMatrix();
    const bool created = GetScreenManagerPtr() == nullptr;
    if (created)
        CreateScreenManager();
    const ScreenValues saved = GetScreenValues();
    skrimCamera::platformSeamSet = true;
    skrimCamera::platformSeam = 21;
    // Landscape left turns by -90 degrees about z, landscape right by +90, portrait not at all.
    struct TurnCase
    {
        int32_t orientation;
        float sign;
    };
    for (const TurnCase& c : {TurnCase{3, 1.0f}, TurnCase{4, -1.0f}, TurnCase{1, 0.0f}})
    {
        GetScreenValues().contentOrientation = c.orientation;
        GetScreenValues().requestedOrientation = c.orientation;
        camera->UpdateCameraMatrices();
        const Matrix4x4 m = engine->get_projectionMatrix();
        if (c.sign == 0.0f)
        {
            EXPECT_NEAR(m.m00, upright.m00, 1e-6f);
            EXPECT_NEAR(m.m01, 0.0f, 1e-6f);
            continue;
        }
        EXPECT_NEAR(m.m00, 0.0f, 1e-6f) << c.orientation;
        EXPECT_NEAR(m.m01, c.sign * upright.m11, 1e-6f) << c.orientation;
        EXPECT_NEAR(m.m10, -c.sign * upright.m00, 1e-6f) << c.orientation;
        EXPECT_NEAR(m.m22, upright.m22, 1e-6f);
    }
    GetScreenValues() = saved;
    if (created)
        ReleaseScreenManager();
}

TEST_F(ToolkitCameraTest, ZoomMagnifiesTheContentAndNeverReachesZero)
{
    Ref<skrimCamera> camera = NewToolkitCamera("Camera");
    camera->set_zoomFactor(2.0f);
    camera->UpdateCameraMatrices();
    EXPECT_TRUE(CameraRectNear(camera->visibleArea, Rect(-2.84f, -1.6f, 5.68f, 3.2f)));
    EXPECT_TRUE(CameraRectNear(camera->nativeArea, Rect(-2.4f, -1.6f, 4.8f, 3.2f)));
    EXPECT_FLOAT_EQ(camera->get_ZoomScale(), 0.5f);
    camera->set_zoomFactor(0.0f);
    EXPECT_FLOAT_EQ(camera->get_zoomFactor(), 0.01f);
    camera->set_ZoomScale(0.0f);
    EXPECT_FLOAT_EQ(camera->get_zoomFactor(), 1000.0f);
    camera->set_ZoomScale(4.0f);
    EXPECT_FLOAT_EQ(camera->get_zoomFactor(), 0.25f);
}

TEST_F(ToolkitCameraTest, ACameraUsesItsRootsSettingsAndMayRenderARegionOfTheParentScreen)
{
    SetScreen(960, 640);
    Ref<skrimCamera> parent = NewToolkitCamera("Parent");
    parent->setup->pixelsPerWorldUnit = 50.0f;
    Ref<skrimCamera> middle = NewToolkitCamera("Middle");
    Ref<skrimCamera> child = NewToolkitCamera("Child");
    middle->set_inheritFrom(parent.Get());
    child->set_inheritFrom(middle.Get());
    EXPECT_EQ(child->get_SettingsRoot(), parent);
    child->UpdateCameraMatrices();
    EXPECT_TRUE(CameraRectNear(child->visibleArea, Rect(-9.6f, -6.4f, 19.2f, 12.8f)));
    EXPECT_FLOAT_EQ(child->WorldSizeOfPixel(1.0f), 0.02f);

    // Settings that loop back end at the camera asked.
    parent->set_inheritFrom(child.Get());
    EXPECT_EQ(middle->get_SettingsRoot(), middle);
    parent->set_inheritFrom(nullptr);

    // The bottom-left quarter of the parent's full screen, in native pixels.
    Ref<skrimCamera> region = NewToolkitCamera("Region");
    Ref<skrimCamera> screen = NewToolkitCamera("Screen");
    region->set_inheritFrom(screen.Get());
    region->clipToParentViewport = true;
    region->viewportRegion = OrvelEngine::Vector4(0.0f, 0.0f, 480.9f, 320.0f);
    region->UpdateCameraMatrices();
    Ref<OrvelEngine::Camera> engine = region->get_engineCamera();
    EXPECT_TRUE(CameraRectNear(engine->get_rect(), Rect(0.0f, 0.0f, 0.5f, 0.5f)));
    EXPECT_EQ(region->targetResolution, Vector2(960, 640));  // the parent's screen, not the region
    EXPECT_TRUE(CameraRectNear(region->visibleArea, Rect(-4.8f, -3.2f, 4.8f, 3.2f)));
    EXPECT_NE(skrimCamera::get_Instance(), region);
}

TEST_F(ToolkitCameraTest, CamerasAreFoundByLayerAndLeaveTheListWhenDisabled)
{
    Ref<skrimCamera> first = NewToolkitCamera("First");
    Ref<skrimCamera> second = NewToolkitCamera("Second");
    first->get_engineCamera()->set_cullingMask(1 << 3);
    second->get_engineCamera()->set_cullingMask(1 << 5);
    EXPECT_EQ(skrimCamera::CameraForLayer(5), second);
    EXPECT_EQ(skrimCamera::CameraForLayer(3 + 32), first);
    EXPECT_EQ(skrimCamera::CameraForLayer(4), nullptr);
    second->set_enabled(false);
    EXPECT_EQ(skrimCamera::CameraForLayer(5), nullptr);
    second->set_enabled(true);
    EXPECT_EQ(skrimCamera::CameraForLayer(5), second);
}

TEST_F(ToolkitCameraTest, AnchorsPinTheirObjectToACornerOfTheVisibleArea)
{
    Ref<skrimCamera> camera = NewToolkitCamera("Camera");
    Orvel::MonoBehaviour* behaviour = AddScript(skrimCameraAnchor::Class(), "Anchored");
    Ref<skrimCameraAnchor> anchor(static_cast<skrimCameraAnchor*>(behaviour->GetInstance()));
    anchor->set_AnchorCamera(camera->get_engineCamera().Borrow());
    anchor->set_anchor(8);
    anchor->pixelOffset = Vector2(-10.0f, -10.0f);
    Ref<OrvelEngine::Transform> transform = anchor->get_transform();
    transform->set_localPosition(Vector3(0.0f, 0.0f, 4.0f));
    anchor->UpdateTransform();
    EXPECT_TRUE(skrimtest::VectorNear(transform->get_localPosition(), Vector3(5.58f, 3.1f, 4.0f)));
    anchor->useNativeArea = true;
    anchor->set_anchor(4);
    anchor->UpdateTransform();
    EXPECT_TRUE(skrimtest::VectorNear(transform->get_localPosition(), Vector3(-0.1f, -0.1f, 4.0f)));

    // An older layout's value counted rows from the top: 0 was the upper left.
    struct LegacyCase
    {
        int32_t legacy, reads;
    };
    for (const LegacyCase& c : {LegacyCase{0, 6}, LegacyCase{2, 8}, LegacyCase{4, 4}, LegacyCase{7, 1}})
    {
        anchor->legacyAnchorValue = c.legacy;
        EXPECT_EQ(anchor->get_anchor(), c.reads) << c.legacy;
        EXPECT_EQ(anchor->legacyAnchorValue, -1);
        EXPECT_EQ(anchor->anchorValue, c.reads);
    }
}

TEST_F(ToolkitCameraTest, CollectionSizesFollowTheCameraKind)
{
    Ref<skrimCamera> camera = NewToolkitCamera("Camera");
    using Skrimkit::skrimCollectionSize;
    struct SizeCase
    {
        int32_t projection, sizing;
        int32_t mode;
        float ortho, height, ppm;
    };
    const SizeCase cases[] = {
        {1, 0, 1, 0.5f, 100.0f, 100.0f},  // perspective: 100 pixels per meter
        {0, 1, 0, 7.0f, 640.0f, 100.0f},  // orthographic size and native height
        {0, 0, 1, 0.5f, 25.0f, 25.0f},    // its pixels per unit
    };
    for (const SizeCase& c : cases)
    {
        camera->setup->projectionKind = c.projection;
        camera->setup->orthoSizing = c.sizing;
        camera->setup->orthoHalfHeight = 7.0f;
        camera->setup->pixelsPerWorldUnit = 25.0f;
        Ref<skrimCollectionSize> size = skrimCollectionSize::ForCamera(camera.Get());
        EXPECT_EQ(size->mode, c.mode);
        EXPECT_FLOAT_EQ(size->get_OrthoSize(), c.ortho);
        EXPECT_FLOAT_EQ(size->get_TargetHeight(), c.height);
        EXPECT_FLOAT_EQ(size->pixelsPerMeter, c.ppm);
    }
}
} // namespace
