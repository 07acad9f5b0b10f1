#pragma once
// The "UI Controls" level's dragging part: a 2 x 2 grid of four drag-and-drop items (tinted buttons) beside a
// framed drop container, a clipped horizontal list of three coloured pages that springs to the page nearest its
// centre (a swipe past 50 pixels turns the page), and at the bottom of the screen a second camera showing a
// green map with two red towns on a blue sea, panned by dragging the map.
#include <cstdint>
#include <vector>

class SerializedFileWriter;

namespace sampleuicontrols
{
// Root units (one a pixel on the default 750 x 1334 screen) from the screen's centre, y up.
constexpr float kGridX = -280.0f, kGridY = 60.0f, kCellWidth = 130.0f, kCellHeight = 100.0f;
constexpr int32_t kItemWidth = 110, kItemHeight = 80, kItemCount = 4;
constexpr float kContainerX = 170.0f, kContainerY = 10.0f;
constexpr int32_t kContainerWidth = 300, kContainerHeight = 200;
constexpr float kListY = -250.0f, kPageStep = 300.0f, kPageSwipeThreshold = 50.0f;
constexpr int32_t kPageWidth = 300, kPageHeight = 120, kPageCount = 3;
// The map camera's view: the bottom fifth of the screen, one root unit a pixel; the map lies far to the right
// of the UI, on its own layer.
constexpr float kMapViewportHeight = 0.2f;
constexpr float kMapX = 3000.0f;
constexpr int32_t kMapWidth = 1000, kMapHeight = 500;
constexpr int32_t kMapLayer = 9;
// The tints: item 0 keeps the button's own blue; the sea is the map camera's clear colour.
constexpr float kItemTints[kItemCount][3] = {{1.0f, 1.0f, 1.0f}, {1.0f, 0.5f, 0.2f}, {0.4f, 1.0f, 0.4f}, {1.0f, 0.3f, 1.0f}};
constexpr float kPageTints[kPageCount][3] = {{1.0f, 1.0f, 1.0f}, {0.3f, 1.0f, 0.2f}, {1.0f, 0.3f, 1.0f}};
constexpr float kSeaColor[3] = {0.10f, 0.25f, 0.55f};
constexpr float kLandTint[3] = {0.5f, 1.0f, 0.3f};

// The objects' local IDs (ascending after the level's fields and toggles).
constexpr int32_t kDragFirstLocalID = 3550;
constexpr int32_t kDragRootComponentLocalID = 3559;  // on the level's panel: carried items move under it

// The script assets, the panel's drag root, the grid and items, the container, the list and its pages (under
// the panel at panelTransform), then the map camera and the map (under the root at rootTransform).
void AddDragObjects(SerializedFileWriter& file, int32_t rootTransform, int32_t panelTransform, int32_t panelObject,
                    int32_t atlas, int32_t atlasFile);
// The transforms the panel and the root hold from this part, for their child lists.
void AddDragPanelChildren(std::vector<int32_t>& children);
void AddDragRootChildren(std::vector<int32_t>& children);
} // namespace sampleuicontrols
