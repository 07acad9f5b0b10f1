// The scrollbar: the thumb placed along its axis, track presses and thumb drags read through the UI camera,
// the stepping buttons with their auto-repeat on the real-time clock, the wheel only while over the track, and
// a track no longer than its thumb leaving the value alone.
#include <gtest/gtest.h>

#include <vector>

#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/UI/SkrimUITestFixture.h"
#include "Toolkits/Skrimkit/UI/skrimUIScrollbar.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using Skrimkit::skrimUIItem;
using Skrimkit::skrimUIScrollbar;

class UIScrollbarTest : public skrimuitest::SkrimUITest
{
protected:
    void SetUp() override
    {
        SkrimUITest::SetUp();
        NewCamera("Eye", 0, -1, -10);
        owner = managed::New<GameObject>(System::String::New("Bar"));
        owner->SetActive(false);
        owner->get_transform()->set_position(Vector3(0, 0, 10));
        bar = owner->AddComponent<skrimUIScrollbar>();
        bar->OnScroll += managed::Delegate<void(skrimUIScrollbar*)>::Create([this](skrimUIScrollbar*) { ++scrolls; });
    }
    void TearDown() override
    {
        bar = nullptr;
        owner = nullptr;
        SkrimUITest::TearDown();
    }
    // A thumb under the bar: a boxed item at the bar's origin.
    Ref<skrimUIItem> AddThumb()
    {
        Ref<skrimUIItem> thumb = NewItem("Thumb", 0, 0);
        thumb->get_transform()->set_parent(owner->get_transform().Get());
        bar->thumbBtn = thumb;
        bar->thumbTransform = thumb->get_transform();
        return thumb;
    }
    void Enable() { owner->SetActive(true); }

    Ref<GameObject> owner;
    Ref<skrimUIScrollbar> bar;
    int scrolls = 0;
};

TEST_F(UIScrollbarTest, TheThumbSitsAlongTheAxisAndEverySetNotifies)
{
    AddThumb();
    bar->barLength = 10;
    bar->thumbLength = 2;
    Enable();
    bar->set_Value(0.5f);
    EXPECT_NEAR(bar->thumbTransform->get_localPosition().y, -4.0f, 1e-5f);
    bar->scrollAxes = skrimUIScrollbar::kHorizontal;
    bar->set_Value(0.25f);
    EXPECT_NEAR(bar->thumbTransform->get_localPosition().x, 2.0f, 1e-5f);
    bar->set_Value(1.7f);
    EXPECT_FLOAT_EQ(bar->get_Value(), 1.0f);
    bar->set_Value(1.0f);
    EXPECT_EQ(scrolls, 4);
    bar->SetScrollPercentWithoutEvent(0.0f);
    EXPECT_EQ(scrolls, 4);
    EXPECT_NEAR(bar->thumbTransform->get_localPosition().x, 0.0f, 1e-5f);
}

TEST_F(UIScrollbarTest, PressingTheTrackJumpsAndDraggingTheThumbFollowsThePointer)
{
    Ref<skrimUIItem> thumb = AddThumb();
    bar->uiItem = NewItem("Track", 60, 0);
    bar->barLength = 40;
    bar->thumbLength = 20;
    Enable();
    // The track pressed 10 below the bar's origin: half of the 20 the thumb can travel.
    Mouse(160, 90, true);
    EXPECT_NEAR(bar->get_Value(), 0.5f, 1e-5f);
    Mouse(160, 90, false);
    // The thumb (now at y -10) grabbed at its centre and moved down by 6: 0.3 further, clamped later at 1.
    Mouse(100, 90, true);
    EXPECT_NEAR(bar->get_Value(), 0.5f, 1e-5f);
    Mouse(100, 84, true);
    EXPECT_NEAR(bar->get_Value(), 0.8f, 1e-5f);
    Mouse(100, 40, true);
    EXPECT_FLOAT_EQ(bar->get_Value(), 1.0f);
    Mouse(100, 40, false);
    EXPECT_FALSE(bar->isScrollThumbButtonDown);
    Mouse(100, 90, false);
    EXPECT_FLOAT_EQ(bar->get_Value(), 1.0f);
}

