// Dragging objects and resizing widgets under the fixture's orthographic event camera (one unit a pixel): the
// first drag point only anchors the drag, the axes filter, release motion, the wheel push, whole units inside a
// panel, and a resize handle that never goes below its minimum size.
#include <gtest/gtest.h>

#include <cmath>

#include "Tests/Toolkits/UI/UICameraTestFixture.h"
#include "Toolkits/UI/PexaDragObject.h"
#include "Toolkits/UI/PexaDragResizeWidget.h"
#include "Toolkits/UI/PexaPositionSpring.h"

namespace pexadragobjectcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Motion = PexaDragObject::ReleaseMotion;

constexpr double kFrame = 1.0 / 60.0;

class PexaDragObjectTest : public uicameracases::UICameraTest
{
protected:
    void SetUp() override
    {
        UICameraTest::SetUp();
        Eye();
        UICamera::eventCamera = ui->GetComponent<OrvelEngine::Camera>();
        pointer = UICamera::PointerFor(1);
    }
    // A 60-unit box at the screen's centre that drags itself, under the parent.
    Ref<PexaDragObject> Draggable(Transform* parent = nullptr)
    {
        Ref<GameObject> go = BoxAt("Card", 160.0f, 240.0f, 60.0f, 10.0f, parent);
        Ref<PexaDragObject> drag = go->AddComponent<PexaDragObject>();
        drag->dragTarget = go->get_transform();
        return drag;
    }
    void Press(PexaDragObject* drag, float x, float y)
    {
        OrvelEngine::RaycastHit hit{};
        ASSERT_TRUE(UICamera::HitTest(Vector3(x, y, 0.0f), hit));
        UICamera::lastHitInfo = hit;
        UICamera::pointer = pointer;
        UICamera::pointerId = 1;
        pointer->position = Vector2(x, y);
        drag->OnPress(true);
    }
    void DragTo(PexaDragObject* drag, float x, float y)
    {
        UICamera::pointer = pointer;
        UICamera::pointerId = 1;
        const Vector2 delta = Vector2(x, y) - pointer->position;
        pointer->position = Vector2(x, y);
        drag->OnDrag(delta);
    }
    void Release(PexaDragObject* drag)
    {
        UICamera::pointer = pointer;
        UICamera::pointerId = 1;
        drag->OnPress(false);
    }
    static Vector3 At(PexaDragObject* drag) { return drag->dragTarget->get_position(); }

    Ref<UICamera::PointerState> pointer;
};

TEST_F(PexaDragObjectTest, TheFirstDragPointAnchorsTheDragAndTheAxesFilterTheRest)
{
    Ref<PexaDragObject> drag = Draggable();
    const Vector3 start = At(drag.Get());
    Press(drag.Get(), 160.0f, 240.0f);
    DragTo(drag.Get(), 190.0f, 260.0f);
    EXPECT_EQ(At(drag.Get()), start) << "the first drag never moves";
    DragTo(drag.Get(), 200.0f, 270.0f);
    EXPECT_NEAR(At(drag.Get()).x, start.x + 10.0f, 1e-3f);
    EXPECT_NEAR(At(drag.Get()).y, start.y + 10.0f, 1e-3f);
    EXPECT_EQ(pointer->clickPolicy, UICamera::ClickPolicy::UnlessMoved);

    drag->set_DragAxes(Vector3(1.0f, 0.0f, 0.0f));
    DragTo(drag.Get(), 210.0f, 290.0f);
    EXPECT_NEAR(At(drag.Get()).x, start.x + 20.0f, 1e-3f);
    EXPECT_NEAR(At(drag.Get()).y, start.y + 10.0f, 1e-3f) << "only along its own x";
}

TEST_F(PexaDragObjectTest, ReleaseMotionDecidesWhetherTheTargetCoastsAfterRelease)
{
    for (Motion motion : {Motion::NoMomentum, Motion::Momentum})
    {
        Ref<PexaDragObject> drag = Draggable();
        drag->releaseMotion = motion;
        Press(drag.Get(), 160.0f, 240.0f);
        DragTo(drag.Get(), 160.0f, 240.0f);
        for (int i = 1; i <= 4; ++i)
        {
            DragTo(drag.Get(), 160.0f + 10.0f * i, 240.0f);
            Frame(kFrame);
        }
        Release(drag.Get());
        const float released = At(drag.Get()).x;
        for (int i = 0; i < 10; ++i)
            Frame(kFrame);
        if (motion == Motion::NoMomentum)
            EXPECT_EQ(At(drag.Get()).x, released) << "stops the moment the pointer lets go";
        else
            EXPECT_GT(At(drag.Get()).x, released + 1.0f) << "coasts on";
        drag->get_gameObject()->SetActive(false);
    }
}

TEST_F(PexaDragObjectTest, AWheelStepPushesByAFifthOfTheImpulseAndTheTargetCoastsAgainstIt)
{
    Ref<PexaDragObject> drag = Draggable();
    drag->scrollImpulse = Vector3(0.0f, 100.0f, 0.0f);
    drag->OnScroll(1.0f);
    EXPECT_NEAR(drag->wheelMomentum.y, -5.0f, 1e-5f);
    const float before = At(drag.Get()).y;
    Frame(kFrame);
    EXPECT_GT(At(drag.Get()).y, before) << "the momentum takes the push with the opposite sign";
    EXPECT_GT(std::fabs(drag->wheelMomentum.y), 0.0f);
    EXPECT_LT(std::fabs(drag->wheelMomentum.y), 5.0f);
}

