// Layout caches and laid-out controls in real GUI passes: separate caches for behaviours and windows, the used
// event's placeholder, cells read back past their end, group types, fixed gaps, a tree wider than the screen,
// the laid-out scroll view's control IDs, the wheel, the areas, and windows laid out in their rectangles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Bcl/DateTime.h"

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/ScrollGroupCell.h"
#include "Tests/ScriptAPI/IMGUI/IMGUIScriptTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Event;
using OrvelEngine::EventType;
using OrvelEngine::FocusType;
using OrvelEngine::GUI;
using OrvelEngine::GUILayout;
using OrvelEngine::GUILayoutUtility;
using OrvelEngine::GUIUtility;
using OrvelEngine::LayoutCell;
using OrvelEngine::LayoutGroupCell;
using OrvelEngine::LayoutOptions;
using OrvelEngine::Rect;
using OrvelEngine::Vector2;
using ScriptContent = OrvelEngine::GUIContent;
using ScriptStyle = OrvelEngine::GUIStyle;

// Passes run with a skin made here: the tests have no built-in skin.
class LayoutPassScriptTest : public imguitest::IMGUIScriptTest
{
protected:
    void SetUp() override
    {
        IMGUIScriptTest::SetUp();
        skin = NewSkin();
    }
    void TearDown() override
    {
        skin = nullptr;
        IMGUIScriptTest::TearDown();
    }
    // Makes the test's skin current; the body's first call.
    void UseSkin() { GUI::set_skin(skin); }
    Ref<OrvelEngine::GUISkin> skin;
};

EventType TypeNow()
{
    Ref<Event> current = Event::CurrentEvent();
    return current->get_type();
}

Ref<LayoutOptions> Options(std::initializer_list<Ref<OrvelEngine::LayoutOption>> list)
{
    Ref<LayoutOptions> options = LayoutOptions::New(int32_t(list.size()));
    int32_t i = 0;
    for (const Ref<OrvelEngine::LayoutOption>& option : list)
        (*options)[i++] = option;
    return options;
}

std::string MessageOf(const managed::ManagedException& error)
{
    return error.what();
}

TEST_F(LayoutPassScriptTest, BehavioursAndWindowsWithTheSameNumberKeepApartCaches)
{
    Ref<OrvelEngine::LayoutCacheSet> behaviour = GUILayoutUtility::SelectCache(77, false);
    Ref<OrvelEngine::LayoutCacheSet> window = GUILayoutUtility::SelectCache(77, true);
    EXPECT_NE(behaviour.Get(), window.Get());
    EXPECT_EQ(GUILayoutUtility::SelectCache(77, false).Get(), behaviour.Get());
    EXPECT_EQ(GUILayoutUtility::activeCache->openGroup.Get(), behaviour->openGroup.Get());
}

TEST_F(LayoutPassScriptTest, TheUsedEventGetsThePlaceholderAndOpensNewGroups)
{
    Rect seen;
    int32_t cellsBefore = -1, cellsAfter = -1;
    IMGUIPassScript::Body() = [&] {
        UseSkin();
        if (TypeNow() != EventType::Repaint)
            return;
        Ref<Event> current = Event::CurrentEvent();
        current->set_type(EventType::Used);
        Ref<ScriptStyle> blank = ScriptStyle::Blank();
        seen = GUILayoutUtility::ReserveRect(10.0f, 10.0f, blank, nullptr);
        Ref<LayoutGroupCell> holder = GUILayoutUtility::activeCache->openGroup;
        cellsBefore = holder->cells->get_Count();
        GUILayoutUtility::OpenGroup(blank, nullptr, managed::TypeOfClass<LayoutGroupCell>());
        cellsAfter = holder->cells->get_Count();
        GUILayoutUtility::CloseGroup();
        current->set_type(EventType::Repaint);
    };
    Repaint();
    EXPECT_EQ(seen.x, 0.0f);
    EXPECT_EQ(seen.y, 0.0f);
    EXPECT_EQ(seen.width, 1.0f);
    EXPECT_EQ(seen.height, 1.0f);
    EXPECT_EQ(cellsAfter, cellsBefore + 1);
}

