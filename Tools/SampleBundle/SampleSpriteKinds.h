#pragma once
// The demo level "Sprite Kinds" (opened with --level "Sprite Kinds"): the sprite toolkit's kinds side by side under
// an orthographic camera of size 5 over a dark slate background, all drawn from atlases painted here.
// Top row: "Clipped Bar", an orange bar clipped to its left half (clip rectangle 0, 0, 0.5, 1); "Sliced Panel", a
// 200 x 100 pixel nine-slice panel of a 24-pixel sprite with an 8-pixel pale border round a blue centre, with a 3D
// box collider sized to it. Middle: "Tiled Floor", 80 x 48 pixels of a 32-pixel tile with dark edges (2.5 by 1.5
// tiles), with a 2D box collider; "Boxed" (a record asking for a 3D box) and "Outlined" (2D outlines: a triangle
// and a line). Bottom: "Fish", an animated sprite of two frames whose attach points "fin" and "eye" move, with
// "Fin Marker" under the stored "fin" child; "Batch", a static batch of 12 dots in two materials (two rows of 6).
// "Sprite Kinds Report" (SampleSpriteKindsReport) makes the run-time sprites on start: "Generated Sprite" from a
// 64 x 32 texture (red left, teal right), the "Texture Sprite" object's skrimSpriteFromTexture over a yellow
// 32 x 32 texture, and "Packer Star" from a collection built from a packer text and its PNG; then it casts a ray
// at the panel, queries a 2D point over the floor and logs the fin marker's position on two animation frames.
// Local IDs 500, 501 (the toolkit's collection and sprite scripts) and 4700 to 4778 of its own level.
#include <string>

#include "Game/Sample/SampleSpriteKindsLayout.h"

namespace samplespritekinds
{
bool WriteSpriteKindsLevel(const std::string& path);
} // namespace samplespritekinds
