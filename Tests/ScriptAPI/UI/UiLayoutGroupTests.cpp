// The layout groups on real rect transforms, laid out by one frame's layout: the linear groups' shares between
// minimum, preferred and flexible sizes, their alignment and overflow, their totals; the grid's totals, corners,
// fill orders, alignment and column counts, with stored counts below 1 and cells without extent.
#include <limits>
#include <string>
#include <vector>

#include "ScriptAPI/UI/UiGridLayoutGroup.h"
#include "ScriptAPI/UI/UiLayoutFitters.h"
#include "ScriptAPI/UI/UiLinearLayoutGroup.h"
#include "Tests/ScriptAPI/UI/UiLayoutTestScripts.h"
#include "Tests/ScriptAPI/UI/UiLayoutTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::TextAnchor;
using OrvelEngine::Vector2;
using OrvelEngine::UI::UiGridConstraint;
using OrvelEngine::UI::UiGridCorner;
using OrvelEngine::UI::UiGridFillOrder;
using OrvelEngine::UI::UiGridLayoutGroup;
using OrvelEngine::UI::UiHorizontalLayoutGroup;
using OrvelEngine::UI::UiVerticalLayoutGroup;
using Place = std::vector<float>;

class UiLayoutGroupTest : public uitest::UiLayoutTest
{
protected:
    // Children of the group with these minimum and preferred sizes on both axes (no flexible size).
    std::vector<Orvel::GameObject*> Children(Orvel::GameObject* group, int count, float min = 50.0f, float preferred = 100.0f)
    {
        std::vector<Orvel::GameObject*> children;
        for (int i = 0; i < count; ++i)
        {
            Orvel::GameObject* child = Element(("Child " + std::to_string(i)).c_str(), group);
            Add<uitest::UiTestLayoutElement>(child)->Set(min, preferred, -1.0f);
            children.push_back(child);
        }
        return children;
    }
    static float X(Orvel::GameObject* child) { return Placed(child)[0]; }
    static float Y(Orvel::GameObject* child) { return Placed(child)[1]; }
};

TEST_F(UiLayoutGroupTest, AHorizontalGroupSharesItsWidthBetweenMinimumPreferredAndFlexible)
{
    struct Case
    {
        float width;
        bool expand;
        TextAnchor alignment;
        float childWidth, firstX, secondX;
    };
    const Case cases[] = {
        {300.0f, false, TextAnchor::UpperLeft, 100.0f, 0.0f, 110.0f},
        {300.0f, false, TextAnchor::MiddleCenter, 100.0f, 45.0f, 155.0f},
        {300.0f, true, TextAnchor::UpperLeft, 145.0f, 0.0f, 155.0f},
        {160.0f, false, TextAnchor::UpperLeft, 75.0f, 0.0f, 85.0f},
        {160.0f, true, TextAnchor::UpperLeft, 75.0f, 0.0f, 85.0f},
        {80.0f, false, TextAnchor::UpperLeft, 50.0f, 0.0f, 60.0f},  // overflowing
    };
    for (const Case& c : cases)
    {
        Orvel::GameObject* row = Element("Row", nullptr, c.width, 100.0f);
        Ref<UiHorizontalLayoutGroup> group = Add<UiHorizontalLayoutGroup>(row);
        group->set_spacing(10.0f);
        group->set_expandChildWidth(c.expand);
        group->set_childAlignment(c.alignment);
        const std::vector<Orvel::GameObject*> children = Children(row, 2);
        Frame();
        const std::string label = std::to_string(c.width) + (c.expand ? " expanded" : "");
        EXPECT_EQ(group->GetTotalMin(0), 110.0f) << label;
        EXPECT_EQ(group->GetTotalPreferred(0), 210.0f) << label;
        EXPECT_EQ(group->GetTotalFlexible(0), c.expand ? 2.0f : 0.0f) << label;
        EXPECT_EQ(Placed(children[0])[2], c.childWidth) << label;
        EXPECT_EQ(Placed(children[1])[2], c.childWidth) << label;
        EXPECT_EQ(X(children[0]), c.firstX) << label;
        EXPECT_EQ(X(children[1]), c.secondX) << label;
    }
}

