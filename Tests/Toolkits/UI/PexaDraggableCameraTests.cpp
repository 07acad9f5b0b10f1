// A second camera panned by drags over a 1000 x 1000 map under an orthographic 320 x 480 view: the first drag of
// a press skipped, pixels to units, the wheel's pending amount, holding at the edge or springing back, the relay
// on another object, and a camera without a map refusing to run.
#include <gtest/gtest.h>

#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/UICameraTestFixture.h"
#include "Toolkits/UI/PexaDragCamera.h"
#include "Toolkits/UI/PexaDraggableCamera.h"
#include "Toolkits/UI/PexaPositionSpring.h"

namespace pexadraggablecameracases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Motion = PexaDragObject::ReleaseMotion;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kMapHalf = 500.0f;

class PexaDraggableCameraTest : public uicameracases::UICameraTest
{
protected:
    void SetUp() override
    {
        UICameraTest::SetUp();
        // A panel of its own, so the toolkit makes no scaled root for the map.
        Ref<GameObject> map = PanelAt("Map", 0)->get_gameObject();
        Ref<GameObject> tile = managed::New<GameObject>(System::String::New("Tile"));
        tile->get_transform()->SetParent(map->get_transform().Get(), false);
        tile->get_transform()->set_position(Vector3(0.0f, 0.0f, 50.0f));
        Ref<PexaWidget> widget = tile->AddComponent<PexaWidget>();
        widget->width = 1000;
        widget->height = 1000;
        mapRoot = map;
    }
    Ref<PexaDraggableCamera> MapCamera(bool withMap = true)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New("MapEye"));
        Ref<OrvelEngine::Camera> camera = go->AddComponent<OrvelEngine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(uicameracases::kScreenHeight / 2.0f);
        camera->set_cullingMask(2);
        Ref<PexaDraggableCamera> pan = go->AddComponent<PexaDraggableCamera>();
        if (withMap)
            pan->boundsRoot = mapRoot->get_transform();
        Frame(kFrame);
        return pan;
    }
    static float X(PexaDraggableCamera* pan) { return pan->get_transform()->get_position().x; }
    // How far right the camera may go: the map's right edge less half the view, as the camera projects it.
    static float Rightmost(PexaDraggableCamera* pan)
    {
        Ref<OrvelEngine::Camera> camera = pan->GetComponent<OrvelEngine::Camera>();
        const Vector3 corner = camera->ScreenToWorldPoint(
            Vector3(static_cast<float>(uicameracases::kScreenWidth), static_cast<float>(uicameracases::kScreenHeight), 0.0f));
        return kMapHalf - (corner.x - X(pan));
    }

    Ref<GameObject> mapRoot;
};

TEST_F(PexaDraggableCameraTest, TheFirstDragOfAPressIsSkippedAndPixelsMoveTheCameraTheOtherWay)
{
    Ref<PexaDraggableCamera> pan = MapCamera();
    pan->Press(true);
    pan->Drag(Vector2(10.0f, 0.0f));
    EXPECT_EQ(X(pan.Get()), 0.0f);
    pan->Drag(Vector2(10.0f, 0.0f));
    EXPECT_NEAR(X(pan.Get()), -10.0f, 1e-4f) << "10 px right, 10 units left";
    pan->Press(false);
    pan->Press(true);
    pan->Drag(Vector2(0.0f, 10.0f));
    EXPECT_NEAR(pan->get_transform()->get_position().y, 0.0f, 1e-4f) << "skipped again on each press";
    pan->Press(false);

    pan->skipFirstDrag = false;
    pan->Press(true);
    const float before = X(pan.Get());
    pan->Drag(Vector2(10.0f, 0.0f));
    EXPECT_NEAR(X(pan.Get()), before - 10.0f, 1e-4f);
}

TEST_F(PexaDraggableCameraTest, TurningTheWheelBackResetsThePendingAmount)
{
    Ref<PexaDraggableCamera> pan = MapCamera();
    pan->wheelFactor = 2.0f;
    pan->Scroll(1.0f);
    pan->Scroll(1.0f);
    EXPECT_EQ(pan->scrollAmount, 4.0f);
    pan->Scroll(-1.0f);
    EXPECT_EQ(pan->scrollAmount, -2.0f);
    Frame(kFrame);
    EXPECT_LT(pan->get_transform()->get_position().y, 0.0f) << "the pending amount becomes momentum, its sign kept";
}

TEST_F(PexaDraggableCameraTest, PastTheMapTheCameraIsHeldAtTheEdgeOrSpringsBackOnRelease)
{
    Ref<PexaDraggableCamera> pan = MapCamera();
    pan->skipFirstDrag = false;
    pan->releaseMotion = Motion::Momentum;
    const float kRightmost = Rightmost(pan.Get());
    ASSERT_GT(kRightmost, 0.0f);
    ASSERT_LT(kRightmost, 400.0f);
    pan->Press(true);
    pan->Drag(Vector2(-400.0f, 0.0f));
    EXPECT_NEAR(X(pan.Get()), kRightmost, 1e-3f) << "held at the edge during the drag";
    EXPECT_EQ(pan->get_CurrentMomentum().x, 0.0f);
    pan->Press(false);

    pan->get_transform()->set_position(Vector3(0.0f, 0.0f, 0.0f));
    pan->releaseMotion = Motion::MomentumSpring;
    pan->Press(true);
    pan->Drag(Vector2(-400.0f, 0.0f));
    EXPECT_NEAR(X(pan.Get()), 400.0f, 1e-3f) << "free past the edge while held";
    pan->Press(false);
    Ref<PexaPositionSpring> spring = pan->GetComponent<PexaPositionSpring>();
    ASSERT_TRUE(OrvelEngine::Object::op_Implicit(spring.Get()));
    EXPECT_EQ(spring->stiffness, 13.0f);
    EXPECT_NEAR(spring->destination.x, kRightmost, 1e-3f);
    EXPECT_TRUE(spring->inWorldSpace);
    for (int i = 0; i < 240; ++i)
        Frame(kFrame);
    EXPECT_NEAR(X(pan.Get()), kRightmost, 1.0f);
}

TEST_F(PexaDraggableCameraTest, ARelayOnAnotherObjectFindsTheCameraAboveItAndForwards)
{
    Ref<PexaDraggableCamera> pan = MapCamera();
    pan->skipFirstDrag = false;
    Ref<GameObject> handle = managed::New<GameObject>(System::String::New("Handle"));
    handle->get_transform()->SetParent(pan->get_transform().Get(), false);
    Ref<PexaDragCamera> relay = handle->AddComponent<PexaDragCamera>();
    ASSERT_EQ(relay->cameraTarget.Get(), pan.Get());
    relay->OnPress(true);
    relay->OnDrag(Vector2(-30.0f, 0.0f));
    EXPECT_NEAR(X(pan.Get()), 30.0f, 1e-4f);
    relay->set_enabled(false);
    relay->OnDrag(Vector2(-30.0f, 0.0f));
    EXPECT_NEAR(X(pan.Get()), 30.0f, 1e-4f) << "a disabled relay forwards nothing";
}

TEST_F(PexaDraggableCameraTest, WithoutAMapTheCameraReportsItsPathAndTurnsItselfOff)
{
    scripttest::ScriptLogCapture log;
    Ref<PexaDraggableCamera> pan = MapCamera(false);
    EXPECT_FALSE(pan->get_enabled());
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].rfind("MapEye needs a bounds root", 0), 0u) << log.messages[0];
}
} // namespace pexadraggablecameracases
