#include "ScriptAPI/UI/UiGridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Math/Mathf.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_ENUM(UiGridCorner, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiGridCorner");
ORVEL_DEFINE_ENUM(UiGridFillOrder, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiGridFillOrder");
ORVEL_DEFINE_ENUM(UiGridConstraint, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiGridConstraint");

ORVEL_DEFINE_CLASS(UiGridLayoutGroup, UiLayoutGroup, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiGridLayoutGroup")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kGridLayoutGroupMenu>);
}

namespace
{
// lo below lo, otherwise hi above hi, otherwise the value.
int32_t ClampCount(int32_t value, int32_t lo, int32_t hi)
{
    return value < lo ? lo : (value > hi ? hi : value);
}
} // namespace

void UiGridLayoutGroup::Ctor()
{
    UiLayoutGroup::Ctor();
    m_CellSize = Vector2(100.0f, 100.0f);
    m_Spacing = Vector2(0.0f, 0.0f);
    m_FixedCount = 2;
}

void UiGridLayoutGroup::set_firstCorner(UiGridCorner value)
{
    UiLayoutProperty::Set(this, m_FirstCorner, value);
}
void UiGridLayoutGroup::set_fillOrder(UiGridFillOrder value)
{
    UiLayoutProperty::Set(this, m_FillOrder, value);
}
void UiGridLayoutGroup::set_cellSize(Vector2 value)
{
    UiLayoutProperty::Set(this, m_CellSize, value);
}
void UiGridLayoutGroup::set_spacing(Vector2 value)
{
    UiLayoutProperty::Set(this, m_Spacing, value);
}
void UiGridLayoutGroup::set_countConstraint(UiGridConstraint value)
{
    UiLayoutProperty::Set(this, m_CountConstraint, value);
}

int32_t UiGridLayoutGroup::get_fixedCount()
{
    return std::max(1, m_FixedCount);
}

void UiGridLayoutGroup::set_fixedCount(int32_t value)
{
    UiLayoutProperty::Set(this, m_FixedCount, std::max(1, value));
}

int32_t UiGridLayoutGroup::LinesAtFixedCount(int32_t n)
{
    return Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(get_fixedCount()) - 0.001f);
}

int32_t UiGridLayoutGroup::CellsThatFit(float extent, float padding, float cell, float spacing)
{
    if (cell + spacing <= 0.0f)
        return std::numeric_limits<int32_t>::max();
    return std::max(1, Mathf::FloorToInt((extent - padding + spacing + 0.001f) / (cell + spacing)));
}

void UiGridLayoutGroup::ComputeHorizontalInput_Impl()
{
    UiLayoutGroup::ComputeHorizontalInput_Impl();
    const int32_t n = m_LayoutChildren->get_Count();
    int32_t minColumns = 1;
    int32_t preferredColumns = 1;
    if (m_CountConstraint == UiGridConstraint::FixedColumns)
        minColumns = preferredColumns = get_fixedCount();
    else if (m_CountConstraint == UiGridConstraint::FixedRows)
        minColumns = preferredColumns = LinesAtFixedCount(n);
    else
        preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(n)));
    const float padding = PaddingAlong(0);
    const float step = m_CellSize.x + m_Spacing.x;
    SetAxisInput(padding + step * static_cast<float>(minColumns) - m_Spacing.x,
                 padding + step * static_cast<float>(preferredColumns) - m_Spacing.x, -1.0f, 0);
}

void UiGridLayoutGroup::ComputeVerticalInput_Impl()
{
    const int32_t n = m_LayoutChildren->get_Count();
    int32_t rows = 0;
    if (m_CountConstraint == UiGridConstraint::FixedColumns)
        rows = LinesAtFixedCount(n);
    else if (m_CountConstraint == UiGridConstraint::FixedRows)
        rows = get_fixedCount();
    else
    {
        // Columns without extent take the placement's rule: the largest count, so one row.
        managed::Ref<RectTransform> rect = get_rectTransform();
        const int32_t columns = CellsThatFit(rect->get_rect().width, PaddingAlong(0), m_CellSize.x, m_Spacing.x);
        rows = Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(columns));
    }
    const float height = PaddingAlong(1) + (m_CellSize.y + m_Spacing.y) * static_cast<float>(rows) - m_Spacing.y;
    SetAxisInput(height, height, -1.0f, 1);
}