TEST_F(UiLayoutGroupTest, AcrossItsDirectionAChildFillsTheInnerExtentWithinItsLimits)
{
    Orvel::GameObject* row = Element("Row", nullptr, 300.0f, 80.0f);
    Ref<UiHorizontalLayoutGroup> group = Add<UiHorizontalLayoutGroup>(row);
    group->set_expandChildHeight(false);
    group->get_padding()->set_top(10);
    group->get_padding()->set_bottom(10);
    Orvel::GameObject* tall = Element("Tall", row);
    Add<uitest::UiTestLayoutElement>(tall)->Set(20.0f, 200.0f, -1.0f);  // clamped down to the inner 60
    Orvel::GameObject* stiff = Element("Stiff", row);
    Add<uitest::UiTestLayoutElement>(stiff)->Set(70.0f, 70.0f, -1.0f);  // its minimum wins over the inner 60
    Frame();
    EXPECT_EQ(Placed(tall)[3], 60.0f);
    EXPECT_EQ(Y(tall), 10.0f);
    EXPECT_EQ(Placed(stiff)[3], 70.0f);
}

TEST_F(UiLayoutGroupTest, AGroupWithoutChildrenTotalsItsPaddingAndAVerticalGroupPlacesDownwards)
{
    Orvel::GameObject* empty = Element("Empty");
    Ref<UiVerticalLayoutGroup> none = Add<UiVerticalLayoutGroup>(empty);
    Ref<OrvelEngine::RectOffset> padding = managed::New<OrvelEngine::RectOffset>(3, 4, 5, 6);
    none->set_padding(padding.Get());
    none->set_spacing(10.0f);
    Frame();
    EXPECT_EQ(none->GetTotalMin(0), 7.0f);
    EXPECT_EQ(none->GetTotalPreferred(0), 7.0f);
    EXPECT_EQ(none->GetTotalMin(1), 11.0f);
    EXPECT_EQ(none->GetTotalPreferred(1), 11.0f);
    EXPECT_EQ(none->GetTotalFlexible(1), 0.0f);

    Orvel::GameObject* column = Element("Column", nullptr, 100.0f, 300.0f);
    Ref<UiVerticalLayoutGroup> group = Add<UiVerticalLayoutGroup>(column);
    group->get_padding()->set_top(7);
    group->set_spacing(10.0f);
    group->set_expandChildHeight(false);
    const std::vector<Orvel::GameObject*> children = Children(column, 2);
    Frame();
    EXPECT_EQ(Placed(children[0]), (Place{0.0f, 7.0f, 100.0f, 100.0f}));
    EXPECT_EQ(Placed(children[1]), (Place{0.0f, 117.0f, 100.0f, 100.0f}));
}

TEST_F(UiLayoutGroupTest, InactiveAndIgnoringChildrenAreLeftOutEvenWhenTheIgnorerIsDisabled)
{
    Orvel::GameObject* row = Element("Row", nullptr, 300.0f, 100.0f);
    Ref<UiHorizontalLayoutGroup> group = Add<UiHorizontalLayoutGroup>(row);
    const std::vector<Orvel::GameObject*> children = Children(row, 3);
    Ref<OrvelEngine::UI::UiLayoutElement> ignorer = Add<OrvelEngine::UI::UiLayoutElement>(children[1]);
    ignorer->set_ignoreLayout(true);
    ignorer->set_enabled(false);
    children[2]->SetActive(false);
    Frame();
    ASSERT_EQ(group->get_layoutChildren()->get_Count(), 1);
    EXPECT_EQ(Placed(children[0])[2], 300.0f);
    EXPECT_EQ(Placed(children[1])[2], 100.0f);  // never placed
}

TEST_F(UiLayoutGroupTest, SettingTheCurrentValueMarksNothing)
{
    Orvel::GameObject* row = Element("Row");
    Ref<UiHorizontalLayoutGroup> group = Add<UiHorizontalLayoutGroup>(row);
    Frame();
    group->set_padding(group->get_padding().Get());
    group->set_childAlignment(TextAnchor::UpperLeft);
    group->set_spacing(0.0f);
    group->set_expandChildWidth(true);
    EXPECT_EQ(QueuedRoots(), std::vector<std::string>{});
    group->set_spacing(4.0f);
    EXPECT_EQ(QueuedRoots(), std::vector<std::string>{"Row"});
}

class UiGridLayoutTest : public UiLayoutGroupTest
{
protected:
    Ref<UiGridLayoutGroup> Grid(float width, float height, int count)
    {
        m_GridObject = Element("Grid", nullptr, width, height);
        Ref<UiGridLayoutGroup> grid = Add<UiGridLayoutGroup>(m_GridObject);
        grid->set_spacing(Vector2(10.0f, 10.0f));
        m_Cells = Children(m_GridObject, count);
        return grid;
    }
    std::vector<Place> Corners()
    {
        std::vector<Place> corners;
        for (Orvel::GameObject* cell : m_Cells)
            corners.push_back({X(cell), Y(cell)});
        return corners;
    }
    Orvel::GameObject* m_GridObject = nullptr;
    std::vector<Orvel::GameObject*> m_Cells;
};

