#pragma once
// Where the "Sprite UI Demo" level puts things, shared by its writer and the player run that checks it: an
// orthographic camera of half height 5 over a dark teal; a row of buttons along the top, the cycled panel at the
// upper left, the panels' shaken square, pop-up and sliding panel beside it, the two windows in the middle, the
// vertical list on the right, the virtual list and the horizontal list along the bottom.
#include <cstdint>

namespace sampleskrimkitdemos
{
constexpr const char* kLevelName = "Sprite UI Demo";
constexpr float kOrthographicSize = 5.0f;
constexpr uint8_t kBackground[3] = {14, 44, 50};
// The screen the toolkit's camera is laid out for (the run's size).
constexpr int32_t kNativeWidth = 1200, kNativeHeight = 600;

// The buttons: ten squares along the top from the left, then the toggle.
constexpr float kButtonY = 4.3f, kButtonSide = 0.9f, kFirstButtonX = -9.3f, kButtonStep = 1.1f;
enum Button : int32_t
{
    kNextLayoutButton,
    kSlideButton,
    kShakeButton,
    kDropButton,
    kFirstWindowButton,
    kSecondWindowButton,
    kAddAcrossButton,
    kAddDownButton,
    kAddMoreButton,
    kResetButton,
    kButtonCount,
};
constexpr float ButtonX(int32_t button)
{
    return kFirstButtonX + kButtonStep * float(button);
}
constexpr float kToggleX = 2.4f;

// The list items: 1.6 wide and 1 high, hanging from their top-left corner.
constexpr float kItemWidth = 1.6f, kItemHeight = 1.0f;
constexpr uint8_t kItemCardColor[3] = {40, 70, 90};
constexpr float kSwatchY = -0.3f, kSwatchWidth = 1.2f, kSwatchHeight = 0.3f;
// The horizontal list along the bottom, its end marker after its last item.
constexpr float kAcrossX = -9.6f, kAcrossY = -3.8f;
constexpr float kEndMarkerWidth = 0.4f;
constexpr uint8_t kEndMarkerColor[3] = {250, 140, 40};
// The vertical list on the right, from its top-left corner down.
constexpr float kDownX = 8.0f, kDownY = 3.3f;
// The virtual list above it, its count label to the right.
constexpr float kVirtualX = -9.6f, kVirtualY = -2.3f, kVirtualVisible = 9.6f;
constexpr float kCountLabelX = 3.2f, kCountLabelY = -2.8f;
// The windows, where their recorded places wrap to.
constexpr float kWindowX = 1.9f, kWindowY = -0.4f, kWindowWidth = 2.2f, kWindowHeight = 1.6f;
} // namespace sampleskrimkitdemos
