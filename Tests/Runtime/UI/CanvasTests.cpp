// Canvases and canvas groups: the effective mode, the screen-space layout of roots, camera placement, the
// parent search when canvases come and go, pixel perfection, scale values and inherited alpha.
#include <cmath>

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Tests/Runtime/UI/UITestSupport.h"

using namespace uitest;
using Orvel::GameObject;
using Orvel::Transform;

class CanvasTest : public UITest
{
protected:
    Camera* NewCamera(const char* name, Transform* parent = nullptr)
    {
        GameObject* gameObject = NewObject(name, parent, false);
        auto* camera = Add<Camera>(*gameObject);
        camera->SetFieldOfView(60.0f);
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->SetWindowRect(Rectf(0.0f, 0.0f, 1024.0f, 768.0f));
        return camera;
    }
    static RectTransform* RectOfCanvas(Canvas& canvas)
    {
        return static_cast<RectTransform*>(canvas.GetGameObjectPtr()->GetTransform());
    }
};

TEST_F(CanvasTest, ANewCanvasIsInWorldSpaceAndLeavesItsRectangleAlone)
{
    GameObject* gameObject = NewObject("World");
    RectOf(*gameObject)->SetSizeDelta(Vector2f(30.0f, 20.0f));
    auto* canvas = Add<Canvas>(*gameObject);
    EXPECT_EQ(canvas->GetStoredRenderMode(), kCanvasWorldSpace);
    EXPECT_EQ(Canvas::GetRenderMode(*canvas), kCanvasWorldSpace);
    LayOut();
    EXPECT_EQ(RectOf(*gameObject)->GetSizeDelta().x, 30.0f);
    EXPECT_EQ(RectOf(*gameObject)->GetLocalScale().x, 1.0f);
    // A stored mode outside the three acts as world space.
    canvas->SetRenderMode(7);
    EXPECT_EQ(Canvas::GetRenderMode(*canvas), kCanvasWorldSpace);
}

TEST_F(CanvasTest, AnOverlayRootCoversTheScreenAtItsScaleFactor)
{
    Canvas* canvas = NewCanvas("Overlay", nullptr, kCanvasScreenSpaceOverlay);
    canvas->SetScaleFactor(2.0f);
    LayOut();
    RectTransform* rect = RectOfCanvas(*canvas);
    EXPECT_EQ(rect->GetSizeDelta().x, 512.0f);
    EXPECT_EQ(rect->GetSizeDelta().y, 384.0f);
    EXPECT_EQ(rect->GetLocalScale().x, 2.0f);
    EXPECT_EQ(rect->GetLocalScale().z, 2.0f);
    EXPECT_EQ(rect->GetAnchoredPosition().x, 512.0f);
    EXPECT_EQ(rect->GetAnchoredPosition().y, 384.0f);
    EXPECT_EQ(rect->GetAnchorMax().x, 0.0f);
    EXPECT_EQ(rect->GetPivot().y, 0.5f);
    EXPECT_EQ(rect->GetPosition().x, 512.0f);
    // Mode 1 without a camera counts as an overlay.
    canvas->SetRenderMode(kCanvasScreenSpaceCamera);
    EXPECT_EQ(Canvas::GetRenderMode(*canvas), kCanvasScreenSpaceOverlay);
}

TEST_F(CanvasTest, ACameraCanvasIsScaledToWorldPixelsAndPlacedInFrontOfItsCamera)
{
    Camera* camera = NewCamera("Camera");
    camera->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    Canvas* canvas = NewCanvas("Camera Canvas", nullptr, kCanvasScreenSpaceOverlay);
    canvas->SetCamera(camera);
    canvas->SetPlaneDistance(100.0f);
    canvas->SetRenderMode(kCanvasScreenSpaceCamera);
    ASSERT_EQ(Canvas::GetRenderMode(*canvas), kCanvasScreenSpaceCamera);
    Canvas::UpdateCanvasRectTransform(*canvas, true);
    const float height = camera->GetPixelRect().height;
    const float perPixel = 2.0f * 100.0f * std::tan(30.0f * 3.14159265f / 180.0f) / height;
    RectTransform* rect = RectOfCanvas(*canvas);
    EXPECT_NEAR(rect->GetLocalScale().x, perPixel, 1e-7f);
    const Vector3f position = rect->GetPosition();
    EXPECT_NEAR(position.z, 103.0f, 1e-3f);
    EXPECT_NEAR(position.x, 1.0f, 1e-3f);
    // The scale factor multiplies the world size of a pixel.
    canvas->SetScaleFactor(2.0f);
    EXPECT_NEAR(rect->GetLocalScale().x, 2.0f * perPixel, 1e-7f);
}