TEST_F(UiGridLayoutTest, FiveCellsInAFreeGridByCornerFillOrderAndAlignment)
{
    struct Case
    {
        const char* what;
        UiGridCorner corner;
        UiGridFillOrder order;
        TextAnchor alignment;
        std::vector<Place> expected;
    };
    const Case cases[] = {
        {"upper left, rows first", UiGridCorner::TopLeft, UiGridFillOrder::RowsFirst, TextAnchor::UpperLeft,
         {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}}},
        {"from the lower right", UiGridCorner::BottomRight, UiGridFillOrder::RowsFirst, TextAnchor::UpperLeft,
         {{220, 110}, {110, 110}, {0, 110}, {220, 0}, {110, 0}}},
        {"columns first", UiGridCorner::TopLeft, UiGridFillOrder::ColumnsFirst, TextAnchor::UpperLeft,
         {{0, 0}, {0, 110}, {0, 220}, {110, 0}, {110, 110}}},
        {"centred", UiGridCorner::TopLeft, UiGridFillOrder::RowsFirst, TextAnchor::MiddleCenter,
         {{5, 60}, {115, 60}, {225, 60}, {5, 170}, {115, 170}}},
    };
    for (const Case& c : cases)
    {
        Ref<UiGridLayoutGroup> grid = Grid(330.0f, 330.0f, 5);
        grid->set_firstCorner(c.corner);
        grid->set_fillOrder(c.order);
        grid->set_childAlignment(c.alignment);
        Frame();
        EXPECT_EQ(grid->GetTotalMin(0), 100.0f) << c.what;
        EXPECT_EQ(grid->GetTotalPreferred(0), 320.0f) << c.what;
        EXPECT_EQ(grid->GetTotalFlexible(0), -1.0f) << c.what;
        EXPECT_EQ(grid->GetTotalMin(1), 210.0f) << c.what;
        EXPECT_EQ(grid->GetTotalPreferred(1), 210.0f) << c.what;
        EXPECT_EQ(Corners(), c.expected) << c.what;
        EXPECT_EQ(Placed(m_Cells[0])[2], 100.0f) << c.what;  // the cell size, whatever the child asks
    }
}

TEST_F(UiGridLayoutTest, FixedColumnsCountTheirRows)
{
    for (const auto& [count, height] : {std::pair{5, 320.0f}, std::pair{4, 210.0f}})
    {
        Ref<UiGridLayoutGroup> grid = Grid(330.0f, 330.0f, count);
        grid->set_countConstraint(UiGridConstraint::FixedColumns);
        Frame();
        EXPECT_EQ(grid->GetTotalMin(0), 210.0f) << count;
        EXPECT_EQ(grid->GetTotalPreferred(0), 210.0f) << count;
        EXPECT_EQ(grid->GetTotalPreferred(1), height) << count;
        EXPECT_EQ(X(m_Cells[2]), 0.0f) << count;
        EXPECT_EQ(Y(m_Cells[2]), 110.0f) << count;
    }
}

TEST_F(UiGridLayoutTest, CountsBelowOneAndNarrowOrExtentlessCellsStillGiveAGrid)
{
    Ref<UiGridLayoutGroup> grid = Grid(50.0f, 400.0f, 3);  // narrower than one cell: one column
    grid->set_fixedCount(0);
    EXPECT_EQ(grid->get_fixedCount(), 1);
    grid->set_fixedCount(-4);
    EXPECT_EQ(grid->m_FixedCount, 1);
    Frame();
    EXPECT_EQ(Corners(), (std::vector<Place>{{0, 0}, {0, 110}, {0, 220}}));

    // Stored data bypasses the setter: a count of 0 reads as 1.
    grid->m_FixedCount = 0;
    grid->set_countConstraint(UiGridConstraint::FixedRows);
    Frame();
    EXPECT_EQ(grid->GetTotalPreferred(0), 320.0f);  // three columns in one row
    EXPECT_EQ(Corners(), (std::vector<Place>{{0, 0}, {110, 0}, {220, 0}}));

    // Cells without extent: as many columns as there are children, so one row.
    Ref<UiGridLayoutGroup> flat = Grid(330.0f, 330.0f, 4);
    flat->set_cellSize(Vector2(-10.0f, 100.0f));
    Frame();
    EXPECT_EQ(flat->GetTotalPreferred(1), 100.0f);
    EXPECT_EQ(Y(m_Cells[3]), 0.0f);
}
} // namespace
