#pragma once
// The demo level "System Fonts" (opened with --level "System Fonts"): a camera over a dark blue background and
// the text mesh "Orvel" in a dynamic font without data of its own whose only family name is "Helvetica", so its
// face comes from the system fonts; "SampleFontReport" on the text logs the script text generator's width of
// "Orvel" in that font. The bundle also gets Data/Fonts/_H_Helvetica.ttf (a copy of DejaVu Serif): give the
// player --font-folder with that folder, and --system-version 8.1 makes the phone's catalogue call the file
// "Helvetica", while on 9.0 the file is opened and reports its own family. Local IDs 4290 to 4301 of its level.
#include <string>

namespace samplesystemfonts
{
constexpr const char* kLevelName = "System Fonts";
constexpr const char* kFontFolder = "Fonts";            // under the bundle's Data folder
constexpr const char* kFontFileName = "_H_Helvetica.ttf"; // the phone's file key for its Helvetica in 7.0 to 8.2
constexpr const char* kText = "Orvel";
constexpr int kFontSize = 48;

// Writes the level and copies the serif file into dataFolder/Fonts under the phone's name.
bool WriteSystemFontsLevel(const std::string& levelPath, const std::string& dataFolder, const std::string& serifFile);
} // namespace samplesystemfonts
