#pragma once
// The "Canvas UI" level's automatic layout: a second overlay root "Layout Canvas" (sorting order 1) whose canvas
// scaler scales with the screen (design 800 x 600, width-height blend 0.5). Below it, placed from its upper left
// corner (canvas units, y down): a vertical group "Layout Column" of three horizontal groups "Row 1" to "Row 3" of
// three cells each (the middle cell of the middle row twice as flexible), a grid "Layout Grid" of five cells, a
// content size fitter around a padded row of two cells of fixed preferred sizes ("Fitted Row"), and an aspect
// ratio fitter whose width drives its height ("Aspect Box"). Every cell draws one quad through the quads script;
// the report script on the root logs the scale factor and every cell's rect after the first layout. Local IDs
// 41600 to 41799.
#include <cstdint>

class SerializedFileWriter;

namespace samplelayoutcanvas
{
constexpr int32_t kReportFrame = 3;
// Places from the root's upper left corner and sizes, in canvas units.
constexpr float kColumnPlace[4] = {120.0f, 20.0f, 240.0f, 150.0f};
constexpr float kGridPlace[4] = {120.0f, 200.0f, 200.0f, 130.0f};
constexpr float kFittedRowPlace[2] = {420.0f, 200.0f};
constexpr float kAspectPlace[3] = {440.0f, 270.0f, 160.0f};  // and its width
constexpr float kSpacing = 10.0f;
constexpr float kGridCell = 60.0f;
constexpr int32_t kFittedPadding = 5;
constexpr float kFittedCells[2][2] = {{50.0f, 40.0f}, {80.0f, 40.0f}};  // preferred width and height
constexpr float kAspectRatio = 2.0f;
constexpr float kWideCellFlexibility = 2.0f;
// The cells' colours: the rows' (row by row), the grid's, the fitted row's and the aspect box's.
constexpr float kRowColours[3][3][4] = {
    {{0.90f, 0.20f, 0.15f, 1.0f}, {0.95f, 0.55f, 0.10f, 1.0f}, {0.95f, 0.85f, 0.20f, 1.0f}},
    {{0.15f, 0.65f, 0.25f, 1.0f}, {0.35f, 0.85f, 0.45f, 1.0f}, {0.10f, 0.45f, 0.20f, 1.0f}},
    {{0.15f, 0.35f, 0.85f, 1.0f}, {0.35f, 0.65f, 0.95f, 1.0f}, {0.10f, 0.20f, 0.55f, 1.0f}},
};
constexpr float kGridColour[4] = {0.65f, 0.20f, 0.75f, 1.0f};
constexpr float kFittedColour[4] = {0.10f, 0.60f, 0.60f, 1.0f};
constexpr float kAspectColour[4] = {0.25f, 0.25f, 0.30f, 1.0f};

// The quads script asset is the level's (quadsScript).
bool AddLayoutCanvas(SerializedFileWriter& file, int32_t quadsScript);
} // namespace samplelayoutcanvas
