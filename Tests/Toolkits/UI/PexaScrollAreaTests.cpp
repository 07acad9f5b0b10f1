// The scroll view on a clipped 200 x 200 window in the middle of a 320 x 480 screen, one unit a pixel: host
// touches through the event camera and the drag relays (follow, coast, rubber band and spring back), the
// press, drag and wheel settings, the scroll bars, the content anchor and the panel's hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Tests/Toolkits/UI/UICameraTestFixture.h"
#include "Toolkits/UI/PexaDragScrollView.h"
#include "Toolkits/UI/PexaPanelSpring.h"
#include "Toolkits/UI/PexaPositionSpring.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaScrollBar.h"
#include "Toolkits/UI/PexaTable.h"

namespace pexascrolltest
{
// Counts the scroll view's drag ends.
class DragEndCounter : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(DragEndCounter)
public:
    ORVEL_DECLARE_FIELD(count, int32_t);
    void Ctor() {}
    void Ended() { ++count; }
    ORVEL_EXPOSE(Ended);
};
ORVEL_DEFINE_CLASS(DragEndCounter, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "DragEndCounter") {}
} // namespace pexascrolltest

namespace pexascrollcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;
using pexascrolltest::DragEndCounter;
using uicameracases::Calls;

constexpr float kPexaScrollFrame = 1.0f / 60.0f;
constexpr float kPexaScrollView = 200.0f;

class PexaScrollTest : public uicameracases::UICameraTest
{
protected:
    void SetUp() override
    {
        UICameraTest::SetUp();
        PexaScrollArea::get_activeViewList()->Clear();
        Eye();
    }

    struct List
    {
        Ref<PexaScrollArea> area;
        Ref<PexaPanel> panel;
        Ref<Transform> t;
        std::vector<Ref<GameObject>> items;
        float Y() const { return t->get_localPosition().y; }
        float X() const { return t->get_localPosition().x; }
        // The clip offset and the position together: the window's place, which never moves.
        Vector2 Window() const
        {
            const Vector3 p = t->get_localPosition();
            const Vector2 s = panel->get_ClipShift();
            return Vector2(p.x + s.x, p.y + s.y);
        }
    };

    // A scroll view on a window of 200 x 200 units at the screen's centre, with `count` items of w x h units
    // from the window's top (or its left, `across`), each a box with a widget below it and a drag relay.
    List MakeList(PexaScrollAxes axes, int count, float w, float h, bool across = false)
    {
        List list;
        Ref<GameObject> go = managed::New<GameObject>(System::String::New("List"));
        list.panel = go->AddComponent<PexaPanel>();
        list.panel->set_clipMode(UIDrawCall::ClipKind::VariantClip);
        list.panel->set_baseClipRegion(Vector4(0.0f, 0.0f, kPexaScrollView, kPexaScrollView));
        list.area = go->AddComponent<PexaScrollArea>();
        list.area->axes = axes;
        list.t = go->get_transform();
        for (int i = 0; i < count; ++i)
        {
            const std::string name = "Item " + std::to_string(i);
            const float x = across ? -kPexaScrollView / 2 + w / 2 + w * i : 0.0f;
            const float y = across ? 0.0f : kPexaScrollView / 2 - h / 2 - h * i;
            BoxCollider* box = Box(name.c_str(), Vector3f(x, y, 5.0f), Vector3f(w, h, 1.0f), false);
            Ref<GameObject> item = Wrapper<GameObject>(box->GetGameObjectPtr());
            item->get_transform()->SetParent(list.t.Get(), true);
            Ref<PexaWidget> widget = WidgetBelow(item.Get(), i);
            widget->width = static_cast<int32_t>(w);
            widget->height = static_cast<int32_t>(h);
            item->AddComponent<PexaDragScrollView>();
            item->AddComponent<uicameratest::EventRecorder>();
            list.items.push_back(item);
        }
        return list;
    }

