#pragma once
// The UI screen's touch pad: an invisible box collider under the UI root, below the screen's centre, whose
// SampleTouchPad script logs every tap the event camera delivers through its event sink.
#include <cstdint>

class SerializedFileWriter;

namespace sampletouchpad
{
// Local IDs 660..679 of the main data: the script asset, then the pad's object, transform, collider and script.
constexpr int32_t kScriptLocalID = 660;
constexpr int32_t kObjectLocalID = 661;
constexpr int32_t kTransformLocalID = 662;
// The pad in the root's pixels: its centre's offset from the screen's centre and its side.
constexpr float kPadOffsetY = -120.0f;
constexpr float kPadSide = 100.0f;

// The script asset, the pad and its components, as a child of the transform at rootTransform on the layer.
void AddTouchPad(SerializedFileWriter& file, int32_t rootTransform, uint32_t layer);
} // namespace sampletouchpad
