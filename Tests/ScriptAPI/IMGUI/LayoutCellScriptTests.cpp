// Measuring and placing automatically laid-out cells: padding sums of empty groups, margins combined across and
// between neighbours, gap cells, the share of extra room, halves rounded to even, the option flags that switch a
// group to its padding rules, and scroll groups larger than their room.
#include <gtest/gtest.h>

#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Exception.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/LayoutGroupCell.h"
#include "ScriptAPI/IMGUI/ScrollGroupCell.h"
#include "ScriptAPI/RectOffset.h"
#include "Tests/ScriptAPI/IMGUI/IMGUIScriptTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::GUILayout;
using OrvelEngine::GUILayoutUtility;
using OrvelEngine::LayoutCell;
using OrvelEngine::LayoutGroupCell;
using OrvelEngine::LayoutOption;
using OrvelEngine::LayoutOptions;
using OrvelEngine::ScrollGroupCell;
using ScriptStyle = OrvelEngine::GUIStyle;

using LayoutCellScriptTest = imguitest::IMGUIScriptTest;

// A style with the given margin (left, right, top, bottom) that does not stretch.
Ref<ScriptStyle> MarginStyle(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    Ref<ScriptStyle> style = managed::New<ScriptStyle>();
    style->set_stretchWidth(false);
    Ref<OrvelEngine::RectOffset> margin = managed::New<OrvelEngine::RectOffset>(left, right, top, bottom);
    style->set_Margin(margin);
    return style;
}

Ref<LayoutCell> FixedCell(float width, float height, ScriptStyle* style)
{
    Ref<LayoutCell> cell = managed::New<LayoutCell>(width, width, height, height, style);
    cell->growX = cell->growY = 0;
    return cell;
}

void AppendTo(const Ref<LayoutGroupCell>& group, Ref<LayoutCell> cell)
{
    group->Append(cell.Get());
}

Ref<LayoutGroupCell> Group(bool vertical)
{
    Ref<LayoutGroupCell> group = managed::New<LayoutGroupCell>();
    group->vertical = vertical;
    return group;
}

TEST_F(LayoutCellScriptTest, AnEmptyGroupMeasuresToItsPaddingSums)
{
    Ref<ScriptStyle> padded = managed::New<ScriptStyle>();
    Ref<OrvelEngine::RectOffset> padding = padded->Padding();
    padding->set_left(3);
    padding->set_right(5);
    padding->set_top(2);
    padding->set_bottom(7);
    Ref<LayoutGroupCell> group = Group(true);
    group->set_style(padded);
    group->MeasureWidth();
    group->MeasureHeight();
    EXPECT_EQ(group->widthMin, 8.0f);
    EXPECT_EQ(group->widthMax, 8.0f);
    EXPECT_EQ(group->heightMin, 9.0f);
    EXPECT_EQ(group->heightMax, 9.0f);
}

TEST_F(LayoutCellScriptTest, AColumnTakesTheSmallerSideMarginsOfItsChildrenAsItsOwnWhenBlank)
{
    Ref<ScriptStyle> first = MarginStyle(4, 2, 0, 0), second = MarginStyle(6, 2, 0, 0);
    Ref<LayoutGroupCell> column = Group(true);
    AppendTo(column, FixedCell(30, 10, first));
    AppendTo(column, FixedCell(20, 10, second));
    column->MeasureWidth();
    EXPECT_EQ(column->ownMargin->get_left(), 4);
    EXPECT_EQ(column->ownMargin->get_right(), 2);
    // The larger of (width + both margins) less the 6 of the margins kept outside.
    EXPECT_EQ(column->childWidthMin, 30.0f);
    EXPECT_EQ(column->widthMin, 30.0f);
}

TEST_F(LayoutCellScriptTest, NeighboursInARowShareTheLargerMarginAndGapCellsTakeNeitherMarginNorGap)
{
    Ref<ScriptStyle> left = MarginStyle(0, 4, 0, 0), right = MarginStyle(6, 0, 0, 0);
    Ref<LayoutGroupCell> row = Group(false);
    AppendTo(row, FixedCell(10, 10, left));
    AppendTo(row, FixedCell(10, 10, right));
    row->MeasureWidth();
    EXPECT_EQ(row->childWidthMin, 26.0f);  // 10 + 6 + 10, not 10 + 10 between them

    Ref<LayoutGroupCell> spaced = Group(false);
    Ref<LayoutOptions> options = LayoutOptions::New(1);
    (*options)[0] = managed::New<LayoutOption>(int32_t(LayoutOption::GapBetween), managed::Box<int32_t>(3).Get());
    spaced->AdoptOptions(options);
    EXPECT_EQ(spaced->gap, 3.0f);
    Ref<ScriptStyle> gapStyle = GUILayoutUtility::get_gapStyle();
    AppendTo(spaced, FixedCell(10, 10, left));
    AppendTo(spaced, FixedCell(5, 0, gapStyle));
    AppendTo(spaced, FixedCell(10, 10, right));
    spaced->MeasureWidth();
    // 10 + gap 3, the gap cell's 5 alone, then the larger margin 6 (the chain runs past the gap cell) + 10 + gap 3,
    // less the one gap too many.
    EXPECT_EQ(spaced->childWidthMin, 10.0f + 3.0f + 5.0f + 6.0f + 10.0f + 3.0f - 3.0f);
}

