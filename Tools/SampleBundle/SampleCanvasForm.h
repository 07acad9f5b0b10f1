#pragma once
// The demo level "Canvas Form" (opened with --level "Canvas Form"): a pale camera background and one overlay root
// "Form" (a graphic raycaster, the event system with its touch and standalone modules beside it) holding four
// input fields down the middle, each a white box with its text and a grey placeholder: "Name Field" (names,
// capitalised per word, at most kNameLimit characters), "Number Field" (whole numbers, at most five digits),
// "Password Field" (masked, its keyboard secure) and "Notes Field" (wrapped over several lines, a line break ends
// the edit; it starts with a sentence over three lines and keeps a steady caret). Every field draws its own caret and selection. The report script on
// the root (SampleFormReport) logs each keyboard opening with its kind, each value change and each end of edit; a
// masked field's text is never logged, only its length. Local IDs 7200 to 7299.
#include <cstdint>
#include <string>

namespace samplecanvasform
{
constexpr const char* kLevelName = "Canvas Form";
constexpr int32_t kFirstID = 7200;
constexpr int32_t kLastID = 7299;

// Centres from the screen's centre (y up) and sizes, in canvas pixels.
constexpr float kFieldSize[2] = {360.0f, 44.0f};
constexpr float kNameFieldPlace[2] = {0.0f, 220.0f};
constexpr float kNumberFieldPlace[2] = {0.0f, 150.0f};
constexpr float kPasswordFieldPlace[2] = {0.0f, 80.0f};
constexpr float kNotesFieldPlace[2] = {0.0f, -60.0f};
constexpr float kNotesFieldSize[2] = {360.0f, 150.0f};
// The text inside each box, inset from its edges.
constexpr float kTextInset[2] = {12.0f, 6.0f};
constexpr int32_t kFontSize = 22;
constexpr int32_t kNameLimit = 16;
constexpr int32_t kNumberLimit = 5;

constexpr float kBoxColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kTextColour[4] = {0.1f, 0.12f, 0.2f, 1.0f};
constexpr float kPlaceholderColour[4] = {0.55f, 0.55f, 0.6f, 1.0f};
constexpr float kBackground[3] = {0.36f, 0.52f, 0.66f};
constexpr const char* kNamePlaceholder = "Your name";
constexpr const char* kNumberPlaceholder = "Lucky number";
constexpr const char* kPasswordPlaceholder = "Password";
constexpr const char* kNotesPlaceholder = "Notes";
constexpr const char* kNotesText = "Reef at dawn: two clownfish, one grouper and a shy moray by the rocks";

bool WriteCanvasFormLevel(const std::string& path);
} // namespace samplecanvasform