    Ref<PexaScrollBar> Bar(const char* name)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New(name));
        Ref<PexaScrollBar> bar = go->AddComponent<PexaScrollBar>();
        Ref<GameObject> handle = managed::New<GameObject>(System::String::New("Handle"));
        handle->get_transform()->SetParent(go->get_transform().Get(), false);
        bar->fillWidget = handle->AddComponent<PexaWidget>();
        return bar;
    }

    // The pointer as the event camera leaves it for a press at screen pixel (x, y).
    void PressAt(PexaScrollArea* area, float x, float y)
    {
        OrvelEngine::RaycastHit hit{};
        ASSERT_TRUE(UICamera::HitTest(Vector3(x, y, 0.0f), hit));
        UICamera::lastHitInfo = hit;
        pointer = UICamera::PointerFor(1);
        UICamera::pointer = pointer;
        UICamera::pointerId = 1;
        pointer->position = Vector2(x, y);
        pointer->totalDelta = Vector2(0.0f, 0.0f);
        area->Press(true);
    }
    void DragTo(PexaScrollArea* area, float x, float y)
    {
        pointer->totalDelta = pointer->totalDelta + (Vector2(x, y) - pointer->position);
        pointer->position = Vector2(x, y);
        area->Drag();
    }

    Ref<UICamera::PointerState> pointer;
};

// Closed forms of the per-millisecond steps at 60 frames a second (17 steps a frame).
double PexaScrollPerFrame(double strength)
{
    return std::pow(1.0 - strength * 0.001, 17.0);
}

// A touch moving 10 px a frame up a list of 400 units: no move until it passes the 40 px touch threshold, no jump
// then, 1:1 after; on release the content coasts by the decay's closed form; the window never moves and the item
// under the finger gets no click.
TEST_F(PexaScrollTest, HostTouchesDragTheListOneToOneAndItCoastsAfterRelease)
{
    List list = MakeList(PexaScrollAxes::Vertical, 4, 100.0f, 100.0f);
    Frame(kPexaScrollFrame);
    const Vector2 window = list.Window();
    Calls heard;
    auto step = [&](double seconds) {
        for (const std::string& call : Frame(seconds))
            heard.push_back(call);
        EXPECT_NEAR(list.Window().y, window.y, 1e-3f);
    };
    // Item 1 spans -100..0; the finger lands 20 below its centre.
    host::HostTouch* finger = Finger(160.0f, 240.0f - 70.0f);
    Send({finger});
    step(kPexaScrollFrame);
    const double k = PexaScrollPerFrame(9.0);
    double y = 0.0, momentum = 0.0;
    for (int moved = 1; moved <= 10; ++moved)
    {
        Move(finger, 160.0f, 170.0f + 10.0f * moved);
        Send({finger});
        step(kPexaScrollFrame);
        if (moved > 5)  // the first drag (at 50 px) is measured from there
        {
            y += 10.0;
            momentum += 10.0 * 0.35 * 0.67;
        }
        momentum *= k;  // decays while held
        EXPECT_NEAR(list.Y(), y, 1e-3) << "after " << moved * 10 << " px";
    }
    EXPECT_NEAR(list.area->momentum.y, momentum, 1e-3);
    Lift(finger);
    Send({finger});
    int frames = 0;
    const double lnK = std::log(1.0 - 9.0 * 0.001);
    while (momentum > 0.0001 && frames < 300)
    {
        step(kPexaScrollFrame);
        ++frames;
        y += momentum * (k - 1.0) / lnK * 0.06;
        momentum *= k;
        ASSERT_NEAR(list.Y(), y, 1e-3) << "coasting frame " << frames;
    }
    EXPECT_GT(frames, 10);
    EXPECT_GT(y, 60.0) << "it coasted on";
    for (const std::string& call : heard)
        EXPECT_EQ(call.find("OnClick"), std::string::npos) << call;
}

