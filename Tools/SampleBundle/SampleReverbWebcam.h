#pragma once
// The demo level's reverb zone and webcam (local IDs 3700 to 3713 of the main data, after everything else):
// "Reverb Zone" around the listener (preset 4, full within 10 units), a "Click" source with a short click clip and
// the script SampleReverbWebcam, which plays the click inside the zone at one second, switches the zone off and
// plays it again at three; "Webcam", a quad on the physics corner's layer in view of its camera, whose material
// the script gives the first camera's image.
#include <cstdint>

class SerializedFileWriter;

namespace samplereverbwebcam
{
constexpr int32_t kFirstLocalID = 3700;
constexpr int32_t kZonePreset = 4;
// Where the quad stands, in view of "Physics Camera", right of the corner's middle.
constexpr float kWebcamQuadPosition[3] = {1.64f, 1.04f, -0.66f};
// The click: a few milliseconds at this level, then silence.
constexpr float kClickLevel = 0.9f;
constexpr int32_t kClickFrames = 240;

void AddReverbWebcamObjects(SerializedFileWriter& file);
} // namespace samplereverbwebcam