TEST_F(LayoutCellScriptTest, ARowSharesItsRoomBetweenLimitsThenGivesTheRestToItsGrowers)
{
    struct Case
    {
        int32_t firstGrow;
        float first, second;
    };
    for (const Case& c : {Case{0, 40, 40}, Case{1, 60, 40}})
    {
        Ref<LayoutGroupCell> row = Group(false);
        Ref<ScriptStyle> blank = ScriptStyle::Blank();
        Ref<LayoutCell> a = managed::New<LayoutCell>(20.0f, 40.0f, 10.0f, 10.0f, blank.Get());
        Ref<LayoutCell> b = managed::New<LayoutCell>(20.0f, 40.0f, 10.0f, 10.0f, blank.Get());
        a->growX = c.firstGrow;
        b->growX = 0;
        row->Append(a);
        row->Append(b);
        row->MeasureWidth();
        row->PlaceX(0.0f, 100.0f);
        EXPECT_EQ(a->area.width, c.first) << "grow " << c.firstGrow;
        EXPECT_EQ(b->area.width, c.second) << "grow " << c.firstGrow;
        EXPECT_EQ(b->area.x, c.first);
    }
}

TEST_F(LayoutCellScriptTest, PositionsHandedToChildrenRoundHalvesToEven)
{
    EXPECT_EQ(LayoutGroupCell::RoundHalfEven(12.5f), 12.0f);
    EXPECT_EQ(LayoutGroupCell::RoundHalfEven(3.5f), 4.0f);
    EXPECT_EQ(LayoutGroupCell::RoundHalfEven(-2.5f), -2.0f);
    Ref<LayoutGroupCell> row = Group(false);
    Ref<ScriptStyle> blank = ScriptStyle::Blank();
    Ref<LayoutCell> cell = FixedCell(10, 10, blank);
    row->Append(cell);
    row->MeasureWidth();
    row->PlaceX(12.5f, 10.0f);
    EXPECT_EQ(cell->area.x, 12.0f);
}

TEST_F(LayoutCellScriptTest, AWidthOptionMakesHeightMeasuringKeepTheChildMarginsInside)
{
    Ref<ScriptStyle> spaced = MarginStyle(0, 0, 3, 5);
    for (bool withOption : {false, true})
    {
        Ref<LayoutGroupCell> column = Group(true);
        if (withOption)
        {
            Ref<LayoutOptions> options = LayoutOptions::New(1);
            (*options)[0] = GUILayout::Width(50.0f);
            column->AdoptOptions(options);
            EXPECT_TRUE(column->widthOptionGiven);
            EXPECT_FALSE(column->heightOptionGiven);
        }
        AppendTo(column, FixedCell(10, 20, spaced));
        column->MeasureHeight();
        EXPECT_EQ(column->heightMin, withOption ? 28.0f : 20.0f);
        EXPECT_EQ(column->ownMargin->get_top(), withOption ? 0 : 3);
    }
}

TEST_F(LayoutCellScriptTest, AStretchGapTakesTenThousandSharesOfTheExtraRoom)
{
    Ref<LayoutGroupCell> row = Group(false);
    Ref<ScriptStyle> gapStyle = GUILayoutUtility::get_gapStyle();
    Ref<LayoutCell> gapCell = FixedCell(0, 0, gapStyle);
    gapCell->growX = 10000;
    Ref<ScriptStyle> blank = ScriptStyle::Blank();
    Ref<LayoutCell> grower = FixedCell(0, 0, blank);
    grower->growX = 1;
    row->Append(gapCell);
    row->Append(grower);
    row->MeasureWidth();
    row->PlaceX(0.0f, 10001.0f);
    EXPECT_EQ(gapCell->area.width, 10000.0f);
    EXPECT_EQ(grower->area.width, 1.0f);
}

TEST_F(LayoutCellScriptTest, AScrollGroupWiderThanItsRoomShowsTheBarAndReportsTheContentWidth)
{
    Ref<ScrollGroupCell> scroll = managed::New<ScrollGroupCell>();
    Ref<ScriptStyle> bar = managed::New<ScriptStyle>();
    bar->set_fixedHeight(12.0f);
    scroll->barStyleX = bar;
    scroll->barStyleY = bar;
    Ref<ScriptStyle> blank = ScriptStyle::Blank();
    AppendTo(scroll, FixedCell(300, 20, blank));
    scroll->MeasureWidth();
    scroll->PlaceX(0.0f, 200.0f);
    EXPECT_TRUE(scroll->showBarX);
    EXPECT_EQ(scroll->area.width, 200.0f);
    EXPECT_EQ(scroll->innerWidth, 300.0f);
    scroll->MeasureHeight();
    EXPECT_EQ(scroll->measuredHeightMin, 20.0f);
    EXPECT_EQ(scroll->heightMax, 20.0f + 12.0f);  // the bar's room below the content
}

TEST_F(LayoutCellScriptTest, OptionsOfTheWrongBoxedTypeRaiseAndLimitsStayOrdered)
{
    Ref<ScriptStyle> blank = ScriptStyle::Blank();
    Ref<LayoutCell> cell = managed::New<LayoutCell>(10.0f, 20.0f, 10.0f, 20.0f, blank.Get());
    Ref<LayoutOptions> wrong = LayoutOptions::New(1);
    (*wrong)[0] = managed::New<LayoutOption>(int32_t(LayoutOption::WidthExact), managed::Box<int32_t>(5).Get());
    EXPECT_THROW(cell->AdoptOptions(wrong), managed::ManagedException);
    Ref<LayoutOptions> atMost = LayoutOptions::New(1);
    (*atMost)[0] = GUILayout::WidthAtMost(5.0f);
    cell->AdoptOptions(atMost);
    EXPECT_EQ(cell->widthMin, 5.0f);
    EXPECT_EQ(cell->widthMax, 5.0f);
    EXPECT_EQ(cell->growX, 0);
    Ref<System::String> text = cell->ToString();
    EXPECT_NE(text->ToUtf8().find("LayoutCell"), std::string::npos);
}
} // namespace