// Dragged down past the content's top the list moves at half speed; held still until its momentum is spent and
// released, a spring of strength 13 takes it back, leaving the same share of the distance each frame, and lands
// on the whole-unit place exactly.
TEST_F(PexaScrollTest, PulledPastTheTopTheListFollowsAtHalfSpeedAndSpringsBack)
{
    List list = MakeList(PexaScrollAxes::Vertical, 4, 100.0f, 100.0f);
    Frame(kPexaScrollFrame);
    const Vector2 window = list.Window();
    // Item 1 spans -100..0; the finger lands 40 above its centre, so it stays on it all the way.
    host::HostTouch* finger = Finger(160.0f, 230.0f);
    Send({finger});
    Frame(kPexaScrollFrame);
    for (int moved = 1; moved <= 5; ++moved)
    {
        Move(finger, 160.0f, 230.0f - 10.0f * moved);
        Send({finger});
        Frame(kPexaScrollFrame);
    }
    ASSERT_EQ(list.Y(), 0.0f) << "the first drag makes no jump";
    const float expected[] = {-10.0f, -15.0f, -20.0f, -25.0f, -30.0f, -35.0f, -40.0f};
    for (int i = 0; i < 7; ++i)
    {
        Move(finger, 160.0f, 180.0f - 10.0f * (i + 1));
        Send({finger});
        Frame(kPexaScrollFrame);
        EXPECT_NEAR(list.Y(), expected[i], 1e-3f) << "full speed up to the edge, half beyond";
    }
    for (int held = 0; list.area->momentum.get_magnitude() >= 0.0001f && held < 200; ++held)
        Frame(kPexaScrollFrame);
    Lift(finger);
    Send({finger});
    Frame(kPexaScrollFrame);
    Ref<PexaPanelSpring> spring = list.t->get_gameObject()->GetComponent<PexaPanelSpring>();
    ASSERT_TRUE(OrvelEngine::Object::op_Implicit(spring.Get()));
    EXPECT_EQ(spring->target.y, 0.0f);
    EXPECT_EQ(spring->strength, 13.0f);
    const double share = PexaScrollPerFrame(13.0);
    double before = -list.Y();
    const double start = 40.0;
    int frames = 0;
    while (spring->get_enabled() && frames < 600)
    {
        Frame(kPexaScrollFrame);
        ++frames;
        EXPECT_NEAR(list.Window().y, window.y, 1e-3f);
        const double left = -list.Y();
        if (spring->get_enabled())
            EXPECT_NEAR(left, before * share, 1e-3) << "frame " << frames;
        else
            EXPECT_LE(before * share, start * 0.005 + 1e-3) << "lands once within 0.005 of the distance";
        before = left;
    }
    EXPECT_GT(frames, 10);
    EXPECT_EQ(list.Y(), 0.0f);
}