TEST_F(LayoutPassScriptTest, CellsReadPastTheirEndAndGroupsOfOtherTypesRaiseArgumentErrors)
{
    std::string pastEnd;
    IMGUIPassScript::Body() = [&] {
        UseSkin();
        Ref<ScriptStyle> blank = ScriptStyle::Blank();
        GUILayoutUtility::ReserveRect(10.0f, 10.0f, blank, nullptr);
        if (TypeNow() != EventType::Repaint)
            return;
        try
        {
            GUILayoutUtility::ReserveRect(10.0f, 10.0f, blank, nullptr);
        }
        catch (const managed::ManagedException& error)
        {
            pastEnd = MessageOf(error);
        }
    };
    Repaint();
    EXPECT_NE(pastEnd.find("at 1"), std::string::npos) << pastEnd;
    EXPECT_NE(pastEnd.find("holds 1 cells"), std::string::npos) << pastEnd;
    EXPECT_NE(pastEnd.find("event type 7"), std::string::npos) << pastEnd;
    EXPECT_THROW(GUILayoutUtility::MakeGroup(managed::TypeOfClass<LayoutCell>()), managed::ManagedException);
    Ref<LayoutGroupCell> scroll = GUILayoutUtility::MakeGroup(managed::TypeOfClass<OrvelEngine::ScrollGroupCell>());
    EXPECT_TRUE(managed::Is<OrvelEngine::ScrollGroupCell>(scroll.Get()));
}

TEST_F(LayoutPassScriptTest, AGapInAColumnIsAFixedCellThatNeitherGrowsNorTakesMargins)
{
    Ref<LayoutCell> gapCell;
    IMGUIPassScript::Body() = [&] {
        UseSkin();
        GUILayout::BeginVertical(nullptr);
        GUILayout::Space(10.0f);
        if (TypeNow() == EventType::Layout)
        {
            Ref<LayoutGroupCell> column = GUILayoutUtility::activeCache->openGroup;
            gapCell = (*column->cells)[0];
        }
        GUILayout::EndVertical();
    };
    Repaint();
    ASSERT_NE(gapCell, nullptr);
    EXPECT_TRUE(LayoutGroupCell::IsGapCell(gapCell));
    EXPECT_EQ(gapCell->area.width, 0.0f);
    EXPECT_EQ(gapCell->area.height, 10.0f);
    EXPECT_EQ(gapCell->growX, 0);
    EXPECT_EQ(gapCell->growY, 0);
    Ref<OrvelEngine::RectOffset> margin = gapCell->Margin();
    EXPECT_EQ(margin->get_horizontal() + margin->get_vertical(), 0);
}

TEST_F(LayoutPassScriptTest, AScrollViewTakesTheSameControlIDsInTheLayoutAsInTheRepaint)
{
    int32_t layoutNext = 0, repaintNext = 0;
    IMGUIPassScript::Body() = [&] {
        UseSkin();
        Ref<LayoutOptions> size = Options({GUILayout::Width(100.0f), GUILayout::ExactHeight(60.0f)});
        GUILayout::OpenScrollView(Vector2(0, 0), size);
        for (int32_t i = 0; i < 10; ++i)
            GUILayout::Label(ORVEL_STR("A label that is wide"), nullptr);
        GUILayout::CloseScrollView();
        const int32_t next = GUIUtility::GetControlID(5, FocusType::Passive);
        if (TypeNow() == EventType::Layout)
            layoutNext = next;
        else
            repaintNext = next;
    };
    Repaint();
    EXPECT_NE(layoutNext, 0);
    EXPECT_EQ(layoutNext, repaintNext);
}

TEST_F(LayoutPassScriptTest, AWheelTurnMovesTheStoredOffsetAndANarrowViewStaysAtZero)
{
    Vector2 next(-1, -1), narrow(-1, -1);
    int32_t pass = 0;
    IMGUIPassScript::Body() = [&] {
        UseSkin();
        Ref<ScriptStyle> blank = ScriptStyle::Blank();
        Ref<Event> current = Event::CurrentEvent();
        const bool wheel = pass == 0 && TypeNow() == EventType::Repaint;
        if (wheel)
        {
            current->set_type(EventType::ScrollWheel);
            current->set_delta(Vector2(0, 3));
            current->set_mousePosition(Vector2(10, 10));
        }
        const Vector2 opened = GUI::OpenScrollView(Rect(0, 0, 100, 100), Vector2(0, 5), Rect(0, 0, 100, 400), false,
                                                   false, blank, blank, blank);
        if (pass == 1 && next.y < 0.0f)
            next = opened;  // the first opening after the turn
        GUI::CloseScrollView(true);
        if (wheel)
        {
            EXPECT_EQ(TypeNow(), EventType::Used);
            current->set_type(EventType::ScrollWheel);
            current->set_mousePosition(Vector2(10, 210));
        }
        const Vector2 small = GUI::OpenScrollView(Rect(0, 200, 100, 100), Vector2(0, 0), Rect(0, 0, 50, 50), false,
                                                  false, blank, blank, blank);
        if (pass == 1 && narrow.y < 0.0f)
            narrow = small;
        GUI::CloseScrollView(true);
        if (wheel)
            current->set_type(EventType::Repaint);
        if (TypeNow() == EventType::Repaint)
            ++pass;
    };
    Repaint();
    Repaint();
    EXPECT_EQ(next.y, 65.0f);  // the caller's 5 turned by 3 units of 20 pixels, taken at the next opening
    EXPECT_EQ(narrow.y, 0.0f);
    EXPECT_THROW(GUI::CloseScrollView(true), managed::ManagedException);
}

