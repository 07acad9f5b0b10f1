// The graphic registry and raycaster on real canvases, cameras and both physics worlds: overlay hits topmost first
// at distance 0, reversed and unplaced graphics, the viewport's edges, blocking colliders in 3D and 2D, world
// canvases' distances and priorities, and the shared empty list.
#include <limits>
#include <memory>

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "ScriptAPI/UI/UiGraphicRaycaster.h"
#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiPointerEventData.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Tests/ScriptAPI/UI/UiGraphicTestSupport.h"

namespace physicsbindingtest
{
namespace
{
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::UI::UiGraphicRaycaster;
using OrvelEngine::UI::UiGraphicRegistry;
using OrvelEngine::UI::UiImage;
using OrvelEngine::UI::UiPointerEventData;
using OrvelEngine::UI::UiRaycastBlockers;
using OrvelEngine::UI::UiRaycastResult;
using Results = OrvelEngine::UI::UiRaycasterBase::ResultList;

constexpr float kWidth = 128.0f, kHeight = 64.0f;
// A camera at the origin turned to look along +x (so that the 2D ray has a direction in the plane).
const Quaternionf kLookAlongX(0.0f, 0.7071068f, 0.0f, 0.7071068f);

class UiGraphicRaycasterTest : public PhysicsBindingTest
{
protected:
    void SetUp() override
    {
        PhysicsBindingTest::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0, 0, kWidth, kHeight));
        screen = std::make_unique<pexatest::PexaScreenScope>(int32_t(kWidth), int32_t(kHeight));
        pointer = managed::New<UiPointerEventData>(nullptr);
        results = managed::New<Results>();
    }
    void TearDown() override
    {
        pointer = nullptr;
        results = nullptr;
        OrvelEngine::Canvas::SendWillRenderCanvases();
        screen.reset();
        PhysicsBindingTest::TearDown();
    }
    Ref<UiGraphicRaycaster> RaycasterOn(Orvel::GameObject* canvas)
    {
        return Wrapper<UiGraphicRaycaster>(AddScriptTo(*canvas, UiGraphicRaycaster::Class()));
    }
    Ref<UiImage> ImageOn(Orvel::GameObject* element) { return Wrapper<UiImage>(AddScriptTo(*element, UiImage::Class())); }
    std::vector<std::string> HitNames()
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < results->get_Count(); ++i)
            names.push_back(results->get_Item(i).get_hitObject()->get_name()->ToUtf8());
        return names;
    }
    void CastAt(UiGraphicRaycaster* raycaster, Vector2 position)
    {
        results->Clear();
        pointer->set_position(position);
        raycaster->Raycast(pointer.Get(), results.Get());
    }
    // A world canvas seen by a camera at the origin looking along +x, and a 2 x 2 element facing the camera at x.
    Orvel::GameObject* WorldCanvasAlongX(::Camera** made)
    {
        Orvel::GameObject* eye = NewGameObject("Eye", true);
        auto* camera = static_cast<::Camera*>(
            ::Object::CreateObjectByClassID(::Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        camera->Reset();
        eye->AttachComponent(*camera);
        eye->GetTransform()->SetRotation(kLookAlongX);
        *made = camera;
        Orvel::GameObject* canvas = uitest::OverlayCanvas("World", 2);
        uitest::NativeCanvas(canvas)->SetCamera(camera);
        return canvas;
    }
    Orvel::GameObject* FacingElement(const char* name, Orvel::GameObject* canvas, float x)
    {
        Orvel::GameObject* element = uitest::Drawable(name, canvas, 2.0f, 2.0f);
        element->GetTransform()->SetPosition(Vector3f(x, 0.0f, 0.0f));
        element->GetTransform()->SetRotation(kLookAlongX);
        ImageOn(element);
        return element;
    }

    Ref<UiPointerEventData> pointer;
    Ref<Results> results;
    std::unique_ptr<pexatest::PexaScreenScope> screen;
};

TEST_F(UiGraphicRaycasterTest, OverlayHitsComeTopmostFirstAtDistanceZeroNumberedInOrder)
{
    Orvel::GameObject* canvas = uitest::OverlayCanvas();
    Ref<UiGraphicRaycaster> raycaster = RaycasterOn(canvas);
    for (const char* name : {"Bottom", "Middle", "Top"})
        ImageOn(uitest::Drawable(name, canvas, 40.0f, 40.0f, 20.0f, 20.0f));
    ImageOn(uitest::Drawable("Elsewhere", canvas, 10.0f, 10.0f, -30.0f, -30.0f));
    uitest::DrawFrame(canvas);
    CastAt(raycaster.Get(), Vector2(25.0f, 25.0f));
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"Top", "Middle", "Bottom"}));
    for (int32_t i = 0; i < results->get_Count(); ++i)
    {
        const UiRaycastResult hit = results->get_Item(i);
        EXPECT_EQ(hit.distance, 0.0f);
        EXPECT_EQ(hit.index, float(i));
        EXPECT_EQ(hit.screenPosition, Vector2(25.0f, 25.0f));
    }
    EXPECT_GT(results->get_Item(0).depth, results->get_Item(1).depth);
    EXPECT_EQ(raycaster->get_sortOrderPriority(), 0);
}

