#pragma once
// The UI screen's value bars, near the bottom left: a progress bar on a filled sprite showing a quarter, a slider
// at a half (a grey back and a fill cut to the value) and a scroll bar whose quarter-long handle sits in the middle.
#include <cstdint>
#include <vector>

class SerializedFileWriter;

namespace sampleuibars
{
// Local IDs 640..659 of the main data: three script assets, then the bars' objects.
constexpr int32_t kProgressBarScriptLocalID = 640;
constexpr int32_t kSliderScriptLocalID = 641;
constexpr int32_t kScrollBarScriptLocalID = 642;
constexpr int32_t kFirstObjectLocalID = 643;  // 17 objects
// The slider's object and transform (its knob, collider and change report come with the lists).
constexpr int32_t kSliderObjectLocalID = kFirstObjectLocalID + 4;
constexpr int32_t kSliderTransformLocalID = kFirstObjectLocalID + 5;
// The bars' transforms, children of the panel.
constexpr int32_t kBarTransformLocalIDs[] = {kFirstObjectLocalID + 1, kFirstObjectLocalID + 5, kFirstObjectLocalID + 12};

// Every bar is kBarWidth x kBarHeight screen pixels, its left edge kBarMargin pixels from the screen's, and the
// centres kBarsTop, kBarsTop + kBarGap, ... pixels below the screen's top (on the default phone's screen).
constexpr int32_t kBarWidth = 240;
constexpr int32_t kBarHeight = 24;
constexpr int32_t kBarMargin = 24;
constexpr int32_t kBarsTop = 1040;
constexpr int32_t kBarGap = 60;
constexpr float kProgressValue = 0.25f;
constexpr float kSliderValue = 0.5f;
constexpr float kScrollValue = 0.5f;
constexpr float kScrollHandleSize = 0.25f;
// The back widgets' tint over the button sprite.
constexpr float kBackTint = 0.5f;

// A bar sprite of the atlas's "Button" tinted grey by the factor (kind 1 nine-sliced), and a slider over a back
// and a fill widget with no knob, for sliders written elsewhere on the screen.
std::vector<uint8_t> BarSpriteBody(int32_t gameObject, int32_t spriteScript, int32_t atlas, float tint, int32_t width,
                                   int32_t depth);
std::vector<uint8_t> KnoblessSliderBody(int32_t gameObject, int32_t back, int32_t fill, float value);

// The bars under the panel's transform, drawn with the "Button" sprite of the atlas; the sprite script asset is
// the UI screen's.
void AddBarObjects(SerializedFileWriter& file, int32_t panelTransform, int32_t atlas, int32_t spriteScript);
} // namespace sampleuibars
