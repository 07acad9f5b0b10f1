#pragma once
// The demo level's badge pictures as the badge script draws them and the player's tests look for them: four
// 33 x 20 frames side by side on one strip, each a fill colour inside a one-pixel dark rim with frame + 1 cream
// dots (3 x 6 pixels, 3 apart) centred in its middle rows.
#include <cstdint>

namespace samplebadge
{
constexpr int32_t kFrameWidth = 33;
constexpr int32_t kFrameHeight = 20;
constexpr int32_t kFrameCount = 4;
constexpr int32_t kFramesPerSecond = -10;
constexpr int32_t kDotWidth = 3;
constexpr int32_t kDotHeight = 6;
constexpr int32_t kDotsBottom = 7;  // texture rows from the bottom
// The widget's size before it snaps to its sprite, and its scale on the screen.
constexpr int32_t kStartWidth = 100;
constexpr int32_t kStartHeight = 40;
constexpr float kScale = 3.0f;
// Colours apart from the ones other checks of the level look for (the labels' yellow, the sign's white and red).
constexpr uint8_t kFillColors[kFrameCount][3] = {{190, 40, 90}, {60, 170, 90}, {70, 100, 220}, {160, 90, 200}};
constexpr uint8_t kRimColor[3] = {30, 30, 40};
constexpr uint8_t kDotColor[3] = {245, 240, 200};
} // namespace samplebadge
