#pragma once
// The practice table's extras: a block of playing hints on the HUD (with a holder of its panel), a notice banner in
// the panel container, and the scene's resource spawner, which the practice start-up script uses.
#include <cstdint>

#include "Tools/SampleBundle/SampleTableTree.h"

class SerializedFileWriter;

namespace sampleextras
{
// Local IDs 5000..5003 of the boot bundle's main data: the script assets of the four behaviours.
enum ExtrasScript : int32_t
{
    kHelpTextViewScript = 5000,
    kComponentHolderScript,
    kNoticeBannerScript,
    kResourceSpawnerScript,
    kLastExtrasScript = kResourceSpawnerScript
};
void AddExtrasScripts(SerializedFileWriter& file);

// Where the hints and the banner lie, about the screen's centre in UI units.
inline constexpr float kHelpX = 390.0f, kHelpY = -20.0f;
inline constexpr int32_t kHelpWidth = 360, kHelpHeight = 170;
// The first icon, left of the first hint, and the hidden extra strip below the hints.
inline constexpr float kHelpIconX = -150.0f, kHelpIconY = 50.0f;
inline constexpr float kHelpExtraY = -75.0f;
inline constexpr float kBannerX = 0.0f, kBannerY = 300.0f;
inline constexpr int32_t kBannerWidth = 440, kBannerHeight = 56;
// The banner's backdrop tint, and the red of the parts the hints and the banner hide.
inline constexpr float kBannerTint[3] = {0.16f, 0.6f, 0.47f};
inline constexpr float kHiddenTint[3] = {0.85f, 0.25f, 0.2f};

void AddPracticeExtras(sampletable::TableTree& tree, sampletable::TableNode& uiRoot, sampletable::TableNode& panels);
} // namespace sampleextras
