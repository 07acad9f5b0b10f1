#pragma once
// The demo level's pane of tinted glass (local IDs 10270 to 10281 of the main data, after everything else): a
// flat rectangle facing the main camera, upper left of the cube, whose shader grabs what the camera drew behind
// it and shows it shifted right by a small part of the screen and multiplied by the tint; and a blue bar behind
// the pane's right edge, standing out past it, so that through the glass the bar shows moved left (a blend of
// the pane over the scene would show it in place).
#include <cstdint>

class SerializedFileWriter;

namespace sampletintedglass
{
constexpr int32_t kShaderLocalID = 10270;
// The tint, which the shader multiplies the grabbed colour by.
constexpr float kTint[3] = {0.6f, 0.9f, 0.8f};
// How far right of a pixel the shader reads what lies behind, as a part of the screen's width (as its text has it).
constexpr double kShiftAcross = 0.04;
// The pane: its centre, in front of the main camera, and its half width and height, in world units (on the
// 750 x 1334 screen, 100 x 90 pixels about (250, 190), clear of the cube, the texts and the particles).
constexpr float kPanePosition[3] = {-2.165f, 8.258f, 20.0f};
constexpr float kPaneHalfWidth = 0.866f;
constexpr float kPaneHalfHeight = 0.779f;
// The bar behind it: the same, a little farther (50 x 60 pixels about (295, 190)), and its colour (bytes).
constexpr float kBarPosition[3] = {-1.454f, 8.671f, 21.0f};
constexpr float kBarHalfWidth = 0.4545f;
constexpr float kBarHalfHeight = 0.545f;
constexpr int kBarColor[3] = {40, 60, 200};

// The pane's material, mesh and object after its shader at kShaderLocalID, then the bar drawn with the given
// vertex-colour shader.
bool AddTintedGlass(SerializedFileWriter& file, int32_t vertexColorShader);
} // namespace sampletintedglass
