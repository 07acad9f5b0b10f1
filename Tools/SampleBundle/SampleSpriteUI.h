#pragma once
// The demo level "Sprite UI" (opened with --level "Sprite UI"): the sprite toolkit's UI under an orthographic UI
// camera of half height 5 over a dark background, all drawn from one white sprite tinted per object. Along the
// top: items "A" (red, 3 units wide) and "C" side by side, and "B" (yellow) on A's right end as A's child item
// (A takes its children's presses). Middle: a toggle group of three grey members whose green "on" looks show the
// choice (member 0 at start), a multi-state toggle cycling a pink and a blue state on each click, and a violet drag
// item. Bottom: a column sizer of three pale blue sliced sprites laid out by the report on start (margin 0.2,
// spacing 0.1 in a box 3 high), and an orange square whose right half a depth-only mask ("Skrimkit/Depth Mask")
// hides. "Sprite UI Report" (SampleSpriteUIReport) logs the items' events, the group's index, the multi-state
// toggle's state and the drag item's place. Local IDs 500, 501 (the toolkit's collection and sprite scripts)
// and 4900 to 5047 of its own level.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/Sample/SampleSpriteUILayout.h"

namespace samplespriteui
{
bool WriteSpriteUILevel(const std::string& path, const std::vector<uint8_t>& depthMaskShaderBody);
} // namespace samplespriteui
