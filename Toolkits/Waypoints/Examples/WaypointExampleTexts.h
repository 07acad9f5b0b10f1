#pragma once
// The waypoint kit's example scripts' texts: log lines, run-time object names, keys and captions.
namespace WaypointExampleTexts
{
inline constexpr const char* kReachedWaypoint = " reached waypoint ";
inline constexpr const char* kReachedEnd = ".";
inline constexpr const char* kWalkerNamePrefix = "Walker ";
inline constexpr const char* kPathNamePrefix = "Path ";
// Key names the engine's input accepts.
inline constexpr const char* kForwardKey = "right";
inline constexpr const char* kBackKey = "left";
inline constexpr const char* kMakeWalkerA = "Make walker A";
inline constexpr const char* kMakeWalkerB = "Make walker B";
inline constexpr const char* kGivePath = "Give walker its path";
inline constexpr const char* kMovePath = "Move the path";
inline constexpr const char* kResetMover = "Reset";
inline constexpr const char* kStopMover = "Stop";
inline constexpr const char* kContinueMover = "Continue";
inline constexpr const char* kSwitchPath = "Switch walker B's path";
inline constexpr const char* kBottomLabel = "Make a walker and its path, then give the walker the path to walk.";
} // namespace WaypointExampleTexts