TEST_F(LayoutPassScriptTest, AScrollbarRunningBackwardsStepsTheOtherWayAndClamps)
{
    float value = -1.0f;
    IMGUIPassScript::Body() = [&] {
        UseSkin();
        if (TypeNow() != EventType::Repaint)
            return;
        Ref<ScriptStyle> blank = ScriptStyle::Blank();
        value = GUI::ScrollBarCore(Rect(0, 0, 100, 10), 95.0f, 20.0f, 100.0f, 0.0f, blank, blank, blank, blank, true);
    };
    Repaint();
    EXPECT_EQ(value, 80.0f);
}

int64_t s_ArrowTicks = 0;
int64_t ArrowTicks() { return s_ArrowTicks; }

TEST_F(LayoutPassScriptTest, AHeldArrowStepsAtOnceThenAfter250MillisecondsThenEvery30)
{
    s_ArrowTicks = System::DateTime::Create(2026, 1, 1).get_Ticks();
    bcl::SetUtcTicksClock(&ArrowTicks);
    std::vector<bool> steps;
    IMGUIPassScript::Body() = [&] {
        UseSkin();
        Ref<ScriptStyle> blank = ScriptStyle::Blank();
        const bool step = GUI::ScrollArrow(99, Rect(0, 0, 20, 20), blank);
        if (TypeNow() == EventType::Repaint)
            steps.push_back(step);
    };
    Press(5, 5);
    for (int64_t ms : {0, 100, 160, 20, 10, 30})
    {
        s_ArrowTicks += ms * 10000;
        Repaint();
    }
    bcl::SetUtcTicksClock(nullptr);
    // At 0 ms, 100 (no), 260 (yes), 280 (no), 290 (yes: 30 after 260), 320 (yes).
    EXPECT_EQ(steps, (std::vector<bool>{true, false, true, false, true, true}));
}

TEST_F(LayoutPassScriptTest, ClosingAnAreaOnTheUsedEventLeavesBothStacks)
{
    int32_t groupsBefore = -1, groupsAfter = -1;
    IMGUIPassScript::Body() = [&] {
        UseSkin();
        GUILayout::OpenArea(Rect(10, 10, 100, 50));
        GUILayout::Label(ORVEL_STR("inside"), nullptr);
        if (TypeNow() == EventType::Repaint)
        {
            Ref<Event> current = Event::CurrentEvent();
            groupsBefore = GUILayoutUtility::activeCache->groupStack->get_Count();
            current->set_type(EventType::Used);
            GUILayout::CloseArea();
            groupsAfter = GUILayoutUtility::activeCache->groupStack->get_Count();
            current->set_type(EventType::Repaint);
        }
        GUILayout::CloseArea();
    };
    Repaint();
    EXPECT_EQ(groupsBefore, 2);
    EXPECT_EQ(groupsAfter, 2);
}
} // namespace

