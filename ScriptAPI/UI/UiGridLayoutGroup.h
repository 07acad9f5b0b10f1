#pragma once
// OrvelEngine.UI.UiGridLayoutGroup: places the children in a grid of equal cells, starting at a chosen corner and
// filling rows or columns first; the number of columns or rows is fixed or follows from the rect's size, and the
// occupied block is aligned by the child alignment. Children always get exactly the cell size.
#include <cstdint>

#include "ScriptAPI/UI/UiLayoutGroup.h"

namespace OrvelEngine::UI
{
// Value mod 2 = 1 starts at the right, value div 2 = 1 at the bottom.
enum class UiGridCorner : int32_t
{
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
};
ORVEL_DECLARE_ENUM(UiGridCorner);

enum class UiGridFillOrder : int32_t
{
    RowsFirst = 0,
    ColumnsFirst = 1,
};
ORVEL_DECLARE_ENUM(UiGridFillOrder);

enum class UiGridConstraint : int32_t
{
    Free = 0,
    FixedColumns = 1,
    FixedRows = 2,
};
ORVEL_DECLARE_ENUM(UiGridConstraint);

class UiGridLayoutGroup : public UiLayoutGroup
{
    ORVEL_CLASS(UiGridLayoutGroup)
public:
    ORVEL_DECLARE_FIELD_WITH(m_FirstCorner, (.Protected().template Attribute<SerializeField>()), UiGridCorner);
    ORVEL_DECLARE_FIELD_WITH(m_FillOrder, (.Protected().template Attribute<SerializeField>()), UiGridFillOrder);
    ORVEL_DECLARE_FIELD_WITH(m_CellSize, (.Protected().template Attribute<SerializeField>()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_Spacing, (.Protected().template Attribute<SerializeField>()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_CountConstraint, (.Protected().template Attribute<SerializeField>()), UiGridConstraint);
    ORVEL_DECLARE_FIELD_WITH(m_FixedCount, (.Protected().template Attribute<SerializeField>()), int32_t);

    void Ctor();

    UiGridCorner get_firstCorner() { return m_FirstCorner; }
    ORVEL_EXPOSE(get_firstCorner);
    ORVEL_DECLARE_METHOD(set_firstCorner, void(UiGridCorner value));
    UiGridFillOrder get_fillOrder() { return m_FillOrder; }
    ORVEL_EXPOSE(get_fillOrder);
    ORVEL_DECLARE_METHOD(set_fillOrder, void(UiGridFillOrder value));
    Vector2 get_cellSize() { return m_CellSize; }
    ORVEL_EXPOSE(get_cellSize);
    ORVEL_DECLARE_METHOD(set_cellSize, void(Vector2 value));
    Vector2 get_spacing() { return m_Spacing; }
    ORVEL_EXPOSE(get_spacing);
    ORVEL_DECLARE_METHOD(set_spacing, void(Vector2 value));
    UiGridConstraint get_countConstraint() { return m_CountConstraint; }
    ORVEL_EXPOSE(get_countConstraint);
    ORVEL_DECLARE_METHOD(set_countConstraint, void(UiGridConstraint value));
    // At least 1, also when stored data holds less.
    ORVEL_DECLARE_METHOD(get_fixedCount, int32_t());
    // Stores at least 1.
    ORVEL_DECLARE_METHOD(set_fixedCount, void(int32_t value));

    ORVEL_OVERRIDE(ComputeHorizontalInput, void());
    ORVEL_OVERRIDE(ComputeVerticalInput, void());
    ORVEL_OVERRIDE(ApplyHorizontalLayout, void());
    ORVEL_OVERRIDE(ApplyVerticalLayout, void());

private:
    void PlaceCells(int32_t axis);
    // ceil(n / fixedCount - 0.001): the lines that n children fill at the fixed count.
    int32_t LinesAtFixedCount(int32_t n);
    // The cells of this size that fit along the axis (at least 1; the largest int32 when a cell has no extent).
    int32_t CellsThatFit(float extent, float padding, float cell, float spacing);
};
} // namespace OrvelEngine::UI
