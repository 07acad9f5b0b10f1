// GUI passes and the basic controls in real passes: the pass hooks, the skin installed at every pass start, the
// box, the hold button, and the slider's thumb hits, page steps with their repeat timing, drags and releases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Platform/Bcl/DateTime.h"
#include "Platform/Managed/EnumNames.h"
#include "Platform/Managed/Exception.h"
#include "Runtime/IMGUI/GUIState.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIStyleState.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "Tests/ScriptAPI/IMGUI/IMGUIScriptTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Event;
using OrvelEngine::EventType;
using OrvelEngine::FocusType;
using OrvelEngine::GUI;
using ScriptContent = OrvelEngine::GUIContent;
using OrvelEngine::GUISkin;
using OrvelEngine::GUIUtility;
using OrvelEngine::Rect;
using ScriptStyle = OrvelEngine::GUIStyle;

int64_t s_TestTicks = 0;
int64_t TestTicks() { return s_TestTicks; }

class GUIPassScriptTest : public imguitest::IMGUIScriptTest
{
protected:
    void SetUp() override
    {
        IMGUIScriptTest::SetUp();
        s_TestTicks = System::DateTime::Create(2026, 1, 1).get_Ticks();
        bcl::SetUtcTicksClock(&TestTicks);
    }
    void TearDown() override
    {
        bcl::SetUtcTicksClock(nullptr);
        IMGUIScriptTest::TearDown();
    }
    static void AdvanceMilliseconds(int64_t ms) { s_TestTicks += ms * 10000; }
};

TEST_F(GUIPassScriptTest, PassHooksResetTheChangedFlagAndRecogniseAPassExitInsideAnother)
{
    bool changedAfterStart = true;
    IMGUIPassScript::Body() = [&] {
        GetGUIState().changed = true;
        GUIUtility::StartGUIPass(0, 42, 0);  // as the engine starts every pass, here without layout
        changedAfterStart = GetGUIState().changed;
    };
    Repaint();
    EXPECT_FALSE(changedAfterStart);
    EXPECT_EQ(GUIUtility::passOwnerId, 42);

    Ref<ScriptContent> text = ScriptContent::ScratchText(ORVEL_STR("kept"));
    GUIUtility::EndGUI(1);  // layout kind 1 on a repaint: nothing is laid out, the scratch contents clear
    EXPECT_EQ(text->get_text(), nullptr);

    Ref<OrvelEngine::GUIPassExit> exit = managed::New<OrvelEngine::GUIPassExit>();
    Ref<System::Exception> wrapping = managed::CreateException(managed::ClassFromFullName("System.Exception"), "outer");
    wrapping->m_InnerException = exit;
    Ref<System::Exception> unrelated = managed::CreateException(managed::ClassFromFullName("System.Exception"), "x");
    Ref<System::Exception> unrelatedTwice = managed::CreateException(managed::ClassFromFullName("System.Exception"), "y");
    unrelatedTwice->m_InnerException = unrelated;
    EXPECT_TRUE(GUIUtility::EndGUIFromException(exit));
    EXPECT_TRUE(GUIUtility::EndGUIFromException(wrapping));
    EXPECT_FALSE(GUIUtility::EndGUIFromException(unrelated));
    EXPECT_FALSE(GUIUtility::EndGUIFromException(unrelatedTwice));
    EXPECT_FALSE(GUIUtility::EndGUIFromException(nullptr));
}

TEST_F(GUIPassScriptTest, ControlsThatNeedAPassRaiseOutsideOneAndADestroyedSkinGivesWayToTheDefault)
{
    EXPECT_THROW(GUIUtility::RequireGUIPass(), managed::ManagedException);
    EXPECT_THROW(GUI::get_skin(), managed::ManagedException);
    Ref<GUISkin> destroyed = NewSkin();
    OrvelEngine::Object::DestroyImmediate(destroyed, false);
    Ref<GUISkin> seen;
    bool sawDefault = false;
    IMGUIPassScript::Body() = [&] {
        GUI::set_skin(destroyed);
        seen = GUI::get_skin();
        sawDefault = seen.Get() == GUIUtility::GetDefaultSkin().Get();
        GUIUtility::set_hotControl(17);
        EXPECT_EQ(GUIUtility::get_hotControl(), 17);
        GUIUtility::set_hotControl(0);
    };
    Repaint();
    EXPECT_TRUE(sawDefault);
    EXPECT_NE(seen.Get(), destroyed.Get());
    EXPECT_TRUE(GUI::get_usePageScrollbars());
    EXPECT_NE(GUI::boxHint, GUI::holdButtonHint);
    EXPECT_EQ(GUI::HintOf(u"ab"), 97 * 31 + 98);
}

TEST_F(GUIPassScriptTest, ABoxTakesAnIDOnAMouseEventButNeitherDrawsNorUsesIt)
{
    Ref<ScriptStyle> style = managed::New<ScriptStyle>();
    int32_t firstID = 0, secondID = 0;
    EventType after = EventType::Ignore;
    IMGUIPassScript::Body() = [&] {
        Ref<ScriptContent> none = ScriptContent::get_none();
        GUI::DrawBox(Rect(0, 0, 50, 50), none, style);
        const int32_t next = GUIUtility::GetControlID(7, FocusType::Passive);
        Ref<Event> current = Event::CurrentEvent();
        if (current->get_rawType() == EventType::MouseDown)
        {
            firstID = next;
            after = current->get_rawType();
        }
        else if (current->get_rawType() == EventType::Repaint)
            secondID = next;
    };
    Press(10, 10);
    Repaint();
    EXPECT_EQ(after, EventType::MouseDown);
    EXPECT_NE(firstID, 0);
    EXPECT_EQ(firstID, secondID);  // the box took the same ID before it on both events
}

