#pragma once
// The UI screen's bottom rows, below the value bars: a sound volume slider (written empty, it starts at the
// stored volume) and under it a money label a sample script fills at start.
#include <cstdint>

class SerializedFileWriter;

namespace sampleuivolume
{
// Local IDs 900..929 of the main data, after everything else: two script assets, then the objects.
constexpr int32_t kSoundVolumeScriptLocalID = 900;
constexpr int32_t kMoneyScriptLocalID = 901;
constexpr int32_t kFirstObjectLocalID = 902;
constexpr int32_t kSliderTransformLocalID = kFirstObjectLocalID + 1;
constexpr int32_t kMoneyTransformLocalID = kFirstObjectLocalID + 9;

// The slider takes the bars' fourth row; the money label sits below it, left of the toolkit digits, in screen
// pixels from the top-left.
constexpr int32_t kSliderRow = 3;
constexpr float kSliderWrittenValue = 0.0f;
constexpr int32_t kMoneyLeft = 24;
constexpr int32_t kMoneyTop = 1262;
constexpr int32_t kMoneyWidth = 200;
constexpr int32_t kMoneyHeight = 40;
constexpr int32_t kMoneyAmount = 1234567;

// The row's objects under the panel's transform (the atlas's "Button" sprite, the sample bitmap font).
void AddVolumeRow(SerializedFileWriter& file, int32_t panelTransform, int32_t atlas, int32_t bitmapFont);
} // namespace sampleuivolume