TEST_F(UIScrollbarTest, AHeldButtonStepsOnceThenEveryFrameAfterTheRepeatDelay)
{
    Ref<skrimUIItem> down = NewItem("Down", 0, -60);
    bar->downButton = down;
    bar->buttonUpDownScrollDistance = 0.1f;  // steps of 0.01
    Enable();
    Mouse(100, 40, true);
    EXPECT_NEAR(bar->get_Value(), 0.01f, 1e-5f);
    std::vector<int> stepFrames;
    float last = bar->get_Value();
    for (int frame = 1; frame <= 50; ++frame)
    {
        Mouse(100, 40, true);
        if (bar->get_Value() != last)
            stepFrames.push_back(frame);
        last = bar->get_Value();
    }
    // Frames of 0.02 s: the first repeat once more than 0.55 s have passed, then one step each frame.
    ASSERT_FALSE(stepFrames.empty());
    EXPECT_GE(stepFrames.front(), 27);
    EXPECT_LE(stepFrames.front(), 29);
    EXPECT_EQ(int(stepFrames.size()), 50 - stepFrames.front() + 1);
    EXPECT_NEAR(bar->get_Value(), 0.01f * float(1 + stepFrames.size()), 1e-4f);
    Mouse(100, 40, false);
    const float released = bar->get_Value();
    Mouse(100, 40, false);
    EXPECT_FLOAT_EQ(bar->get_Value(), released);

    // Full steps clamp at the end.
    bar->buttonUpDownScrollDistance = 1.0f;
    for (int frame = 0; frame < 50; ++frame)
        Mouse(100, 40, true);
    EXPECT_FLOAT_EQ(bar->get_Value(), 1.0f);
}

TEST_F(UIScrollbarTest, AHorizontalBarsUpButtonIncreasesTheValue)
{
    bar->scrollAxes = skrimUIScrollbar::kHorizontal;
    bar->upButton = NewItem("Up", 0, -60);
    Enable();
    Mouse(100, 40, true);
    EXPECT_NEAR(bar->get_Value(), 0.1f, 1e-5f);
    bar->ScrollDownFixed();
    EXPECT_NEAR(bar->get_Value(), 0.0f, 1e-5f);
}

TEST_F(UIScrollbarTest, TheWheelStepsOnlyWhileThePointerIsOverTheTrack)
{
    bar->uiItem = NewItem("Track", 0, 0);
    bar->uiItem->isHoverEnabled = true;
    Enable();
    bar->set_Value(0.5f);
    Mouse(10, 10, false);
    Manager()->OnScrollWheel.Raise(1.0f);
    EXPECT_FLOAT_EQ(bar->get_Value(), 0.5f);
    Mouse(100, 100, false);
    ASSERT_TRUE(bar->isTrackHoverOver);
    Manager()->OnScrollWheel.Raise(1.0f);
    EXPECT_NEAR(bar->get_Value(), 0.4f, 1e-5f);
    Manager()->OnScrollWheel.Raise(-1.0f);
    Manager()->OnScrollWheel.Raise(-1.0f);
    EXPECT_NEAR(bar->get_Value(), 0.6f, 1e-5f);
    Mouse(10, 10, false);
    Manager()->OnScrollWheel.Raise(1.0f);
    EXPECT_NEAR(bar->get_Value(), 0.6f, 1e-5f);
}

TEST_F(UIScrollbarTest, ATrackNoLongerThanItsThumbLeavesTheValueAlone)
{
    AddThumb();
    bar->uiItem = NewItem("Track", 60, 0);
    bar->barLength = 20;
    bar->thumbLength = 20;
    Enable();
    bar->set_Value(0.3f);
    const int before = scrolls;
    Mouse(160, 90, true);
    EXPECT_FLOAT_EQ(bar->get_Value(), 0.3f);
    EXPECT_EQ(scrolls, before);
}
} // namespace