TEST_F(UiGraphicRaycasterTest, ReversedUnplacedAndOutOfViewGraphicsAreNotHit)
{
    Orvel::GameObject* canvas = uitest::OverlayCanvas();
    Ref<UiGraphicRaycaster> raycaster = RaycasterOn(canvas);
    Orvel::GameObject* turned = uitest::Drawable("Turned", canvas, 400.0f, 400.0f);
    turned->GetTransform()->SetRotation(Quaternionf(0.0f, 1.0f, 0.0f, 0.0f));  // half a turn about y
    ImageOn(turned);
    uitest::DrawFrame(canvas);
    ImageOn(uitest::Drawable("Unplaced", canvas, 400.0f, 400.0f));  // no batch has placed it yet
    CastAt(raycaster.Get(), Vector2(0.0f, 0.0f));
    EXPECT_TRUE(HitNames().empty());
    raycaster->set_ignoreReversedGraphics(false);
    CastAt(raycaster.Get(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"Turned"}));
    // The viewport's edges still cast; beyond them nothing does.
    CastAt(raycaster.Get(), Vector2(kWidth, 0.0f));
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"Turned"}));
    CastAt(raycaster.Get(), Vector2(kWidth + 1.0f, 0.0f));
    EXPECT_TRUE(HitNames().empty());
    CastAt(raycaster.Get(), Vector2(0.0f, -1.0f));
    EXPECT_TRUE(HitNames().empty());
}

TEST_F(UiGraphicRaycasterTest, ACollider3DBlocksFromItsDistanceOnAndA2DHitReplacesIt)
{
    ::Camera* camera = nullptr;
    Orvel::GameObject* canvas = WorldCanvasAlongX(&camera);
    Ref<UiGraphicRaycaster> raycaster = RaycasterOn(canvas);
    FacingElement("Near", canvas, 3.0f);
    FacingElement("AtTheBox", canvas, 5.0f);
    FacingElement("Far", canvas, 8.0f);
    FacingElement("Behind", canvas, -3.0f);
    Box("Blocker", Vector3f(5.5f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f), false);
    Step(1);
    uitest::DrawFrame(canvas);
    const Vector2 centre(kWidth / 2, kHeight / 2);

    CastAt(raycaster.Get(), centre);
    EXPECT_EQ(results->get_Count(), 3);  // nothing blocks: every graphic in front of the camera

    raycaster->set_blockingObjects(UiRaycastBlockers::Only3D);
    CastAt(raycaster.Get(), centre);
    ASSERT_EQ(HitNames(), (std::vector<std::string>{"Near"}));
    EXPECT_NEAR(results->get_Item(0).distance, 3.0f - camera->GetNear(), 1e-4f);  // from the near plane

    // A 2D box at nine tenths of the ray's length (far minus near clip plane) replaces the nearer 3D hit.
    const float rayLength = camera->GetFar() - camera->GetNear();
    Orvel::GameObject* flat = NewGameObject("Flat", true);
    flat->GetTransform()->SetPosition(Vector3f(0.9f * rayLength + 0.5f, 0.0f, 0.0f));
    auto* box = static_cast<BoxCollider2D*>(
        ::Object::CreateObjectByClassID(BoxCollider2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    box->Reset();
    flat->AttachComponent(*box);
    Step(1);
    raycaster->set_blockingObjects(UiRaycastBlockers::Both);
    CastAt(raycaster.Get(), centre);
    EXPECT_EQ(results->get_Count(), 3);
}

TEST_F(UiGraphicRaycasterTest, BlockingWithoutAnEventCameraTestsNothing)
{
    // A camera canvas without its camera has no clip planes to bound a blocking ray: nothing blocks.
    Orvel::GameObject* canvas = uitest::OverlayCanvas("Cameraless", 1);
    Ref<UiGraphicRaycaster> raycaster = RaycasterOn(canvas);
    ImageOn(uitest::Drawable("Graphic", canvas, 400.0f, 400.0f));
    Box("Blocker", Vector3f(0.0f, 0.0f, 1.0f), Vector3f(1000.0f, 1000.0f, 1.0f), false);
    Step(1);
    uitest::DrawFrame(canvas);
    raycaster->set_blockingObjects(UiRaycastBlockers::Both);
    ASSERT_EQ(raycaster->get_eventCamera(), nullptr);
    CastAt(raycaster.Get(), Vector2(10.0f, 10.0f));
    ASSERT_EQ(HitNames(), (std::vector<std::string>{"Graphic"}));
    EXPECT_EQ(results->get_Item(0).distance, 0.0f);
}

TEST_F(UiGraphicRaycasterTest, CameraAndWorldCanvasesHaveTheLowestPriorities)
{
    ::Camera* camera = nullptr;
    Orvel::GameObject* canvas = WorldCanvasAlongX(&camera);
    Ref<UiGraphicRaycaster> raycaster = RaycasterOn(canvas);
    EXPECT_EQ(raycaster->get_sortOrderPriority(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(raycaster->get_renderOrderPriority(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(raycaster->get_eventCamera().Get(), Wrapper<OrvelEngine::Camera>(camera).Get());
}

TEST_F(UiGraphicRaycasterTest, ACanvasThatNeverHadGraphicsGetsTheSharedEmptyList)
{
    Orvel::GameObject* first = uitest::OverlayCanvas("First");
    Orvel::GameObject* second = uitest::OverlayCanvas("Second");
    Ref<UiGraphicRegistry::GraphicSet> a = UiGraphicRegistry::GetGraphics(uitest::ScriptCanvas(first).Get());
    Ref<UiGraphicRegistry::GraphicSet> b = UiGraphicRegistry::GetGraphics(uitest::ScriptCanvas(second).Get());
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_EQ(a->get_Count(), 0);
}
} // namespace
} // namespace physicsbindingtest
