#pragma once
// The demo level "UI Examples" (opened with --level "UI Examples"): the UI toolkit's example scripts on one
// screen. Along the top three equipment slots (weapon, head, shield) show what the hero's equip script put on
// (its attachment points hold the items' cube models, bottom right in the world); under them a storage of 8 slots
// in two rows of four on its background; a cursor; a chat input over a text list filled with dummy lines; a
// typewriter label; a slider whose swatch its slider colours tint (yellow at the middle); a spinner on a rigid
// body; a label with an http link and a file link; a load-level button; a texture download without an address;
// and the shader-quality script. "UI Examples Report" (SampleExamplesReport) and the slots' probes log what
// happens. Local IDs 11000 to 11999 of its own level (and the UI scripts' 600 to 603 and 620).
#include <cstdint>
#include <string>

namespace sampleuiexamples
{
constexpr char kLevelName[] = "UI Examples";
// Places in root units (one a pixel on the default 750 x 1334 screen) from the screen's centre, y up.
constexpr float kSlotY = 520.0f;
constexpr float kSlotX[3] = {-150.0f, 0.0f, 150.0f};  // weapon, head, shield
constexpr int32_t kSlotSize = 100;
// The storage's top-left corner; its slots are 128 apart with a margin of 10.
constexpr float kStorageX = -266.0f, kStorageY = 400.0f;
constexpr int32_t kStorageSpacing = 128, kStorageMargin = 10, kStorageSlotSize = 116;
constexpr float kChatLogY = 20.0f, kChatInputY = -140.0f;
constexpr int32_t kChatWidth = 600, kChatLineHeight = 24, kChatLines = 6;
constexpr float kTypewriterY = -220.0f;
constexpr char kTypewriterText[] = "Hello. Types itself!";
// 50 characters a second: at 60 frames a second a character waits 1.2 frames (two) and a full stop 4.8 (five), so
// neither wait falls on a frame's edge.
constexpr int32_t kTypewriterRate = 50;
constexpr float kSliderX = -150.0f, kSliderY = -330.0f, kSwatchX = 120.0f;
constexpr int32_t kSliderWidth = 300, kSwatchSize = 80;
constexpr float kSpinnerX = 250.0f, kSpinnerY = -470.0f;
constexpr float kLinkY = -470.0f, kLinkX = -320.0f;  // the link label's left edge
constexpr char kHttpLink[] = "http://127.0.0.1:9/ui-examples";
constexpr char kLinkText[] = "[url=http://127.0.0.1:9/ui-examples]Web page[/url]  [url=file:///etc/hosts]File[/url]";
constexpr int32_t kLinkWidth = 300, kLinkHeight = 32;
constexpr float kButtonY = -580.0f;
// The motion row along the top: the badge facing the world's camera and the one panning with the pointer; the bar
// behind the spinner that trails its turn (as long as the spinner is wide, 12 high).
constexpr float kMotionY = 625.0f, kFacingX = -300.0f, kGemX = -235.0f, kPanX = -170.0f;
constexpr int32_t kTrailLength = 84;

bool WriteUIExamplesLevel(const std::string& path);
} // namespace sampleuiexamples
