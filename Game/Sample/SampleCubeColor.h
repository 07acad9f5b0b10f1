#pragma once
// The colour the sample script gives the sample cube's own material on its first update; the player's
// picture shows it from then on.
namespace samplegame
{
constexpr float kScriptedCubeColor[3] = {0.8f, 0.2f, 0.4f};
} // namespace samplegame