void UiGridLayoutGroup::ApplyHorizontalLayout_Impl()
{
    PlaceCells(0);
}

void UiGridLayoutGroup::ApplyVerticalLayout_Impl()
{
    PlaceCells(1);
}

void UiGridLayoutGroup::PlaceCells(int32_t axis)
{
    managed::Ref<RectList> children = m_LayoutChildren;
    const int32_t n = children->get_Count();
    if (axis == 0)
    {
        for (int32_t i = 0; i < n; ++i)
        {
            managed::Ref<RectTransform> child = children->get_Item(i);
            m_Tracker.Add(this, child.Get(), 0);
            child->set_anchorMin(Vector2(0.0f, 1.0f));
            child->set_anchorMax(Vector2(0.0f, 1.0f));
            child->set_sizeDelta(m_CellSize);
        }
        return;
    }
    managed::Ref<RectTransform> rect = get_rectTransform();
    const Rect own = rect->get_rect();
    int32_t cellsX = 1;
    int32_t cellsY = 1;
    if (m_CountConstraint == UiGridConstraint::FixedColumns)
    {
        cellsX = get_fixedCount();
        cellsY = LinesAtFixedCount(n);
    }
    else if (m_CountConstraint == UiGridConstraint::FixedRows)
    {
        cellsY = get_fixedCount();
        cellsX = LinesAtFixedCount(n);
    }
    else
    {
        cellsX = CellsThatFit(own.width, PaddingAlong(0), m_CellSize.x, m_Spacing.x);
        cellsY = CellsThatFit(own.height, PaddingAlong(1), m_CellSize.y, m_Spacing.y);
    }
    const int32_t corner = static_cast<int32_t>(m_FirstCorner);
    const int32_t cornerX = managed::Rem(corner, 2);
    const int32_t cornerY = managed::Div(corner, 2);
    int32_t perLine = 0;
    int32_t usedX = 0;
    int32_t usedY = 0;
    if (m_FillOrder == UiGridFillOrder::ColumnsFirst)
    {
        perLine = cellsY;
        usedY = ClampCount(cellsY, 1, n);
        usedX = ClampCount(cellsX, 1, Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(cellsY)));
    }
    else
    {
        perLine = cellsX;
        usedX = ClampCount(cellsX, 1, n);
        usedY = ClampCount(cellsY, 1, Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(cellsX)));
    }
    const float requiredX = static_cast<float>(usedX) * m_CellSize.x + static_cast<float>(usedX - 1) * m_Spacing.x;
    const float requiredY = static_cast<float>(usedY) * m_CellSize.y + static_cast<float>(usedY - 1) * m_Spacing.y;
    const float startX = AlignedStartOffset(0, requiredX);
    const float startY = AlignedStartOffset(1, requiredY);
    for (int32_t i = 0; i < n; ++i)
    {
        int32_t column = 0;
        int32_t row = 0;
        if (m_FillOrder == UiGridFillOrder::ColumnsFirst)
        {
            column = managed::Div(i, perLine);
            row = managed::Rem(i, perLine);
        }
        else
        {
            column = managed::Rem(i, perLine);
            row = managed::Div(i, perLine);
        }
        if (cornerX == 1)
            column = usedX - 1 - column;
        if (cornerY == 1)
            row = usedY - 1 - row;
        managed::Ref<RectTransform> child = children->get_Item(i);
        PlaceChild(child.Get(), 0, startX + (m_CellSize.x + m_Spacing.x) * static_cast<float>(column), m_CellSize.x);
        PlaceChild(child.Get(), 1, startY + (m_CellSize.y + m_Spacing.y) * static_cast<float>(row), m_CellSize.y);
    }
}
} // namespace OrvelEngine::UI