TEST_F(CanvasTest, ACameraBelowItsOwnCanvasIsNotFollowed)
{
    Canvas* canvas = NewCanvas("Carrier", nullptr, kCanvasScreenSpaceOverlay);
    Camera* camera = NewCamera("Carried", canvas->GetGameObjectPtr()->GetTransform());
    camera->GetGameObjectPtr()->GetTransform()->SetLocalPosition(Vector3f(0.0f, 0.0f, -10.0f));
    canvas->SetCamera(camera);
    canvas->SetRenderMode(kCanvasScreenSpaceCamera);
    RectTransform* rect = RectOfCanvas(*canvas);
    rect->SetPosition(Vector3f(5.0f, 5.0f, 5.0f));
    Canvas::UpdateCameraCanvasTransform(*canvas);
    EXPECT_EQ(rect->GetPosition().x, 5.0f);
    EXPECT_EQ(rect->GetPosition().z, 5.0f);
}

TEST_F(CanvasTest, NestedCanvasesBecomeRootsWhileTheirRootIsDisabled)
{
    Canvas* root = NewCanvas("Root", nullptr, kCanvasScreenSpaceOverlay);
    Canvas* nested = NewCanvas("Nested", root->GetGameObjectPtr()->GetTransform(), kCanvasScreenSpaceOverlay);
    Canvas* deeper = NewCanvas("Deeper", nested->GetGameObjectPtr()->GetTransform(), kCanvasWorldSpace);
    CanvasManager& manager = *GetCanvasManager();
    EXPECT_EQ(nested->GetParentCanvas(), root);
    EXPECT_EQ(deeper->GetParentCanvas(), nested);
    EXPECT_EQ(manager.GetCanvases(), (std::vector<Canvas*>{root}));
    EXPECT_EQ(manager.GetRenderOrder(nested), 1); // not listed: the list's length
    // The nested canvas takes the root's mode.
    EXPECT_EQ(Canvas::GetRenderMode(*deeper), kCanvasScreenSpaceOverlay);

    root->SetEnabled(false);
    EXPECT_TRUE(nested->IsRootCanvas());
    EXPECT_EQ(deeper->GetParentCanvas(), nested);
    EXPECT_EQ(manager.GetCanvases(), (std::vector<Canvas*>{nested}));
    root->SetEnabled(true);
    EXPECT_EQ(nested->GetParentCanvas(), root);
    EXPECT_EQ(manager.GetCanvases(), (std::vector<Canvas*>{root}));
}

TEST_F(CanvasTest, JoiningTellsTheHierarchyBelow)
{
    GameObject* top = NewObject("Top");
    GameObject* element = NewObject("Element", top->GetTransform());
    Probe(*element);
    auto* canvas = Add<Canvas>(*top);
    EXPECT_EQ(Heard("OnCanvasHierarchyChanged"), (std::vector<std::string>{"Element:OnCanvasHierarchyChanged"}));
    HeardMessages().clear();
    canvas->SetEnabled(false);
    EXPECT_EQ(Heard("OnCanvasHierarchyChanged").size(), 1u);
}

TEST_F(CanvasTest, ANestedCanvasTakesThePixelPerfectFlagOfTheCanvasWhereTheWalkStops)
{
    Canvas* root = NewCanvas("Root", nullptr, kCanvasScreenSpaceOverlay);
    Canvas* nested = NewCanvas("Nested", root->GetGameObjectPtr()->GetTransform(), kCanvasScreenSpaceOverlay);
    nested->SetPixelPerfect(true);
    EXPECT_FALSE(Canvas::GetPixelPerfect(*nested));
    root->SetPixelPerfect(true);
    nested->SetPixelPerfect(false);
    EXPECT_TRUE(Canvas::GetPixelPerfect(*nested));
    nested->SetOverridePixelPerfect(true);
    EXPECT_FALSE(Canvas::GetPixelPerfect(*nested));
}