TEST_F(PexaScrollTest, PressesAndDragsFollowTheAxesAndTheSettings)
{
    // Content that fits, locked: the press returns before anything is held, and a release reports nothing.
    List fits = MakeList(PexaScrollAxes::Vertical, 2, 100.0f, 100.0f);
    fits.area->lockWhenFits = true;
    Ref<DragEndCounter> ends = fits.t->get_gameObject()->AddComponent<DragEndCounter>();
    fits.area->dragEnded = PexaScrollArea::DragNotify::Create<&DragEndCounter::Ended>(ends.Get());
    Frame(kPexaScrollFrame);
    PressAt(fits.area.Get(), 160.0f, 240.0f + 50.0f);
    EXPECT_FALSE(fits.area->pressed);
    DragTo(fits.area.Get(), 160.0f, 240.0f + 90.0f);
    fits.area->Press(false);
    EXPECT_EQ(fits.Y(), 0.0f);
    EXPECT_EQ(ends->count, 0);
    fits.t->get_gameObject()->SetActive(false);

    // 12 px travelled before the first drag event make no jump; without deferring they do.
    for (bool defer : {true, false})
    {
        List list = MakeList(PexaScrollAxes::Vertical, 4, 100.0f, 100.0f);
        list.area->deferDragStart = defer;
        Frame(kPexaScrollFrame);
        PressAt(list.area.Get(), 160.0f, 170.0f);
        DragTo(list.area.Get(), 160.0f, 182.0f);
        EXPECT_NEAR(list.Y(), defer ? 0.0f : 12.0f, 1e-4f);
        DragTo(list.area.Get(), 160.0f, 187.0f);
        EXPECT_NEAR(list.Y(), defer ? 5.0f : 17.0f, 1e-4f);
        list.area->Press(false);
        list.t->get_gameObject()->SetActive(false);
    }

    // Horizontal ignores vertical movement; Custom (0.5, 0) moves at half the horizontal speed.
    struct AxisCase
    {
        PexaScrollAxes axes;
        Vector2 weights;
        float dx, dy;
        Vector2 moved;
    };
    const AxisCase axisCases[] = {
        {PexaScrollAxes::Horizontal, Vector2(1, 0), -20.0f, 30.0f, Vector2(-20.0f, 0.0f)},
        {PexaScrollAxes::Custom, Vector2(0.5f, 0.0f), -20.0f, 30.0f, Vector2(-10.0f, 0.0f)},
    };
    for (const AxisCase& c : axisCases)
    {
        List list = MakeList(c.axes, 4, 100.0f, 100.0f, true);
        list.area->axisWeights = c.weights;
        list.area->deferDragStart = false;
        Frame(kPexaScrollFrame);
        PressAt(list.area.Get(), 160.0f, 240.0f);
        DragTo(list.area.Get(), 160.0f + c.dx, 240.0f + c.dy);
        EXPECT_NEAR(list.X(), c.moved.x, 1e-4f);
        EXPECT_EQ(list.Y(), c.moved.y);
        list.area->Press(false);
        list.t->get_gameObject()->SetActive(false);
    }

    // Coast: dragged past the top, the content is put back at once during the drag.
    List coast = MakeList(PexaScrollAxes::Vertical, 4, 100.0f, 100.0f);
    coast.area->releaseEffect = PexaReleaseEffect::Coast;
    coast.area->deferDragStart = false;
    Frame(kPexaScrollFrame);
    PressAt(coast.area.Get(), 160.0f, 170.0f);
    for (int i = 1; i <= 3; ++i)
    {
        DragTo(coast.area.Get(), 160.0f, 170.0f - 10.0f * i);
        EXPECT_NEAR(coast.Y(), 0.0f, 1e-4f);
    }
    coast.area->Press(false);
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(coast.t->get_gameObject()->GetComponent<PexaPanelSpring>().Get()));

    // Wheel steps of the other sign drop what was gathered before adding.
    coast.area->Scroll(1.0f);
    coast.area->Scroll(1.0f);
    EXPECT_FLOAT_EQ(coast.area->wheelImpulse, 0.5f);
    coast.area->Scroll(-1.0f);
    EXPECT_FLOAT_EQ(coast.area->wheelImpulse, -0.25f);
    coast.area->wheelFactor = 0.0f;
    coast.area->Scroll(-1.0f);
    EXPECT_FLOAT_EQ(coast.area->wheelImpulse, -0.25f) << "a zero factor ignores the wheel";
}

