// The canvas manager: render order of listed canvases, the frame hooks at their points, camera canvases
// whose camera is off, overlays drawing their nested canvases, and the sRGB write around overlays.
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/IntermediateRenderers.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Tests/Runtime/UI/UITestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace uitest;
using Orvel::GameObject;

class CanvasManagerTest : public UITest
{
};

TEST_F(CanvasManagerTest, OverlaysAreListedBySortingOrderAndEqualOrdersGoAfter)
{
    Canvas* one = NewCanvas("One", nullptr, kCanvasScreenSpaceOverlay, 1);
    Canvas* zero = NewCanvas("Zero", nullptr, kCanvasScreenSpaceOverlay, 0);
    CanvasManager& manager = *GetCanvasManager();
    EXPECT_EQ(manager.GetCanvases(), (std::vector<Canvas*>{zero, one}));
    EXPECT_EQ(manager.GetRenderOrder(one), 1);
    Canvas* alsoZero = NewCanvas("Also Zero", nullptr, kCanvasScreenSpaceOverlay, 0);
    EXPECT_EQ(manager.GetCanvases(), (std::vector<Canvas*>{zero, alsoZero, one}));
    Canvas* nested = NewCanvas("Nested", one->GetGameObjectPtr()->GetTransform(), kCanvasScreenSpaceOverlay);
    EXPECT_EQ(manager.GetRenderOrder(nested), 3);
}

TEST_F(CanvasManagerTest, EveryHookIsInstalledAndTheOverlaySlotOfTheScreenShotToo)
{
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    for (PlayerLoopCallback hook : {hooks.canvasUpdate, hooks.canvasUpdateCameraCanvases, hooks.canvasWillRender,
                                    hooks.canvasRenderWorld, hooks.canvasRenderCamera, hooks.canvasRenderOverlays})
        EXPECT_NE(hook, nullptr);
    EXPECT_NE(GetRenderManagerSlots().renderOverlayCanvases, nullptr);
    // The script rebuild is skipped silently while the script side has no canvas class.
    hooks.canvasWillRender();
    EXPECT_TRUE(messages.empty());
}

TEST_F(CanvasManagerTest, ACameraCanvasWhoseCameraIsOffIsLaidOutButNeitherPlacedNorSubmitted)
{
    GameObject* cameraObject = NewObject("Camera", nullptr, false);
    auto* camera = Add<Camera>(*cameraObject);
    Canvas* canvas = NewCanvas("Camera Canvas", nullptr, kCanvasScreenSpaceOverlay);
    canvas->SetCamera(camera);
    canvas->SetRenderMode(kCanvasScreenSpaceCamera);
    canvas->SetPlaneDistance(10.0f);
    GameObject* element = NewObject("Element", canvas->GetGameObjectPtr()->GetTransform());
    NewQuadRenderer(*element, Rectf(0, 0, 10, 10), NewUIMaterial());
    camera->SetEnabled(false);
    ASSERT_EQ(Canvas::GetRenderMode(*canvas), kCanvasScreenSpaceCamera);
    RectTransform* rect = RectOf(*canvas->GetGameObjectPtr());
    rect->SetSizeDelta(Vector2f(1.0f, 1.0f));
    GetPlayerLoopHooks().canvasUpdate();
    EXPECT_NE(rect->GetSizeDelta().x, 1.0f); // laid out in the early hook
    const Vector3f before = rect->GetPosition();
    GetPlayerLoopHooks().canvasRenderCamera();
    EXPECT_EQ(camera->GetIntermediateRenderers().GetCount(), 0);
    EXPECT_EQ(rect->GetPosition().z, before.z);
    camera->SetEnabled(true);
    GetPlayerLoopHooks().canvasUpdateCameraCanvases();
    EXPECT_FLOAT_EQ(rect->GetPosition().z, 10.0f);
    GetPlayerLoopHooks().canvasRenderCamera();
    EXPECT_EQ(camera->GetIntermediateRenderers().GetCount(), 1);
}

TEST_F(CanvasManagerTest, AnOverlayRootDrawsItsNestedCanvasAtItsPlaceholderWithSRGBWriteAroundIt)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    Canvas* root = NewCanvas("Root", nullptr, kCanvasScreenSpaceOverlay);
    Canvas* nested = NewCanvas("Nested", root->GetGameObjectPtr()->GetTransform(), kCanvasScreenSpaceOverlay);
    GameObject* element = NewObject("Element", nested->GetGameObjectPtr()->GetTransform());
    NewQuadRenderer(*element, Rectf(0, 0, 10, 10), NewUIMaterial());
    GetPlayerLoopHooks().canvasUpdate();
    GetPlayerLoopHooks().canvasRenderOverlays();
    // The root's only batch stands for the nested canvas, which draws its own.
    const CanvasBatchChunk& chunk = root->GetBatchData().chunks.at(0);
    ASSERT_EQ(chunk.GetBatchCount(), 1u);
    EXPECT_TRUE(chunk.placeholders[0]);
    EXPECT_TRUE(nested->GetBatchData().HasBatches());
    // Set for each canvas drawn (off in gamma space), off after each.
    EXPECT_EQ(device.srgbWrites, (std::vector<bool>{false, false, false, false}));
    // The meshes go while the device that made their buffers is still there.
    nested->SetEnabled(false);
    root->SetEnabled(false);
    DeleteShadersAndMaterials();
    SetGfxDevice(nullptr);
}
