#pragma once
// The demo level "UI Widgets" (opened with --level "UI Widgets"): a UI root with its event camera and a panel
// holding a background stretched over the whole of the camera's screen and a square flipping through the atlas's
// three run frames ten times a second, a title localised from its own text, and a "Go" button with an event trigger
// and an animation trigger (its click switches the language to German); a second camera outside the root
// keeps its orthographic size from its viewport. The root's report script logs the background's size, each frame
// shown, the button's press, release and click, and the second camera's size.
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
constexpr const char* kGoClip = "Nod";  // the report makes a clip of this name for the button
constexpr float kOrthoViewportHeight = 0.5f;
// The title label: its text is a key of the sample language table; a click on "Go" switches to German.
constexpr float kTitleY = 500.0f;
constexpr const char* kTitleKey = "Caption";

bool WriteUIWidgetsLevel(const std::string& path);
} // namespace sampleuiwidgets
