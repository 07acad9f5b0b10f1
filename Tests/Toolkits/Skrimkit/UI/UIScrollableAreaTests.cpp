// The scrollable area: the content offset from the value and the two lengths, the lengths kept while they
// change, one event per changed value, the scrollbar shown only when there is something to scroll, swipes with
// their dead zone, rubber band and snap-back, the measured content length, and handlers that destroy the
// content or the area in the middle of a swipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/MeshFilter.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/UI/SkrimUITestFixture.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"
#include "Toolkits/Skrimkit/UI/skrimUIScrollableArea.h"
#include "Toolkits/Skrimkit/UI/skrimUIScrollbar.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using Skrimkit::skrimUIItem;
using Skrimkit::skrimUIScrollableArea;
using Skrimkit::skrimUIScrollbar;
using skrimuitest::Events;
using AreaHandler = managed::Delegate<void(skrimUIScrollableArea*)>;

Ref<GameObject> AreaObject(const char* name, OrvelEngine::Transform* parent = nullptr)
{
    Ref<GameObject> made = managed::New<GameObject>(System::String::New(name));
    if (parent != nullptr)
        made->get_transform()->set_parent(parent);
    return made;
}

class UIScrollableAreaTest : public skrimuitest::SkrimUITest
{
protected:
    void SetUp() override
    {
        SkrimUITest::SetUp();
        NewCamera("Eye", 0, -1, -10);
        owner = AreaObject("Area");
        owner->SetActive(false);
        owner->get_transform()->set_position(Vector3(0, 0, 10));
        area = owner->AddComponent<skrimUIScrollableArea>();
        content = AreaObject("Content", owner->get_transform().Get());
        area->contentContainer = content;
        area->contentLength = 10;
        area->visibleAreaLength = 4;
        area->OnScroll += AreaHandler::Create([this](skrimUIScrollableArea*) { ++scrolls; });
    }
    void TearDown() override
    {
        area = nullptr;
        content = nullptr;
        owner = nullptr;
        SkrimUITest::TearDown();
    }
    // The background item and, in front of it, a row item that passes its presses to the background.
    void AddBackground()
    {
        background = NewItem("Background", 0, 0);
        background->registerPressFromChildren = true;
        row = NewItem("Row", 0, 0, background.Get());
        row->get_transform()->set_position(Vector3(0, 0, 5));
        area->backgroundUIItem = background;
    }
    Ref<skrimUIScrollbar> AddScrollbar()
    {
        Ref<GameObject> holder = AreaObject("Scrollbar", owner->get_transform().Get());
        area->scrollBar = holder->AddComponent<skrimUIScrollbar>();
        return area->scrollBar;
    }
    void Enable()
    {
        owner->SetActive(true);
        TouchFrame();  // Start
    }
    Vector3 ContentAt() { return content->get_transform()->get_localPosition(); }
    // Frames with the mouse still and up until the swipe has ended (at most the given number).
    int SettleSwipe(int frames = 200)
    {
        int ran = 0;
        while (area->isSwipeInProgress && ran < frames)
        {
            Mouse(100, 100, false);
            ++ran;
        }
        return ran;
    }

    Ref<GameObject> owner, content;
    Ref<skrimUIScrollableArea> area;
    Ref<skrimUIItem> background, row;
    int scrolls = 0;
};

TEST_F(UIScrollableAreaTest, TheContentOffsetIsTheValueOfTheScrollableLengthAlongTheAxis)
{
    Enable();
    area->scrollAxes = skrimUIScrollableArea::kHorizontal;
    area->set_Value(0.5f);
    EXPECT_NEAR(ContentAt().x, -3.0f, 1e-5f);
    EXPECT_NEAR(area->get_ContentContainerOffset().x, 3.0f, 1e-5f);
    area->scrollAxes = skrimUIScrollableArea::kVertical;
    area->set_Value(0.25f);
    area->set_Value(0.5f);
    EXPECT_NEAR(ContentAt().y, 3.0f, 1e-5f);
}