TEST_F(PexaScrollTest, BarsFollowTheContentFadeAndMoveIt)
{
    // The handle: 1 less the hidden parts. Content as wide as the view: handle 1, value 1 across and 0 down;
    // half as wide and centred: handle 0, value 0.5.
    struct HandleCase
    {
        const char* what;
        bool across;
        int count;
        float size;
        float handle, value;
    };
    const HandleCase handleCases[] = {
        {"as wide as the view", true, 2, 100.0f, 1.0f, 1.0f},
        {"as high as the view", false, 2, 100.0f, 1.0f, 0.0f},
        {"half as wide, centred", true, 1, 100.0f, 0.0f, 0.5f},
    };
    for (const HandleCase& c : handleCases)
    {
        List list = MakeList(c.across ? PexaScrollAxes::Horizontal : PexaScrollAxes::Vertical, c.count, c.size, c.size,
                             c.across);
        if (c.count == 1)
            list.items[0]->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 5.0f));
        Ref<PexaScrollBar> bar = Bar("Bar");
        (c.across ? list.area->horizontalBar : list.area->verticalBar) = bar;
        bar->set_value(0.3f);
        list.area->RefreshBars(true);
        EXPECT_NEAR(bar->get_handleSize(), c.handle, 1e-5f) << c.what;
        EXPECT_NEAR(bar->get_value(), c.value, 1e-5f) << c.what;
        list.t->get_gameObject()->SetActive(false);
    }

    // A plain progress bar in a bar slot takes the value only.
    {
        List plain = MakeList(PexaScrollAxes::Vertical, 4, 100.0f, 100.0f);
        Ref<GameObject> go = managed::New<GameObject>(System::String::New("Plain"));
        Ref<PexaProgressBar> bar = go->AddComponent<PexaProgressBar>();
        bar->fillWidget = go->AddComponent<PexaWidget>();
        plain.area->verticalBar = bar;
        plain.area->RefreshBars(true);
        EXPECT_FLOAT_EQ(bar->get_value(), 0.0f) << "the top shown";
        plain.area->ShiftLocal(Vector3(0.0f, 200.0f, 0.0f));
        EXPECT_FLOAT_EQ(bar->get_value(), 1.0f) << "the bottom shown";
        plain.t->get_gameObject()->SetActive(false);
    }

    // Moving the bar scrolls the content to the bottom; the view's own bar update does not come back.
    List list = MakeList(PexaScrollAxes::Vertical, 4, 100.0f, 100.0f);
    list.area->barVisibility = PexaBarVisibility::WhileMoving;
    Ref<PexaScrollBar> bar = Bar("Vertical");
    list.area->verticalBar = bar;
    Frame(0.1);
    EXPECT_NEAR(bar->get_alpha(), 0.7f, 1e-4f) << "shown at start, fading at 3 a second while still";
    bar->set_value(1.0f);
    EXPECT_FLOAT_EQ(list.Y(), 200.0f);
    EXPECT_FLOAT_EQ(list.panel->get_ClipShift().y, -200.0f);
    EXPECT_FLOAT_EQ(bar->get_value(), 1.0f);
    list.area->ShiftLocal(Vector3(0.0f, -50.0f, 0.0f));
    EXPECT_NEAR(bar->get_value(), 0.75f, 1e-5f) << "the content moving moves the bar";
    EXPECT_NEAR(bar->get_handleSize(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(list.Y(), 150.0f) << "no feedback from the bar";

    Frame(0.1);
    EXPECT_NEAR(bar->get_alpha(), 0.4f, 1e-4f);
    list.area->dragTouchId = 1;  // a pointer owns a drag
    Frame(0.05);
    EXPECT_NEAR(bar->get_alpha(), 0.7f, 1e-4f) << "fading in at 6 a second";
}

TEST_F(PexaScrollTest, ResetPositionShowsTheAnchoredSide)
{
    List list = MakeList(PexaScrollAxes::Free, 1, 400.0f, 400.0f);
    list.items[0]->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 5.0f));
    Frame(kPexaScrollFrame);
    struct AnchorCase
    {
        int32_t anchor;
        Vector2 position;  // where the list's object goes
    };
    for (const AnchorCase& c : {AnchorCase{0, Vector2(100.0f, -100.0f)}, AnchorCase{4, Vector2(0.0f, 0.0f)},
                                AnchorCase{8, Vector2(-100.0f, 100.0f)}})
    {
        list.area->contentAnchor = c.anchor;
        list.area->ResetPosition();
        EXPECT_FLOAT_EQ(list.X(), c.position.x) << "anchor " << c.anchor;
        EXPECT_FLOAT_EQ(list.Y(), c.position.y) << "anchor " << c.anchor;
        EXPECT_FLOAT_EQ(list.Window().x, 0.0f);
        EXPECT_FLOAT_EQ(list.Window().y, 0.0f);
    }
}

