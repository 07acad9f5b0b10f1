#pragma once
// The sample's path tween, left of the cube: a green square, "SamplePathTweened", that its sample script moves
// along a curve through three points there and back for ever with the hash-table kit, and a blue square,
// "SampleChaser", that the same script keeps chasing a place below it, frame by frame, after a punch of its
// scale at start. The points and settings are stored on the script, so the bundle says where things go.
#include <cstdint>

class SerializedFileWriter;

namespace samplepathtween
{
// The path's points (x, y) at the moving squares' distance; the green square stands on the first at start.
constexpr float kPathPoints[3][2] = {{-2.3f, 1.3f}, {-1.95f, 0.3f}, {-2.3f, -0.7f}};
// Seconds one pass along the path takes, linearly.
constexpr float kPathSeconds = 3.0f;
// Where the chaser heads: the green square's place plus this offset in y; the chase's time (one twentieth of it
// smooths each step).
constexpr float kChaseOffsetY = -0.9f;
constexpr float kChaseTime = 1.0f;
// The chaser's scale punch at start (x and y), over a second.
constexpr float kPunchAmount = 1.0f;
constexpr float kPunchSeconds = 1.0f;

// Local IDs 930..941 of the main data, after the UI screen's bottom rows: the script asset, then the objects.
constexpr int32_t kPathTweenScriptLocalID = 930;
constexpr int32_t kFirstObjectLocalID = 931;

void AddPathTween(SerializedFileWriter& file);
} // namespace samplepathtween
