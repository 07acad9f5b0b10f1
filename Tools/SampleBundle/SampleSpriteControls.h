#pragma once
// The demo level "Sprite Controls" (opened with --level "Sprite Controls"): the sprite toolkit's UI controls
// under an orthographic UI camera of half height 5, drawn from one atlas holding a white square, four frame
// colours and a bitmap font page. Top left: a green progress bar highlighted by the horizontal scrollbar below
// it; then a four-entry drop-down, a text input with a placeholder and a password input; along the bottom an
// orange tween item that also plays four generated sounds, and a UI sprite animator cycling four colours. The
// right column is a scrollable area whose sizer holds 12 rows (the report clones them from one row) with a
// vertical scrollbar on the right edge. "Sprite Controls Report" (SampleSpriteControlsReport, on the camera)
// logs what a run checks and holds the game's clock still for a stretch. Local IDs 500 to 503 (the toolkit's
// collection, sprite, font and text mesh scripts) and 7300 to 7454 of its own level.
#include <string>

#include "Game/Sample/SampleSpriteControlsLayout.h"

namespace samplespritecontrols
{
bool WriteSpriteControlsLevel(const std::string& path);
} // namespace samplespritecontrols