TEST_F(UIScrollableAreaTest, LongerContentKeepsTheOffsetAndAnUnchangedValueIsNotAnnounced)
{
    Ref<skrimUIScrollbar> bar = AddScrollbar();
    Enable();
    area->set_Value(0.5f);
    area->set_Value(0.5f);
    EXPECT_EQ(scrolls, 1);
    // The scrollbar and the content are refreshed all the same.
    bar->value = 0.0f;
    content->get_transform()->set_localPosition(Vector3(0, 0, 0));
    area->set_Value(0.5f);
    EXPECT_EQ(scrolls, 1);
    EXPECT_FLOAT_EQ(bar->get_Value(), 0.5f);
    EXPECT_NEAR(ContentAt().y, 3.0f, 1e-5f);

    area->set_ContentLength(20);
    EXPECT_NEAR(area->get_Value(), 0.1875f, 1e-6f);
    EXPECT_NEAR(ContentAt().y, 3.0f, 1e-5f);
    // A window as long as the content leaves nothing to scroll.
    area->UpdateLengths(20, 4, 4, 4);
    EXPECT_FLOAT_EQ(area->get_Value(), 0.0f);
    area->UpdateLengths(4, 6, 4, 6);
    EXPECT_FLOAT_EQ(area->get_Value(), 0.0f);
}

TEST_F(UIScrollableAreaTest, ContentWithinTheWindowHidesTheScrollbarAndNeverSwipes)
{
    Ref<skrimUIScrollbar> bar = AddScrollbar();
    AddBackground();
    area->contentLength = 3;
    Enable();
    EXPECT_FALSE(bar->get_gameObject()->get_activeSelf());
    for (float v : {0.0f, 0.5f, 1.0f})
    {
        area->set_Value(v);
        EXPECT_FLOAT_EQ(ContentAt().y, 0.0f);
    }
    Mouse(100, 100, true);
    Mouse(100, 110, true);
    EXPECT_FALSE(area->isBackgroundButtonDown);
    EXPECT_FALSE(area->isSwipeInProgress);
    Mouse(100, 110, false);
    area->set_ContentLength(10);
    EXPECT_TRUE(bar->get_gameObject()->get_activeSelf());
}

TEST_F(UIScrollableAreaTest, AMoveInsideTheDeadZoneIsATapThatKeepsTheRowsPress)
{
    AddBackground();
    Enable();
    Mouse(100, 100, true);
    Mouse(100, 100.015f, true);
    Mouse(100, 100.015f, false);
    EXPECT_FALSE(area->isSwipeInProgress);
    EXPECT_FALSE(area->isBackgroundButtonDown);
    EXPECT_FLOAT_EQ(area->get_Value(), 0.0f);
    Events heard = Heard();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Row click"), heard.end());
    Mouse(100, 100, false);
    EXPECT_FALSE(area->isSwipeInProgress);
}

TEST_F(UIScrollableAreaTest, ASwipeReleasesTheRowFollowsTheFingerAndSpringsBackExactlyToTheEnd)
{
    Ref<skrimUIScrollbar> bar = AddScrollbar();
    AddBackground();
    Enable();
    Mouse(100, 100, true);
    Heard();
    Mouse(100, 103, true);
    EXPECT_TRUE(area->isSwipeInProgress);
    Events heard = Heard();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Row up"), heard.end());
    EXPECT_NEAR(ContentAt().y, 3.0f, 1e-4f);
    EXPECT_NEAR(area->get_Value(), 0.5f, 1e-4f);
    EXPECT_NEAR(bar->get_Value(), 0.5f, 1e-4f);
    // 10 up: 4 past the end of 6, held back by half of 4 / 4.
    Mouse(100, 110, true);
    EXPECT_NEAR(ContentAt().y, 9.5f, 1e-4f);
    EXPECT_GT(area->percent, 1.0f);
    EXPECT_FLOAT_EQ(area->get_Value(), 1.0f);
    Mouse(100, 110, false);
    heard = Heard();
    EXPECT_EQ(std::find(heard.begin(), heard.end(), "Row click"), heard.end());
    const int frames = SettleSwipe();
    EXPECT_LT(frames, 200);
    EXPECT_FLOAT_EQ(area->percent, 1.0f);
    EXPECT_FLOAT_EQ(ContentAt().y, 6.0f);
    EXPECT_FLOAT_EQ(bar->get_Value(), 1.0f);
}

TEST_F(UIScrollableAreaTest, AReleaseWithSpeedCoastsAndStopsInRange)
{
    AddBackground();
    Enable();
    Mouse(100, 100, true);
    Mouse(100, 101, true);
    Mouse(100, 101.5f, true);
    Mouse(100, 101.5f, false);
    const float released = ContentAt().y;
    SettleSwipe();
    EXPECT_FALSE(area->isSwipeInProgress);
    EXPECT_GT(ContentAt().y, released);
    EXPECT_GE(area->percent, 0.0f);
    EXPECT_LE(area->percent, 1.0f);
}

