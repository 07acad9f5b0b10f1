#pragma once
// The demo level "GUI Demo" (Data/level1 of the sample bundle, opened with --level "GUI Demo"): a camera with a GUI
// layer drawing the screen GUI: the title "Orvel GUI" in the built-in font at the top, a framed panel nine-sliced
// from a 32 x 32 picture (8-pixel borders) at the centre, a red badge over its upper right corner, and a small tag
// at the lower left on layer 2 (drawn, but never returned by a hit test). Two immediate-mode GUI receivers, the
// game objects "A" and "B" with the script SampleGUIReceiver, join the GUI in that order. The panel counts taps
// (script SampleGUIElements) into the text "Taps: N" over its centre and takes a warmer tint when tapped.
#include <cstdint>
#include <string>

namespace sampleguidemo
{
constexpr const char* kLevelName = "GUI Demo";
// The panel: centred, 192 x 96 pixels, its frame 8 pixels wide.
constexpr float kPanelWidth = 192.0f, kPanelHeight = 96.0f;
constexpr int32_t kPanelBorder = 8;
constexpr int32_t kPanelTextureSize = 32;
// The badge over the panel's upper right corner (its lower left corner 24 pixels inside the panel's).
constexpr float kBadgeSize = 40.0f, kBadgeOverlap = 24.0f;
constexpr int32_t kTitleFontSize = 24;
constexpr float kTitleOffsetY = -10.0f;
constexpr int32_t kTapsFontSize = 20;
// The panel's tint once tapped (the neutral tint is 0.5 grey).
constexpr float kTappedTint[4] = {0.6f, 0.45f, 0.4f, 0.5f};
// Picture colours (RGB): the panel's frame and fill, the badge.
constexpr uint8_t kFrameColor[3] = {230, 180, 40};
constexpr uint8_t kFillColor[3] = {40, 70, 140};
constexpr uint8_t kBadgeColor[3] = {210, 40, 40};
constexpr float kClearColor[3] = {0.12f, 0.14f, 0.18f};

bool WriteGUIDemoLevel(const std::string& path);
} // namespace sampleguidemo
