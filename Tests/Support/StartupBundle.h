#pragma once
// A player data folder for start-up tests and benchmarks: "mainData" with the settings managers the engine
// preloads (with stand-ins for the settings classes this program does not build), the build's levels, each
// level a file of root game objects with a child each, and an empty shared-assets file per level.
#include <cstdint>
#include <string>

class PreloadManagerOperation;

namespace startupbundle
{
struct BundleShape
{
    int32_t levelCount = 2;        // levels after level 0 (files "level0" ... )
    int32_t rootsPerLevel = 2;     // root game objects per level, each with one child
};

// Writes the data folder (created when missing); false when a file could not be written.
bool WriteBundle(const std::string& dataFolder, const BundleShape& shape);
// The scene name of level i (1-based build index): "Level<i>".
std::string LevelName(int32_t index);
// Loads the level the way scripts do: resolved, read by the preload thread, activated, waited for. False
// when the level is not found.
bool LoadLevel(const std::string& name, int32_t index);
} // namespace startupbundle
