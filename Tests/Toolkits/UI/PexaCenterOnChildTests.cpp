// Centring a scroll view on its items: a 200 x 200 clipped window at the screen's centre over three pages of 200
// units. The nearest page wins, a swipe past the threshold turns to the neighbour page, the coast velocity is
// consumed, a vertical view ignores x, and a click centres through the centring component or the panel itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tests/Toolkits/UI/UICameraTestFixture.h"
#include "Toolkits/UI/PexaCenterOnChild.h"
#include "Toolkits/UI/PexaCenterOnClick.h"
#include "Toolkits/UI/PexaPanelSpring.h"
#include "Toolkits/UI/PexaScrollArea.h"

namespace pexacentercases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;

constexpr float kPage = 200.0f;

class PexaCenterTest : public uicameracases::UICameraTest
{
protected:
    void SetUp() override
    {
        UICameraTest::SetUp();
        PexaScrollArea::get_activeViewList()->Clear();
        Eye();
    }
    void TearDown() override
    {
        PexaScrollArea::get_activeViewList()->Clear();
        UICameraTest::TearDown();
    }

    // Pages 0..2 along x (or down along y for a vertical view) under a "Pages" object with the centring
    // component; a vertical list's pages lean 30 units to the right.
    void MakeList(PexaScrollAxes axes)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New("List"));
        panel = go->AddComponent<PexaPanel>();
        panel->set_clipMode(UIDrawCall::ClipKind::VariantClip);
        panel->set_baseClipRegion(Vector4(0.0f, 0.0f, kPage, kPage));
        area = go->AddComponent<PexaScrollArea>();
        area->axes = axes;
        Ref<GameObject> pagesObject = managed::New<GameObject>(System::String::New("Pages"));
        pagesObject->get_transform()->SetParent(go->get_transform().Get(), false);
        for (int i = 0; i < 3; ++i)
        {
            Ref<GameObject> page = managed::New<GameObject>(System::String::New(("Page " + std::to_string(i)).c_str()));
            page->get_transform()->SetParent(pagesObject->get_transform().Get(), false);
            const bool across = axes == PexaScrollAxes::Horizontal;
            page->get_transform()->set_localPosition(across ? Vector3(kPage * i, 0.0f, 0.0f)
                                                            : Vector3(30.0f, -kPage * i, 0.0f));
            Ref<PexaWidget> widget = page->AddComponent<PexaWidget>();
            widget->width = static_cast<int32_t>(kPage);
            widget->height = static_cast<int32_t>(kPage);
        }
        Frame(1.0 / 60.0);
        centring = pagesObject->AddComponent<PexaCenterOnChild>();
    }
    // The content scrolled so the window's centre sits at content x (or y) `at`.
    void ScrollTo(float at)
    {
        const Vector3 p = area->get_transform()->get_localPosition();
        const bool across = area->axes == PexaScrollAxes::Horizontal;
        area->ShiftLocal(across ? Vector3(-at - p.x, 0.0f, 0.0f) : Vector3(0.0f, -at - p.y, 0.0f));
    }
    void PointerDragged(float total)
    {
        pointer = UICamera::PointerFor(1);
        UICamera::pointer = pointer;
        UICamera::pointerId = 1;
        pointer->totalDelta = area->axes == PexaScrollAxes::Horizontal ? Vector2(total, 0.0f) : Vector2(0.0f, total);
    }
    std::string Centred() const
    {
        GameObject* go = centring->get_CenteredChild();
        return OrvelEngine::Object::op_Implicit(go) ? go->get_name()->ToUtf8() : "none";
    }
    Ref<PexaPanelSpring> Spring() const { return area->get_gameObject()->GetComponent<PexaPanelSpring>(); }

    Ref<PexaPanel> panel;
    Ref<PexaScrollArea> area;
    Ref<PexaCenterOnChild> centring;
    Ref<UICamera::PointerState> pointer;
};

TEST_F(PexaCenterTest, EnablingCentresOnTheNearestPageAndHooksTheDragEnd)
{
    MakeList(PexaScrollAxes::Horizontal);
    EXPECT_EQ(Centred(), "Page 0");
    ASSERT_NE(area->dragEnded.Get(), nullptr);
    ScrollTo(290.0f);  // page 1 is 90 away, page 2 110
    area->dragEnded->Invoke();
    EXPECT_EQ(Centred(), "Page 1");
    ASSERT_TRUE(OrvelEngine::Object::op_Implicit(Spring().Get()));
    EXPECT_NEAR(Spring()->target.x, -kPage, 1e-3f);
    EXPECT_EQ(Spring()->strength, 8.0f);
}