TEST_F(CanvasTest, ScaleValuesGoToTheRootWithAFloorAndIgnoreNaN)
{
    Canvas* root = NewCanvas("Root", nullptr, kCanvasScreenSpaceOverlay);
    Canvas* nested = NewCanvas("Nested", root->GetGameObjectPtr()->GetTransform(), kCanvasScreenSpaceOverlay);
    struct Case
    {
        float value, scale, pixelsPerUnit;
    };
    const Case cases[] = {{3.0f, 3.0f, 3.0f}, {0.0f, 1e-4f, 1e-4f}, {NAN, 1e-4f, 1e-4f}, {-5.0f, 1e-4f, 1e-4f}};
    for (const Case& c : cases)
    {
        nested->SetScaleFactor(c.value);
        nested->SetReferencePixelsPerUnit(c.value);
        EXPECT_EQ(root->GetScaleFactor(), c.scale) << c.value;
        EXPECT_EQ(nested->GetScaleFactor(), c.scale) << c.value;
        EXPECT_EQ(root->GetReferencePixelsPerUnit(), c.pixelsPerUnit) << c.value;
    }
    // A stored factor below 0.001 is raised by the consistency check.
    root->CheckConsistency();
    EXPECT_EQ(root->GetScaleFactor(), 0.001f);
}

TEST_F(CanvasTest, GroupAlphasMultiplyUpToTheCanvasUnlessAGroupIgnoresItsParents)
{
    Canvas* canvas = NewCanvas("Canvas", nullptr, kCanvasScreenSpaceOverlay);
    GameObject* outer = NewObject("Outer", canvas->GetGameObjectPtr()->GetTransform());
    GameObject* inner = NewObject("Inner", outer->GetTransform());
    GameObject* leaf = NewObject("Leaf", inner->GetTransform());
    auto* outerGroup = Add<CanvasGroup>(*outer);
    auto* innerGroup = Add<CanvasGroup>(*inner);
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);
    Transform* stop = canvas->GetGameObjectPtr()->GetTransform();
    EXPECT_FLOAT_EQ(Canvas::GetGroupAlpha(leaf->GetTransform(), stop, 1.0f), 0.25f);
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(Canvas::GetGroupAlpha(leaf->GetTransform(), stop, 1.0f), 0.5f);
    innerGroup->SetIgnoreParentGroups(false);
    innerGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(Canvas::GetGroupAlpha(leaf->GetTransform(), stop, 1.0f), 0.5f);
    // A nested canvas under both groups inherits their product; alpha values stay within [0, 1].
    innerGroup->SetEnabled(true);
    Canvas* nested = NewCanvas("Nested", leaf->GetTransform(), kCanvasWorldSpace);
    EXPECT_FLOAT_EQ(Canvas::GetInheritedAlpha(*nested), 0.25f);
    outerGroup->SetAlpha(3.0f);
    EXPECT_EQ(outerGroup->GetAlpha(), 1.0f);
    outerGroup->SetAlpha(NAN);
    EXPECT_EQ(outerGroup->GetAlpha(), 0.0f);
}

TEST_F(CanvasTest, AGroupTellsItsSubtreeWhenItChanges)
{
    Canvas* canvas = NewCanvas("Canvas", nullptr, kCanvasScreenSpaceOverlay);
    GameObject* group = NewObject("Group", canvas->GetGameObjectPtr()->GetTransform());
    GameObject* child = NewObject("Child", group->GetTransform());
    Probe(*child);
    auto* canvasGroup = Add<CanvasGroup>(*group);
    const size_t onAdd = Heard("Child:OnCanvasGroupChanged").size();
    EXPECT_GE(onAdd, 1u); // joining and the after-load both tell
    canvasGroup->SetEnabled(false);
    EXPECT_EQ(Heard("Child:OnCanvasGroupChanged").size(), onAdd + 1);
    canvasGroup->SetAlpha(0.2f);
    EXPECT_EQ(Heard("Child:OnCanvasGroupChanged").size(), onAdd + 2);
}