TEST_F(PexaDragObjectTest, InsideAPanelTheTargetLandsOnWholeLocalUnitsAndOutsideItDoesNot)
{
    Ref<PexaPanel> panel = PanelAt("Panel", 0);
    for (bool inPanel : {true, false})
    {
        Ref<PexaDragObject> drag = Draggable(inPanel ? panel->get_transform().Get() : nullptr);
        drag->releaseMotion = Motion::NoMomentum;
        drag->keepInsidePanel = inPanel;
        Press(drag.Get(), 160.0f, 240.0f);
        DragTo(drag.Get(), 160.0f, 240.0f);
        DragTo(drag.Get(), 170.3f, 244.6f);
        const Vector3 local = drag->dragTarget->get_localPosition();
        if (inPanel)
        {
            EXPECT_EQ(local.x, std::nearbyint(local.x));
            EXPECT_EQ(local.y, std::nearbyint(local.y));
        }
        else
        {
            EXPECT_NE(local.x, std::nearbyint(local.x));
        }
        Release(drag.Get());
        drag->get_gameObject()->SetActive(false);
    }
}

// A 60-unit card in a 200 x 200 clipped window dragged 150 to the right, its right edge 80 past the window's.
TEST_F(PexaDragObjectTest, KeptInsideAPanelTheTargetStopsAtTheEdgeOrSpringsBackOnRelease)
{
    Ref<PexaPanel> panel = PanelAt("Window", 0);
    panel->set_clipMode(UIDrawCall::ClipKind::VariantClip);
    panel->set_baseClipRegion(OrvelEngine::Vector4(0.0f, 0.0f, 200.0f, 200.0f));
    for (Motion motion : {Motion::Momentum, Motion::MomentumSpring})
    {
        Ref<PexaDragObject> drag = Draggable(panel->get_transform().Get());
        Ref<PexaWidget> face = drag->get_gameObject()->AddComponent<PexaWidget>();
        face->width = 60;
        face->height = 60;
        drag->keepInsidePanel = true;
        drag->releaseMotion = motion;
        Press(drag.Get(), 160.0f, 240.0f);
        DragTo(drag.Get(), 160.0f, 240.0f);
        DragTo(drag.Get(), 310.0f, 240.0f);
        const float held = drag->dragTarget->get_localPosition().x;
        Release(drag.Get());
        for (int i = 0; i < 240; ++i)
            Frame(kFrame);
        const float rest = drag->dragTarget->get_localPosition().x;
        if (motion == Motion::Momentum)
        {
            EXPECT_EQ(held, 70.0f) << "stopped at the edge during the drag";
            EXPECT_EQ(rest, 70.0f);
        }
        else
        {
            EXPECT_EQ(held, 150.0f) << "free past the edge while held";
            Ref<PexaPositionSpring> spring = drag->GetComponent<PexaPositionSpring>();
            ASSERT_TRUE(OrvelEngine::Object::op_Implicit(spring.Get()));
            EXPECT_NEAR(spring->destination.x, 70.0f, 1e-3f);
            EXPECT_NEAR(rest, 70.0f, 0.5f) << "sprung back";
        }
        drag->get_gameObject()->SetActive(false);
    }
}

TEST_F(PexaDragObjectTest, ASecondPressWhileHeldIsIgnored)
{
    Ref<PexaDragObject> drag = Draggable();
    Press(drag.Get(), 160.0f, 240.0f);
    UICamera::pointerId = 2;
    drag->OnPress(true);
    EXPECT_EQ(drag->pointerId, 1);
    drag->OnPress(false);
    EXPECT_TRUE(drag->pressed) << "only the pointer that pressed lets go";
}

TEST_F(PexaDragObjectTest, ResizingFromTheBottomRightNeverGoesBelowTheMinimum)
{
    Ref<GameObject> go = managed::New<GameObject>(System::String::New("Window"));
    Ref<PexaWidget> widget = go->AddComponent<PexaWidget>();
    widget->width = 100;
    widget->height = 100;
    go->get_transform()->set_position(Vector3(0.0f, 0.0f, 10.0f));
    Ref<PexaDragResizeWidget> handle = go->AddComponent<PexaDragResizeWidget>();
    handle->resizeTarget = widget;
    struct Case
    {
        Vector2 to;
        int32_t width, height;
    };
    // From the corner at screen (210, 190): in and up shrinks (held at 100), out and down grows.
    const Case cases[] = {{{180, 220}, 100, 100}, {{240, 160}, 130, 130}, {{250, 190}, 140, 100}};
    for (const Case& c : cases)
    {
        UICamera::pointer = pointer;
        UICamera::pointerId = 1;
        pointer->position = Vector2(210.0f, 190.0f);
        handle->OnDragStart();
        ASSERT_TRUE(handle->dragging);
        pointer->position = c.to;
        handle->OnDrag(Vector2(0.0f, 0.0f));
        handle->OnDragEnd();
        EXPECT_EQ(widget->get_width(), c.width) << c.to.x << "," << c.to.y;
        EXPECT_EQ(widget->get_height(), c.height) << c.to.x << "," << c.to.y;
        widget->set_width(100);
        widget->set_height(100);
        go->get_transform()->set_position(Vector3(0.0f, 0.0f, 10.0f));
    }
    EXPECT_FALSE(handle->dragging);
}
} // namespace pexadragobjectcases