TEST_F(PexaScrollTest, ThePanelKeepsTheScrollPlaceAndEasesTargetsBackInside)
{
    List list = MakeList(PexaScrollAxes::Vertical, 4, 100.0f, 100.0f);
    Ref<PexaScrollBar> bar = Bar("Vertical");
    list.area->verticalBar = bar;
    Frame(kPexaScrollFrame);
    bar->set_value(1.0f);
    // A change of 0.49 or less is no change; a larger one keeps the bottom shown in the new window.
    list.panel->set_baseClipRegion(Vector4(0.4f, 0.0f, kPexaScrollView, kPexaScrollView - 0.4f));
    EXPECT_FLOAT_EQ(list.Y(), 200.0f);
    list.panel->set_baseClipRegion(Vector4(0.0f, 0.0f, kPexaScrollView, 100.0f));
    const Vector4 clip = list.panel->get_finalClipRegion();
    EXPECT_NEAR(list.area->GetBounds().get_min().y, clip.y - clip.w * 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(bar->get_value(), 1.0f);

    // Keeping a target inside: at once (stopping its spring), or by a spring of strength 13 on real time.
    Ref<GameObject> box = managed::New<GameObject>(System::String::New("Stray"));
    Ref<Transform> boxT = box->get_transform();
    boxT->SetParent(list.t.Get(), false);
    boxT->set_localPosition(Vector3(0.0f, 400.0f, 0.0f));
    Ref<PexaWidget> widget = box->AddComponent<PexaWidget>();
    widget->width = 20;
    widget->height = 20;
    ASSERT_TRUE(list.panel->KeepInside(boxT.Get(), false));
    Ref<PexaPositionSpring> spring = box->GetComponent<PexaPositionSpring>();
    ASSERT_TRUE(OrvelEngine::Object::op_Implicit(spring.Get()));
    EXPECT_TRUE(spring->get_enabled());
    EXPECT_EQ(spring->stiffness, 13.0f);
    EXPECT_TRUE(spring->useRealTime);
    EXPECT_FALSE(spring->inWorldSpace);
    EXPECT_LT(spring->destination.y, 400.0f);
    EXPECT_EQ(boxT->get_localPosition().y, 400.0f) << "the spring moves it, later";
    ASSERT_TRUE(list.panel->KeepInside(boxT.Get(), true));
    EXPECT_FALSE(spring->get_enabled());
    EXPECT_FLOAT_EQ(boxT->get_localPosition().y, spring->destination.y);
    EXPECT_FALSE(list.panel->KeepInside(boxT.Get(), true)) << "already inside";

    // A position spring that refreshes its scroll view: the bar follows the content it lengthens.
    boxT->set_localPosition(Vector3(0.0f, -200.0f, 0.0f));
    list.area->RefreshBars(true);
    const float handleBefore = bar->get_handleSize();
    Ref<PexaPositionSpring> mover = PexaPositionSpring::Begin(box.Get(), Vector3(0.0f, -1000.0f, 0.0f), 1000.0f);
    mover->refreshScrollView = true;
    mover->useRealTime = false;
    for (int i = 0; i < 10 && mover->get_enabled(); ++i)
        Frame(kPexaScrollFrame);
    ASSERT_FALSE(mover->get_enabled());
    EXPECT_LT(bar->get_handleSize(), handleBefore * 0.5f);

    // A table kept inside the panel refreshes the panel's scroll view after arranging.
    Ref<GameObject> tableObject = managed::New<GameObject>(System::String::New("Table"));
    tableObject->get_transform()->SetParent(list.t.Get(), false);
    Ref<PexaTable> table = tableObject->AddComponent<PexaTable>();
    table->keepInsidePanel = true;
    Ref<PexaWidget> cell = WidgetBelow(tableObject.Get(), 0);
    cell->width = 20;
    cell->height = 20;
    bar->handleSize = 0.123f;
    Frame(kPexaScrollFrame);
    EXPECT_FALSE(table->get_enabled()) << "arranged";
    EXPECT_NE(bar->get_handleSize(), 0.123f);
}
} // namespace pexascrollcases
