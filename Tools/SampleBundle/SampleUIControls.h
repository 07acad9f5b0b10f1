#pragma once
// The demo level "UI Controls" (Data/level3 of the sample bundle, opened with --level "UI Controls"): a UI root
// with its event camera and a panel holding a "Name" field (capitalised words, kept in the preferences), a
// masked "Secret" field (which never is), and three grouped framed toggles "A" (on at start), "B" and "C",
// whose check marks are the atlas's red disc, then the dragging part (SampleUIControlsDrag.h); the root's report
// script logs the keyboard, the name, the toggles, the drop, the list's page and the map camera. Atlas and font
// come from the main data.
#include <cstdint>
#include <string>

namespace sampleuicontrols
{
constexpr const char* kLevelName = "UI Controls";
constexpr const char* kNameKey = "controls.name";
constexpr const char* kSecretKey = "controls.secret";
// Screen pixels from the screen's centre (y up) on the default 750 x 1334 screen.
constexpr float kNameY = 450.0f, kSecretY = 350.0f, kToggleY = 200.0f, kToggleStep = 150.0f;
constexpr int32_t kFieldWidth = 500, kFieldHeight = 60, kToggleSize = 80, kCheckSize = 50;

bool WriteUIControlsLevel(const std::string& path);
} // namespace sampleuicontrols
