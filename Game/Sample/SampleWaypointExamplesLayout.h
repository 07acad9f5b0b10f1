#pragma once
// Where the "Waypoint Examples" level puts things, shared by its writer and the player run that checks it: an
// orthographic camera of half height 5; a tween walker on a four-point path along the top, a spinner at the
// top right, the run-time path panel's anchors on the left, and a scrub walker over a three-segment path along
// the bottom.
#include <cstdint>

namespace samplewaypointexamples
{
constexpr const char* kLevelName = "Waypoint Examples";
constexpr float kOrthographicSize = 5.0f;
constexpr uint8_t kBackground[3] = {24, 32, 48};

constexpr float kRouteY = 1.5f;  // below the panel's buttons
constexpr float kRouteX[4] = {-6.0f, -4.0f, -2.0f, 0.0f};
constexpr float kWalkerSpeed = 4.0f;  // units a second
constexpr float kHoldSeconds = 2.0f;
constexpr uint8_t kWalkerColor[3] = {240, 160, 40};

constexpr float kSpinnerX = 5.0f, kSpinnerY = 1.5f;
constexpr uint8_t kSpinnerColor[3] = {200, 80, 200};

constexpr float kAnchorAX = -4.0f, kAnchorAY = -0.5f;
constexpr float kAnchorA2X = -1.0f, kAnchorA2Y = -0.5f;
constexpr float kAnchorBX = 3.0f, kAnchorBY = -0.5f;
constexpr uint8_t kMadeWalkerColor[3] = {90, 200, 90};
// The path template's points about its own place.
constexpr float kTemplatePathX[3] = {0.0f, 1.5f, 3.0f};

constexpr float kScrubPathY = -4.0f;
constexpr float kScrubPathX[4] = {0.0f, 2.0f, 4.0f, 6.0f};
constexpr float kScrubHeight = 1.0f;
constexpr uint8_t kScrubColor[3] = {80, 160, 240};
constexpr float kSquareSide = 0.6f;
} // namespace samplewaypointexamples
