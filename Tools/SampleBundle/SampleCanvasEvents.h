#pragma once
// The "Canvas UI" level's input: a fourth overlay root "Events" (sorting order 3) with a graphic raycaster, an
// "Event System" object with a touch input module (and a standalone one after it, idle on this mouseless device
// as it is not let run), and four images along the top whose event triggers send
// their events to the "SampleEventReport" script on each: "Tap Image" (enter, exit, down, up, click), "Drag Image"
// (begin drag, drag, end drag: the report moves it with the pointer) and the pair "Left Finger" and "Right Finger"
// (down, up) for two fingers at once. Local IDs 4600 to 4649.
#include <cstdint>

class SerializedFileWriter;

namespace samplecanvasevents
{
constexpr int32_t kFirstID = 4600;
constexpr int32_t kLastID = 4649;

// Centres from the screen's centre (y up) and the common size, in pixels of the unscaled overlay.
constexpr float kImageSide = 80.0f;
constexpr float kTapPlace[2] = {0.0f, 300.0f};
constexpr float kDragPlace[2] = {100.0f, 300.0f};
constexpr float kLeftFingerPlace[2] = {300.0f, 300.0f};
constexpr float kRightFingerPlace[2] = {420.0f, 300.0f};
constexpr float kTapColour[4] = {0.1f, 0.6f, 0.65f, 1.0f};
constexpr float kDragColour[4] = {0.95f, 0.55f, 0.1f, 1.0f};
constexpr float kLeftFingerColour[4] = {0.55f, 0.3f, 0.8f, 1.0f};
constexpr float kRightFingerColour[4] = {0.5f, 0.8f, 0.2f, 1.0f};

bool AddEventsCanvas(SerializedFileWriter& file);
} // namespace samplecanvasevents
