#pragma once
// The "Canvas UI" level's texts and controls: a fifth overlay root "Controls" (sorting order 4, above "Events")
// with a graphic raycaster. Down the right: three labels in the built-in font (left-aligned, centred, and a long
// one shrunk to fit), then "Button Group", a canvas group holding "Button A" (its sprite swaps from the orange
// half of a two-colour texture to the blue half while highlighted or pressed) and "Button B" (tinted), and below
// the group "Group Button", which toggles the group's interactable flag. On the left a raw image shows the
// middle of that texture (window x 0.25 to 0.75: half orange, half blue). Each button's onClick is stored in the
// level file as a call to the report script on the root (ReportClick with the button's index, or ToggleGroup),
// which logs the clicks, the labels' preferred widths at its frame, and every change of a button's shown state.
// Local IDs 4640 to 4699.
#include <cstdint>

class SerializedFileWriter;

namespace samplecanvascontrols
{
constexpr int32_t kFirstID = 4640;
constexpr int32_t kLastID = 4699;
constexpr int32_t kReportFrame = 3;
// The external file the labels' font is in: the level's second (after mainData).
constexpr int32_t kBuiltinFileID = 2;

// Centres from the screen's centre (y up) and sizes, in canvas units (pixels on the unscaled overlay).
constexpr float kLabelSize[2] = {200.0f, 28.0f};
constexpr float kLeftLabelPlace[2] = {390.0f, 120.0f};
constexpr float kCentredLabelPlace[2] = {390.0f, 85.0f};
constexpr float kBestFitLabelPlace[2] = {390.0f, 50.0f};
constexpr int32_t kLabelFontSize = 20;
constexpr int32_t kBestFitMin = 8, kBestFitMax = 20;
constexpr const char* kLeftLabelText = "Left label";
constexpr const char* kCentredLabelText = "Centred";
constexpr const char* kBestFitLabelText = "This long label shrinks to fit its box";
constexpr float kLabelColour[4] = {0.08f, 0.08f, 0.12f, 1.0f};

constexpr float kGroupPlace[4] = {390.0f, -45.0f, 200.0f, 110.0f};
constexpr float kButtonSize[2] = {160.0f, 40.0f};
constexpr float kButtonAPlace[2] = {0.0f, 27.0f};   // in the group
constexpr float kButtonBPlace[2] = {0.0f, -27.0f};  // in the group
constexpr float kGroupButtonPlace[2] = {390.0f, -135.0f};
constexpr float kButtonBColour[4] = {0.25f, 0.7f, 0.35f, 1.0f};
constexpr float kGroupButtonColour[4] = {0.85f, 0.8f, 0.3f, 1.0f};
constexpr int32_t kButtonFontSize = 16;

// The raw image, placed from the middle of the screen's left edge (so that it stays clear of the scaled layout
// canvas at any width), and its texture: 64 x 32, the left half orange and the right half blue.
constexpr float kRawImagePlace[4] = {90.0f, 40.0f, 100.0f, 80.0f};
constexpr int kTextureWidth = 64, kTextureHeight = 32;
constexpr uint8_t kLeftHalfColour[3] = {235, 130, 30};
constexpr uint8_t kRightHalfColour[3] = {40, 90, 210};
constexpr float kRawImageWindow[4] = {0.25f, 0.0f, 0.5f, 1.0f};

bool AddControlsCanvas(SerializedFileWriter& file);
} // namespace samplecanvascontrols
