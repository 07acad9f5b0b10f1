#pragma once
// The demo level "Sprite UI Demo" (opened with --level "Sprite UI Demo"): the sprite toolkit's UI demonstrations in
// one scene under an orthographic camera of half height 5 over a dark teal, drawn from one white square tinted per
// object, with labels in the main data's toolkit font. Along the top ten labelled buttons send the demonstrations'
// messages: the next layout, slide, shake and pop, drop, the first and the second window, add across, add down, add
// more entries and reset them; the toggle beside them turns about its X axis. Upper left, the cycled panel tweens
// through its presets; beside it the shaken square, the pop-up and the sliding panel. In the middle the two windows
// take turns, the second with a progress bar that fills and then follows its slider. On the right the vertical list
// grows before its end bar; along the bottom the virtual list (with its count label) and the horizontal list of ten
// items with its orange end marker. "Sprite UI Demo Report" (SampleSpriteUIDemoReport) logs the presets reached, the
// bar's values, the count label and the horizontal list. Local IDs 500 to 503 (the toolkit's collection, sprite,
// font and text mesh scripts) and 8900 to 9499 of its own level.
#include <string>

#include "Game/Sample/SampleSkrimkitDemosLayout.h"

namespace sampleskrimkitdemos
{
bool WriteSpriteUIDemoLevel(const std::string& path);
} // namespace sampleskrimkitdemos
