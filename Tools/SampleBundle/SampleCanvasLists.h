#pragma once
// The demo level "Canvas Lists" (opened with --level "Canvas Lists"): a menu-like overlay root "Lists" holding
// the value controls. Down the left a group of three toggles ("Toggle A" red, "Toggle B" green, "Toggle C" blue,
// each showing a white check while on; A starts on), below them a horizontal "Slider" from 0 to 10 in whole
// numbers whose fill is a filled image, and under it the "Hit Image": a 32 x 32 sprite whose left half is faint
// (alpha 0.2) and right half orange, taking hits only where the alpha reaches 0.5. On the right a "Scroll View"
// under a mask with a vertical "Scrollbar" beside it; its content is a vertical group that the report fills with
// 20 rows shading from yellow to purple. The report script on the root logs each toggle's changes, the list's
// position every tenth frame while it moves and once it settles, the slider's value on change (and turns it
// into the scrollbar's value: 0 at the top, 10 at the bottom), the hit image's presses, and the selected control
// whenever it changes (the arrow keys move the selection through the standalone input module, which starts
// at toggle A).
// Local IDs 7100 to 7199.
#include <cstdint>
#include <string>

namespace samplecanvaslists
{
constexpr const char* kLevelName = "Canvas Lists";
constexpr int32_t kFirstID = 7100;
constexpr int32_t kLastID = 7199;
constexpr int32_t kRowCount = 20;

// Centres from the screen's centre (y up) and sizes, in canvas units (pixels on the unscaled overlay).
constexpr float kToggleSide = 44.0f, kCheckSide = 24.0f;
constexpr float kToggleX = -380.0f;
constexpr float kToggleY[3] = {170.0f, 110.0f, 50.0f};
constexpr float kSliderPlace[4] = {-300.0f, -50.0f, 240.0f, 24.0f};
constexpr float kSliderHandleSize[2] = {20.0f, 36.0f};
constexpr float kSliderMaximum = 10.0f;
constexpr float kHitImagePlace[4] = {-300.0f, -180.0f, 160.0f, 80.0f};
constexpr float kHitThreshold = 0.5f;
constexpr float kScrollViewPlace[4] = {150.0f, 0.0f, 300.0f, 400.0f};
constexpr float kScrollbarPlace[4] = {320.0f, 0.0f, 24.0f, 400.0f};
constexpr float kRowHeight = 30.0f, kRowSpacing = 6.0f;
constexpr int32_t kRowPadding = 6;

constexpr float kToggleColours[3][4] = {{0.85f, 0.25f, 0.2f, 1.0f}, {0.2f, 0.7f, 0.3f, 1.0f}, {0.2f, 0.35f, 0.85f, 1.0f}};
constexpr float kFirstRowColour[4] = {0.95f, 0.85f, 0.15f, 1.0f};
constexpr float kLastRowColour[4] = {0.45f, 0.15f, 0.6f, 1.0f};
constexpr float kSliderFillColour[4] = {0.2f, 0.75f, 0.9f, 1.0f};
constexpr uint8_t kHitLeftColour[4] = {235, 130, 30, 51};
constexpr uint8_t kHitRightColour[4] = {235, 130, 30, 255};

bool WriteCanvasListsLevel(const std::string& path);
} // namespace samplecanvaslists
