#pragma once
// The default skin of the immediate-mode GUI in the built-in resources: "GameSkin/GameSkin.guiskin" (a scriptable
// object on the script GUISkin), its pictures "GameSkin/<name>.png" from local ID 11001 on, and the MonoScript
// "GUISkin". Slate-blue boxes and windows, grey buttons that darken when pressed, a dark slider track with a light
// thumb that turns amber while dragged.
#include <cstdint>

class SerializedFileWriter;

namespace samplegameskin
{
constexpr int32_t kSkinLocalID = 11000;
constexpr int32_t kFirstTextureLocalID = 11001;
constexpr int32_t kSkinScriptLocalID = 12001;

// The pictures' colours (opaque RGB), their fill; the tests read them back.
constexpr uint8_t kBoxFill[3] = {44, 52, 78};
constexpr uint8_t kButtonFill[3] = {120, 124, 136};
constexpr uint8_t kButtonActiveFill[3] = {74, 78, 92};
constexpr uint8_t kSliderFill[3] = {28, 30, 36};
constexpr uint8_t kThumbFill[3] = {212, 214, 222};
constexpr uint8_t kThumbActiveFill[3] = {236, 180, 60};
constexpr uint8_t kScrollThumbFill[3] = {150, 152, 160};
constexpr uint8_t kWindowFill[3] = {52, 60, 90};
// A text field's edge, and its edge in the focused look (the hover picture's).
constexpr uint8_t kTextFieldEdge[3] = {90, 92, 104};
constexpr uint8_t kTextFieldFocusedEdge[3] = {110, 112, 124};
// The thumbs are square, this many pixels a side; the slider track is as high.
constexpr int32_t kThumbSize = 12;

// Adds the skin, its pictures and its script, in that (ascending) order; false when a picture cannot be made.
bool AddGameSkin(SerializedFileWriter& file);
} // namespace samplegameskin