namespace
{
using OrvelEngine::AutoLayoutWindow;

TEST_F(LayoutPassScriptTest, AWindowForcedToItsRectangleTakesItsExactSizeOtherwiseItsContents)
{
    float forcedWidth = 0, freeWidth = 0;
    int32_t runs = 0;
    IMGUIPassScript::Body() = [&] {
        UseSkin();
        Ref<OrvelEngine::GUISkin> current = GUI::get_skin();
        Ref<ScriptStyle> blank = ScriptStyle::Blank();
        Ref<GUI::WindowFunction> content = GUI::WindowFunction::Create([&](int32_t) {
            ++runs;
            Ref<ScriptStyle> plain = ScriptStyle::Blank();
            GUILayoutUtility::ReserveRect(30.0f, 10.0f, plain, nullptr);
        });
        if (TypeNow() != EventType::Layout)
            return;
        GUI::CallWindowDelegate(content, 901, current, 1, 120.0f, 80.0f, blank);
        Ref<OrvelEngine::LayoutCacheSet> forced = GUILayoutUtility::SelectCache(901, true);
        forcedWidth = forced->openGroup->widthMin;
        GUI::CallWindowDelegate(content, 902, current, 0, 120.0f, 80.0f, blank);
        Ref<OrvelEngine::LayoutCacheSet> free = GUILayoutUtility::SelectCache(902, true);
        freeWidth = free->openGroup->widthMax;
        GUILayoutUtility::SelectCache(GUIUtility::passOwnerId, false);
    };
    Repaint();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(forcedWidth, 120.0f);
    EXPECT_EQ(freeWidth, 30.0f);
}

TEST_F(LayoutPassScriptTest, ALaidOutWindowRunsItsFunctionInEveryEventAndKeepsTheSkinOutside)
{
    int32_t layoutRuns = 0, repaintRuns = 0;
    Rect buttonAt;
    bool skinRestored = false;
    IMGUIPassScript::Body() = [&] {
        UseSkin();
        Ref<OrvelEngine::GUISkin> before = GUI::get_skin();
        Ref<GUI::WindowFunction> content = GUI::WindowFunction::Create([&](int32_t) {
            (TypeNow() == EventType::Layout ? layoutRuns : repaintRuns)++;
            GUILayout::Button(ORVEL_STR("Inside"), nullptr);
            Ref<LayoutGroupCell> top = GUILayoutUtility::activeCache->openGroup;
            if (TypeNow() == EventType::Repaint)
                buttonAt = (*top->cells)[0]->area;
        });
        GUILayout::ShowWindow(3, Rect(40, 30, 200, 100), content, ORVEL_STR("Laid out"), nullptr);
        skinRestored = GUI::get_skin().Get() == before.Get();
    };
    Repaint();
    Repaint();
    EXPECT_GE(layoutRuns, 1);
    EXPECT_GE(repaintRuns, 1);
    EXPECT_TRUE(skinRestored);
    EXPECT_GT(buttonAt.width, 0.0f);
}
} // namespace

namespace
{
TEST_F(LayoutPassScriptTest, AnErrorInAWindowFunctionLeavesTheWindowsSkinCurrent)
{
    bool windowSkinStayed = false, raised = false;
    IMGUIPassScript::Body() = [&] {
        UseSkin();
        if (TypeNow() != EventType::Repaint)
            return;
        Ref<OrvelEngine::GUISkin> windowSkin = NewSkin();
        Ref<ScriptStyle> blank = ScriptStyle::Blank();
        Ref<GUI::WindowFunction> failing =
            GUI::WindowFunction::Create([](int32_t) { managed::RaiseInvalidOperation("the window's own error"); });
        try
        {
            GUI::CallWindowDelegate(failing, 903, windowSkin, 0, 50.0f, 50.0f, blank);
        }
        catch (const managed::ManagedException&)
        {
            raised = true;
        }
        windowSkinStayed = GUI::get_skin().Get() == windowSkin.Get();
        UseSkin();
    };
    Repaint();
    EXPECT_TRUE(raised);
    EXPECT_TRUE(windowSkinStayed);
}

TEST_F(LayoutPassScriptTest, WordWrappedContentRecordsACellWhoseHeightFollowsItsWidth)
{
    Ref<LayoutCell> recorded;
    IMGUIPassScript::Body() = [&] {
        UseSkin();
        Ref<ScriptStyle> wrapping = managed::New<ScriptStyle>();
        wrapping->set_wordWrap(true);
        Ref<ScriptContent> text = managed::New<ScriptContent>(ORVEL_STR("Words that wrap"));
        Ref<LayoutOptions> tall = Options({GUILayout::ExactHeight(40.0f)});
        GUILayoutUtility::ReserveRect(text, wrapping, tall);
        if (TypeNow() == EventType::Layout)
            recorded = (*GUILayoutUtility::activeCache->openGroup->cells)[0];
    };
    Repaint();
    ASSERT_NE(recorded, nullptr);
    Ref<OrvelEngine::WrappedTextCell> wrapped(managed::As<OrvelEngine::WrappedTextCell>(recorded.Get()));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->fixedHeightMin, 40.0f);
    EXPECT_EQ(wrapped->fixedHeightMax, 40.0f);
    EXPECT_EQ(wrapped->area.height, 40.0f);
    EXPECT_EQ(wrapped->content->get_text()->ToUtf8(), "Words that wrap");
}
} // namespace