TEST_F(PexaCenterTest, ASwipePastTheThresholdPagesOnlyFromTheCentredPageAndNotPastTheEnds)
{
    struct Case
    {
        float from;       // the page centred before
        float at;         // where the drag left the window's centre
        float swipe;      // total drag along the axis, pixels
        float threshold;
        const char* lands;
    };
    const Case cases[] = {
        {1, 210, 60, 50, "Page 0"},   {1, 190, -60, 50, "Page 2"}, {1, 210, 40, 50, "Page 1"},
        {0, 10, 60, 50, "Page 0"},    {2, 390, -60, 50, "Page 2"}, {0, 180, -60, 50, "Page 1"},
        {1, 210, 600, 0, "Page 1"},
    };
    MakeList(PexaScrollAxes::Horizontal);
    for (const Case& c : cases)
    {
        centring->pageSwipeThreshold = c.threshold;
        ScrollTo(c.from * kPage);
        PointerDragged(0.0f);
        centring->Recenter();
        ASSERT_EQ(Centred(), "Page " + std::to_string(static_cast<int>(c.from)));
        ScrollTo(c.at);
        PointerDragged(c.swipe);
        centring->OnDragFinished();
        EXPECT_EQ(Centred(), c.lands) << "from " << c.from << " at " << c.at << " swipe " << c.swipe;
    }
}

TEST_F(PexaCenterTest, TheCoastVelocityMovesThePickingPointAndIsConsumed)
{
    MakeList(PexaScrollAxes::Horizontal);
    ScrollTo(80.0f);
    // The content coasts left at 20 a frame; with inertia 35 the pick trails by 20 x 3.5 = 70: at 150, page 1.
    area->set_coastVelocity(Vector3(-20.0f, 0.0f, 0.0f));
    centring->Recenter();
    EXPECT_EQ(Centred(), "Page 1");
    EXPECT_EQ(area->get_coastVelocity().x, 0.0f);
}

TEST_F(PexaCenterTest, AVerticalViewIgnoresTheHorizontalOffsetOfThePage)
{
    MakeList(PexaScrollAxes::Vertical);
    ScrollTo(-170.0f);
    centring->Recenter();
    EXPECT_EQ(Centred(), "Page 1");
    const Vector3 before = area->get_transform()->get_localPosition();
    EXPECT_NEAR(Spring()->target.x, before.x, 1e-3f);
    EXPECT_NEAR(Spring()->target.y, kPage, 1e-3f);
}

TEST_F(PexaCenterTest, ANegativeStoredThresholdIsTakenAsItsSizeAtEnable)
{
    MakeList(PexaScrollAxes::Horizontal);
    centring->set_enabled(false);
    centring->pageSwipeThreshold = -50.0f;
    centring->set_enabled(true);
    EXPECT_EQ(centring->pageSwipeThreshold, 50.0f);
}

TEST_F(PexaCenterTest, WithoutAScrollViewTheComponentWarnsOnceAndTurnsItselfOff)
{
    Ref<GameObject> lone = managed::New<GameObject>(System::String::New("Lone"));
    Ref<PexaCenterOnChild> c = lone->AddComponent<PexaCenterOnChild>();
    EXPECT_FALSE(c->get_enabled());
    EXPECT_EQ(c->get_CenteredChild(), nullptr);
}

TEST_F(PexaCenterTest, AClickCentresThroughAnEnabledCentringComponentOnly)
{
    MakeList(PexaScrollAxes::Horizontal);
    Ref<Transform> page2 = centring->get_transform()->GetChild(2);
    Ref<PexaCenterOnClick> click = page2->get_gameObject()->AddComponent<PexaCenterOnClick>();
    click->OnClick();
    EXPECT_EQ(Centred(), "Page 2");
    EXPECT_NEAR(Spring()->target.x, -2 * kPage, 1e-3f);

    Ref<Transform> page1 = centring->get_transform()->GetChild(1);
    centring->set_enabled(false);
    page1->get_gameObject()->AddComponent<PexaCenterOnClick>()->OnClick();
    EXPECT_EQ(Centred(), "Page 2") << "a disabled centring component does nothing, even in a clipped panel";
}

TEST_F(PexaCenterTest, AClickInAClippedPanelWithoutCentringSpringsThePanelAndWithoutAScrollViewDoesNothing)
{
    Ref<PexaPanel> clipped = PanelAt("Clipped", 0);
    clipped->set_clipMode(UIDrawCall::ClipKind::VariantClip);
    Ref<GameObject> item = managed::New<GameObject>(System::String::New("Item"));
    item->get_transform()->SetParent(clipped->get_transform().Get(), false);
    item->get_transform()->set_localPosition(Vector3(120.0f, 40.0f, 0.0f));
    Ref<PexaCenterOnClick> click = item->AddComponent<PexaCenterOnClick>();
    click->OnClick();
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(clipped->get_gameObject()->GetComponent<PexaPanelSpring>().Get()));

    Ref<PexaScrollArea> scroll = clipped->get_gameObject()->AddComponent<PexaScrollArea>();
    scroll->axes = PexaScrollAxes::Horizontal;
    click->OnClick();
    Ref<PexaPanelSpring> spring = clipped->get_gameObject()->GetComponent<PexaPanelSpring>();
    ASSERT_TRUE(OrvelEngine::Object::op_Implicit(spring.Get()));
    EXPECT_NEAR(spring->target.x, -120.0f, 1e-3f);
    EXPECT_NEAR(spring->target.y, 0.0f, 1e-3f) << "the axis that does not scroll keeps the panel's own place";
    EXPECT_EQ(spring->strength, 6.0f);
}
} // namespace pexacentercases