TEST_F(GUIPassScriptTest, AHoldButtonHoldsOnlyWhilePressedInsideAndLeavesOtherControlsReleases)
{
    Ref<ScriptStyle> style = managed::New<ScriptStyle>();
    const Rect area(10, 10, 40, 20);
    std::string seen;
    IMGUIPassScript::Body() = [&] {
        Ref<Event> current = Event::CurrentEvent();
        const EventType type = current->get_rawType();
        Ref<ScriptContent> content = ScriptContent::get_none();
        const bool held = GUI::HoldButton(area, content, style, FocusType::Native);
        if (type != EventType::Layout)
            seen += std::string(managed::EnumName(type)->ToUtf8()) + (held ? "+" : "-") + " ";
    };
    Press(100, 100);  // outside
    EXPECT_EQ(GUIUtility::get_hotControl(), 0);
    Press(20, 20);  // inside
    EXPECT_NE(GUIUtility::get_hotControl(), 0);
    Repaint();
    Release(200, 200);  // outside
    EXPECT_EQ(GUIUtility::get_hotControl(), 0);
    Press(20, 20);
    Repaint();
    Release(25, 25);
    EXPECT_EQ(seen, "MouseDown- MouseDown- Repaint+ MouseUp- MouseDown- Repaint+ MouseUp+ ");

    seen.clear();
    GUIUtility::set_hotControl(999);  // another control owns the pointer
    Release(20, 20);
    EXPECT_EQ(seen, "MouseUp- ");
    EXPECT_EQ(GUIUtility::get_hotControl(), 999);
    GUIUtility::set_hotControl(0);
}

// A slider from 0 to 100 on a 110-pixel track with a 10-pixel thumb style: one pixel per unit.
class SliderPassTest : public GUIPassScriptTest
{
protected:
    void SetUp() override
    {
        GUIPassScriptTest::SetUp();
        track = managed::New<ScriptStyle>();
        thumb = managed::New<ScriptStyle>();
        Ref<OrvelEngine::RectOffset> padding = thumb->Padding();
        padding->set_left(5);
        padding->set_right(5);
        IMGUIPassScript::Body() = [this] {
            const int32_t id = GUIUtility::GetControlID(1234, FocusType::Native, area);
            value = GUI::SliderBar(area, value, size, start, end, track, withThumb ? thumb.Get() : nullptr, true, id);
        };
    }
    const Rect area{0, 0, 110, 12};
    float value = 0, size = 0, start = 0, end = 100;
    bool withThumb = true;
    Ref<ScriptStyle> track, thumb;
};

TEST_F(SliderPassTest, AThinThumbIsHitOnePixelOutsideItAndDragsToTheRangeEnd)
{
    value = 50;  // the thumb covers x 50 to 60; its hit box 49 to 61
    Press(49.5f, 5);
    EXPECT_EQ(value, 50.0f);
    EXPECT_NE(GUIUtility::get_hotControl(), 0);
    Drag(69.5f, 5);
    EXPECT_FLOAT_EQ(value, 70.0f);
    Drag(500, 5);
    EXPECT_FLOAT_EQ(value, 100.0f);  // max(start, end) - size
    Release(500, 5);
    EXPECT_EQ(GUIUtility::get_hotControl(), 0);
}

TEST_F(SliderPassTest, WithoutPagingAPressOnTheTrackJumpsTheThumbCentreThereAndDrags)
{
    Press(80, 5);
    EXPECT_FLOAT_EQ(value, 75.0f);  // (80 - half the 10-pixel thumb) / 1 pixel per unit
    Drag(90, 5);
    EXPECT_FLOAT_EQ(value, 85.0f);
    Release(90, 5);
}

TEST_F(SliderPassTest, PagingStepsByNineTenthsOfTheThumbNowAfterAQuarterSecondThenEveryThirtyMilliseconds)
{
    size = 10;
    Press(90, 5);  // after the thumb (0 to 10 units, 20 pixels with the thumb's padding)
    EXPECT_FLOAT_EQ(value, 9.0f);
    Repaint();
    EXPECT_FLOAT_EQ(value, 9.0f);
    AdvanceMilliseconds(250);
    Repaint();
    EXPECT_FLOAT_EQ(value, 18.0f);
    Repaint();
    EXPECT_FLOAT_EQ(value, 18.0f);
    AdvanceMilliseconds(30);
    Repaint();
    EXPECT_FLOAT_EQ(value, 27.0f);
    Release(90, 5);
}

TEST_F(SliderPassTest, AReversedRangePagesDownAndAnotherControlsReleaseKeepsTheHotControl)
{
    size = 10;
    start = 100;
    end = 0;
    value = 50;  // the thumb covers x 40 to 60
    Press(90, 5);
    EXPECT_FLOAT_EQ(value, 41.0f);
    const int32_t hot = GUIUtility::get_hotControl();
    IMGUIPassScript::Body() = [] {};  // the slider is not drawn: its release goes to nobody
    Release(90, 5);
    EXPECT_EQ(GUIUtility::get_hotControl(), hot);
    GUIUtility::set_hotControl(0);
}

TEST_F(SliderPassTest, AMissingStyleKeepsTheValueAndACollapsedRangeDoesNotDivideByIt)
{
    withThumb = false;
    value = 30;
    Press(80, 5);
    EXPECT_EQ(value, 30.0f);
    withThumb = true;
    value = 50;
    Press(55, 5);  // on the thumb: a drag starts
    end = 0;
    start = 0;
    Drag(80, 5);
    EXPECT_FALSE(std::isnan(value));
    EXPECT_EQ(value, 50.0f);
    Release(80, 5);
}
} // namespace
