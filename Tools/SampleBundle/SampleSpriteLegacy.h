#pragma once
// The demo level "Sprite Legacy" (opened with --level "Sprite Legacy"): sprite toolkit components kept for stored
// scenes. An orthographic camera of size 5 over a dark teal background carries a pixel-perfect helper; "Old Reef
// Sprites" holds build settings stored in format 1 with three source sprites and two legacy references; "Sprite
// Legacy Report" (SampleSpriteLegacyReport) logs the helper's factors, then the settings before and after their
// upgrade. Local IDs 4302 to 4339 of its level.
#include <string>

namespace samplespritelegacy
{
constexpr const char* kLevelName = "Sprite Legacy";
constexpr const char* kSettingsName = "Old Reef Sprites";

bool WriteSpriteLegacyLevel(const std::string& path);
} // namespace samplespritelegacy