TEST_F(UIScrollableAreaTest, TheWindowsLayoutAndTheScrollbarsLayoutFollowTheirReshapes)
{
    Ref<skrimUIScrollbar> bar = AddScrollbar();
    bar->barLength = 4;
    Enable();
    Ref<Skrimkit::skrimUILayout> window = AreaObject("Window")->AddComponent<Skrimkit::skrimUILayout>();
    Ref<Skrimkit::skrimUILayout> track = AreaObject("Track")->AddComponent<Skrimkit::skrimUILayout>();
    area->set_AreaLayout(window.Get());
    bar->set_BarLayoutItem(track.Get());
    area->set_Value(0.5f);
    // The window grows by 2 downwards: the offset of 3 stays, the value follows.
    window->Reshape(Vector3(0, -2, 0), Vector3(0, 0, 0), false);
    EXPECT_FLOAT_EQ(area->get_VisibleAreaLength(), 6.0f);
    EXPECT_NEAR(area->get_Value(), 0.75f, 1e-5f);
    EXPECT_NEAR(ContentAt().y, 3.0f, 1e-5f);
    track->Reshape(Vector3(0, -3, 0), Vector3(0, 0, 0), false);
    EXPECT_FLOAT_EQ(bar->barLength, 7.0f);
    // A layout set again or replaced is heard once, and the old one no longer.
    area->set_AreaLayout(window.Get());
    Ref<Skrimkit::skrimUILayout> other = AreaObject("Other")->AddComponent<Skrimkit::skrimUILayout>();
    area->set_AreaLayout(other.Get());
    window->Reshape(Vector3(0, -1, 0), Vector3(0, 0, 0), false);
    EXPECT_FLOAT_EQ(area->get_VisibleAreaLength(), 6.0f);
    other->Reshape(Vector3(0, 0, 0), Vector3(0, 1, 0), false);
    EXPECT_FLOAT_EQ(area->get_VisibleAreaLength(), 7.0f);
}

TEST_F(UIScrollableAreaTest, WithoutMeshesTheMeasureLogsOnceAndGivesMostOfTheWindow)
{
    Enable();
    const size_t before = log.messages.size();
    EXPECT_FLOAT_EQ(area->MeasureContentLength(), 3.6f);
    ASSERT_EQ(log.messages.size(), before + 1);
    EXPECT_NE(log.messages.back().find("could not be measured"), std::string::npos);
}

TEST_F(UIScrollableAreaTest, TheMeasureSpansTheMeshesAndTheOrigin)
{
    Enable();
    Ref<OrvelEngine::Mesh> quad = managed::New<OrvelEngine::Mesh>();
    auto vertices = managed::Array<Vector3>::New(3);
    (*vertices)[0] = Vector3(-1, -1, 0);
    (*vertices)[1] = Vector3(1, 1, 0);
    (*vertices)[2] = Vector3(1, -1, 0);
    quad->set_vertices(vertices.Get());
    for (float y : {-2.0f, -7.0f})
    {
        Ref<GameObject> rowObject = AreaObject("Mesh Row", content->get_transform().Get());
        rowObject->get_transform()->set_localPosition(Vector3(0, y, 0));
        rowObject->AddComponent<OrvelEngine::MeshFilter>()->set_sharedMesh(quad.Get());
    }
    // From the origin down to the lower row's bottom edge at -8.
    EXPECT_NEAR(area->MeasureContentLength(), 8.0f, 1e-4f);
}

TEST_F(UIScrollableAreaTest, AScrollHandlerDestroyingTheContentOrTheAreaMidSwipeIsSurvived)
{
    AddBackground();
    Enable();
    area->OnScroll += AreaHandler::Create([this](skrimUIScrollableArea*) {
        if (content == nullptr)
            return;
        OrvelEngine::Object::DestroyImmediate(content.Get(), false);
        content = nullptr;
    });
    Mouse(100, 100, true);
    Mouse(100, 103, true);
    Mouse(100, 105, true);
    Mouse(100, 105, false);
    SettleSwipe(20);
    EXPECT_FALSE(area->isSwipeInProgress);

    Ref<GameObject> again = AreaObject("Content Again", owner->get_transform().Get());
    area->contentContainer = again;
    area->set_Value(0.0f);
    area->OnScroll += AreaHandler::Create([this](skrimUIScrollableArea*) {
        if (owner == nullptr)
            return;
        OrvelEngine::Object::DestroyImmediate(owner.Get(), false);
        owner = nullptr;
    });
    Mouse(100, 100, true);
    Mouse(100, 103, true);
    Mouse(100, 106, true);
    Mouse(100, 106, false);
    Mouse(100, 100, false);
}
} // namespace
