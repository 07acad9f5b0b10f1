// The legacy screen anchor: corners of a camera's pixel rectangle and of a panel's clip region, the pause while
// the object's animation plays, and the single-shot anchor repositioned once more by a screen-size change.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/LegacyClipSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaScreenAnchor.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UICamera.h"
#include "Toolkits/UI/UIDrawCall.h"

namespace pexaanchorcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Side = PexaScreenAnchor::Side;

class PexaScreenAnchorTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        screen = std::make_unique<pexatest::PexaScreenScope>(1024, 768);
        PexaPanel::lastFrame = -1;
        PexaPanel::get_allPanels()->Clear();
        UICamera::screenSizeChanged = nullptr;
    }
    void TearDown() override
    {
        UICamera::screenSizeChanged = nullptr;
        UIDrawCall::DestroyAll();
        scripttest::ScriptComponentTest::TearDown();
        screen.reset();
    }
    std::unique_ptr<pexatest::PexaScreenScope> screen;

    static Ref<GameObject> Object(const char* name)
    {
        return managed::New<GameObject>(System::String::New(name));
    }
    static Ref<OrvelEngine::Camera> OrthoCamera()
    {
        Ref<GameObject> go = Object("Camera");
        Ref<OrvelEngine::Camera> camera = go->AddComponent<OrvelEngine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(1.0f);
        camera->set_cullingMask(-1);
        go->get_transform()->set_position(Vector3(0.0f, 0.0f, -10.0f));
        return camera;
    }
};

TEST_F(PexaScreenAnchorTest, CornersOfACameraAndOfAPanelClipRegion)
{
    Ref<OrvelEngine::Camera> camera = OrthoCamera();
    Ref<GameObject> pinned = Object("Pinned");
    pinned->get_transform()->set_position(Vector3(0.0f, 0.0f, 5.0f));
    Ref<PexaScreenAnchor> anchor = pinned->AddComponent<PexaScreenAnchor>();
    anchor->viewCamera = camera;
    anchor->side = Side::TopRight;
    anchor->unitOffset = Vector2(-10.0f, -10.0f);
    RunFrame();
    // The camera draws into its own target here: its pixel rectangle, not the screen's, is the frame.
    const OrvelEngine::Rect seen = camera->get_pixelRect();
    const Vector3 onScreen = camera->WorldToScreenPoint(pinned->get_transform()->get_position());
    EXPECT_NEAR(onScreen.x, seen.x + seen.width - 10.0f, 0.01f);
    EXPECT_NEAR(onScreen.y, seen.y + seen.height - 10.0f, 0.01f);
    EXPECT_NEAR(onScreen.z, 15.0f, 1e-3f) << "converted at the object's own depth";
    EXPECT_FALSE(anchor->get_enabled()) << "a single-shot anchor stops after positioning";

    Ref<GameObject> clipped = Object("Clipped");
    Ref<PexaPanel> panel = clipped->AddComponent<PexaPanel>();
    panel->set_clipMode(UIDrawCall::ClipKind::BasicClip);
    panel->set_baseClipRegion(OrvelEngine::Vector4(0.0f, 0.0f, 400.0f, 300.0f));
    clipped->get_transform()->set_position(Vector3(1.0f, 2.0f, 0.0f));
    Ref<GameObject> corner = Object("Corner");
    corner->get_transform()->set_position(Vector3(0.0f, 0.0f, 7.0f));
    Ref<PexaScreenAnchor> cornerAnchor = corner->AddComponent<PexaScreenAnchor>();
    cornerAnchor->container = clipped;
    cornerAnchor->side = Side::BottomLeft;
    RunFrame();
    const Vector3 at = corner->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, 1.0f - 200.0f);
    EXPECT_FLOAT_EQ(at.y, 2.0f - 150.0f);
    EXPECT_FLOAT_EQ(at.z, 7.0f) << "local anchoring keeps the world z";
}

TEST_F(PexaScreenAnchorTest, StaysStillWhileItsAnimationPlaysAndMovesAgainOnAScreenChange)
{
    Ref<OrvelEngine::Camera> camera = OrthoCamera();
    Ref<GameObject> animated = Object("Animated");
    Ref<OrvelEngine::Animation> animation = animated->AddComponent<OrvelEngine::Animation>();
    legacycliptest::AddTestClip(animation.Get(), "Bob", 1.0f);
    animation->Play(System::String::New("Bob").Borrow());
    Ref<PexaScreenAnchor> held = animated->AddComponent<PexaScreenAnchor>();
    held->viewCamera = camera;
    held->side = Side::BottomLeft;
    RunFrame();
    EXPECT_EQ(animated->get_transform()->get_position(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(held->get_enabled()) << "it waits for the animation, not disabled";
    legacycliptest::NativeOf(animation.Get())->StopAll();
    RunFrame();
    const Vector3 corner = camera->WorldToScreenPoint(animated->get_transform()->get_position());
    EXPECT_NEAR(corner.x, 0.0f, 0.01f);
    EXPECT_NEAR(corner.y, 0.0f, 0.01f);
    EXPECT_FALSE(held->get_enabled());

    // A screen-size change repositions a started single-shot anchor once more and leaves it disabled.
    animated->get_transform()->set_position(Vector3(3.0f, 3.0f, 0.0f));
    Ref<UICamera::ScreenSizeHandler> changed = UICamera::screenSizeChanged;
    ASSERT_NE(changed, nullptr);
    changed->Invoke();
    const Vector3 again = camera->WorldToScreenPoint(animated->get_transform()->get_position());
    EXPECT_NEAR(again.x, 0.0f, 0.01f);
    EXPECT_FALSE(held->get_enabled());

    // A destroyed anchor leaves the screen-size event.
    OrvelEngine::Object::DestroyImmediate(held.Get());
    EXPECT_EQ(UICamera::screenSizeChanged, nullptr);
}

TEST_F(PexaScreenAnchorTest, WithoutContainerOrCameraNothingMovesNotEvenPixelSnapping)
{
    Ref<GameObject> lone = Object("Lone");
    lone->set_layer(31);
    lone->get_transform()->set_position(Vector3(4.25f, 5.5f, 6.0f));
    Ref<PexaScreenAnchor> anchor = lone->AddComponent<PexaScreenAnchor>();
    anchor->side = Side::TopLeft;
    RunFrame();
    EXPECT_EQ(lone->get_transform()->get_position(), Vector3(4.25f, 5.5f, 6.0f));
    Ref<Transform> t = lone->get_transform();
    PexaTools::SnapToPixels(t.Get());
    EXPECT_EQ(lone->get_transform()->get_position(), Vector3(4.25f, 5.5f, 6.0f)) << "an anchored object keeps its place";
}
} // namespace pexaanchorcases
