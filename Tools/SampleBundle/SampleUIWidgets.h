#pragma once
// The demo level "UI Widgets" (opened with --level "UI Widgets"): a UI root with its event camera and a panel
// holding a background stretched over the whole of the camera's screen and a square flipping through the atlas's
// three run frames ten times a second, a title localised from its own text, a "Go" button with an event trigger,
// an animation trigger and a key binding on Return, a picture showing the left half of a two-colour texture, a
// language drop-down, and an "Info" button showing the tooltip; a second camera outside the root keeps its
// orthographic size from its viewport, and a third fits its viewport between two markers on the panel. The root's report script logs the background's size, each frame shown, the
// button's press, release and click, the title's text, the drop-down's list, the tooltip, and the second camera's
// size.
// Atlas and font come from the main data.
#include <cstdint>
#include <string>

namespace sampleuiwidgets
{
constexpr const char* kLevelName = "UI Widgets";
// The frames square, in screen pixels from the screen's centre (y up); the background's tint of the button blue.
constexpr float kFramesY = 200.0f;
constexpr int32_t kFramePixels = 16;  // a frame sprite's size in the atlas
constexpr float kFramesScale = 8.0f;
constexpr float kBackgroundTint[3] = {0.3f, 0.5f, 0.4f};
constexpr int32_t kFramesPerSecond = 10;
// The "Go" button, tapped in the player's run; the ortho camera's share of the screen's height.
constexpr float kGoY = -200.0f;
constexpr int32_t kGoWidth = 200, kGoHeight = 80;
constexpr const char* kGoClip = "Nod";  // the button's nod, on its Animation
constexpr float kOrthoViewportHeight = 0.5f;
// The title label: its text is a key of the sample language table, shown in the language the drop-down picks.
constexpr float kTitleY = 500.0f;
constexpr const char* kTitleKey = "Caption";
// The key bound to "Go": Return.
constexpr int32_t kGoKey = 13;
// The picture: a texture whose left half is one colour and right half another, showing its left half only.
constexpr float kPictureX = -200.0f, kPictureY = -420.0f;
constexpr int32_t kPictureWidth = 160, kPictureHeight = 120;
constexpr uint8_t kPictureLeft[3] = {230, 200, 40}, kPictureRight[3] = {200, 40, 160};
// The language drop-down (it opens below itself) and the "Info" button; the tooltip's background tint.
constexpr float kLanguagesX = 150.0f, kLanguagesY = -420.0f;
constexpr int32_t kLanguagesWidth = 200, kLanguagesHeight = 60;
constexpr float kInfoX = -200.0f, kInfoY = -570.0f;
constexpr int32_t kInfoWidth = 160, kInfoHeight = 60;
// The viewport camera's markers on the panel (pixels from the screen's centre, y up) and its full-height size.
constexpr float kMarkersLeftTop[2] = {-175.0f, 267.0f}, kMarkersRightBottom[2] = {75.0f, 67.0f};
constexpr float kViewportFullSize = 600.0f;
// Where the drop-down's second item lies once it opens, in points from the top-left (the report logs it in pixels).
constexpr float kSecondItemPoint[2] = {262.5f, 576.5f};
constexpr float kTooltipTint[3] = {1.0f, 0.5f, 0.2f};

bool WriteUIWidgetsLevel(const std::string& path);
} // namespace sampleuiwidgets
