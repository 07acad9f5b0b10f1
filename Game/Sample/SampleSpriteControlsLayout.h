#pragma once
// Where the "Sprite Controls" level puts its controls, shared by its writer, its report and its checks: world
// units under an orthographic camera of half height 5 at z -10 (30 pixels a unit on a 400 x 300 screen).
#include <cstdint>

namespace samplespritecontrols
{
constexpr const char* kLevelName = "Sprite Controls";
constexpr float kOrthographicSize = 5.0f;

// The progress bar along the top left, a clipped sprite from kBarLeft to kBarLeft + kBarWidth.
constexpr float kBarLeft = -6.0f, kBarWidth = 5.0f, kBarY = 4.0f, kBarHeight = 0.5f;
// Its horizontal scrollbar below it: the thumb's travel (track minus thumb) is 4 units.
constexpr float kScrollbarY = 3.2f, kTrackLength = 5.0f, kThumbLength = 1.0f, kThumbHeight = 0.7f;
constexpr float kThumbStartX = kBarLeft + kThumbLength / 2;

// The drop-down: its box, the pitch of its rows below it, its four entries.
constexpr float kMenuX = -3.5f, kMenuY = 1.8f, kMenuWidth = 3.0f, kMenuHeight = 0.7f, kMenuRowHeight = 0.6f;
constexpr const char* kMenuEntries[4] = {"red", "green", "blue", "gold"};
constexpr float kTextInset = 1.35f;  // labels start this far left of a box's centre

// The text input and the password input.
constexpr float kInputX = -3.5f, kInputY = -1.8f, kPasswordY = -3.0f, kInputWidth = 3.0f, kInputHeight = 0.7f;
constexpr const char* kPlaceholder = "type here";

// The tween item (with the sounds) and the UI sprite animator along the bottom left.
constexpr float kTweenX = -5.0f, kTweenY = -4.3f, kTweenWidth = 1.6f, kTweenHeight = 0.8f;
constexpr float kAnimatorX = -2.5f, kAnimatorY = -4.3f, kAnimatorSide = 0.8f;
constexpr float kAnimatorFps = 4.0f;
// The report stops the game's clock for a stretch of frames.
constexpr int32_t kPauseFrame = 60, kResumeFrame = 300;

// The scrollable area fills the right column: its window from kAreaTop down the whole screen, 12 rows of
// kRowHeight with kRowSpacing between them, and a vertical scrollbar on the right edge.
constexpr float kAreaX = 3.0f, kAreaTop = 5.0f, kAreaWidth = 4.4f, kAreaWindow = 10.0f;
constexpr int32_t kRowCount = 12;
constexpr float kRowHeight = 1.3f, kRowSpacing = 0.2f;
constexpr float kContentLength = kRowCount * kRowHeight + (kRowCount - 1) * kRowSpacing;
constexpr float kAreaBarX = 6.3f, kAreaThumbHeight = 2.0f, kAreaThumbWidth = 0.5f;

constexpr uint8_t kBackground[3] = {24, 28, 38};
constexpr uint8_t kBarColor[3] = {60, 200, 90};
constexpr uint8_t kThumbColor[3] = {230, 230, 240};
constexpr uint8_t kMenuColor[3] = {90, 90, 120};
constexpr uint8_t kMenuTextColor[3] = {250, 220, 90};
constexpr uint8_t kInputColor[3] = {235, 235, 225};
constexpr uint8_t kInputTextColor[3] = {20, 20, 40};
constexpr uint8_t kPlaceholderColor[3] = {140, 140, 150};
constexpr uint8_t kTweenColor[3] = {240, 140, 40};
constexpr uint8_t kRowColors[2][3] = {{70, 110, 170}, {110, 80, 160}};
constexpr uint8_t kAreaThumbColor[3] = {200, 200, 90};
// The animator's four frames.
constexpr uint8_t kFrameColors[4][3] = {{220, 50, 50}, {230, 210, 40}, {50, 200, 80}, {60, 110, 230}};
} // namespace samplespritecontrols
