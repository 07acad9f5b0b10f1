#pragma once
// The demo level "Sprite Legacy" (opened with --level "Sprite Legacy"): sprite toolkit components kept for stored
// scenes. An orthographic camera of size 5 over a dark teal background carries a pixel-perfect helper; "Old Reef
// Sprites" holds build settings stored in format 1 with three source sprites and two legacy references; "Sprite
// Legacy Report" (SampleSpriteLegacyReport) logs the helper's factors, then the settings before and after their
// upgrade. Under the camera, two deprecated buttons over the level's own three-square collection: "Tap Button" on
// the left (up, down and pressed sprites, three clicking sounds, a press scale of 1.1, its click message to the
// report) and "Blocked Button" on the right behind the collider of "Glass Pane", which takes its rays. The report
// logs both buttons' events. Local IDs 500, 501 (the toolkit's script assets) and 4302 to 4352 of its level.
#include <cstdint>
#include <string>

namespace samplespritelegacy
{
constexpr const char* kLevelName = "Sprite Legacy";
constexpr const char* kSettingsName = "Old Reef Sprites";
constexpr const char* kTapButtonName = "Tap Button";
constexpr const char* kBlockedButtonName = "Blocked Button";
constexpr const char* kClickMessage = "OnLegacyButtonClick";

// The buttons' sprites: up, down and pressed.
constexpr uint8_t kUpColor[3] = {60, 170, 90};
constexpr uint8_t kDownColor[3] = {40, 80, 210};
constexpr uint8_t kPressedColor[3] = {240, 190, 40};
// The camera sees 10 units from bottom to top (orthographic size 5) from z -10; the buttons lie at z 0, two units
// a side, at x -3 and 3; the pane at z -4 covers the second.
constexpr float kOrthographicSize = 5.0f;
constexpr float kTapButtonX = -3.0f, kBlockedButtonX = 3.0f, kButtonSide = 2.0f;

bool WriteSpriteLegacyLevel(const std::string& path);
} // namespace samplespritelegacy
