#pragma once
// Where the sample's tweened sprite starts and ends (level units, along the camera's view), and how long one
// pass takes: shared by the bundle writer, the sample script and the player's checks.
namespace samplegame
{
struct TweenPlaces
{
    float startX, endX, y, distance, seconds;
};
inline constexpr TweenPlaces kSampleTweenPlaces = {-1.5f, 1.5f, 3.6f, 8.0f, 12.0f};
} // namespace samplegame
