#pragma once
// Where the "Sprite UI" level puts its controls, shared by its writer and its checks: world units under an
// orthographic camera of half height 5 at z -10 (30 pixels a unit on a 400 x 300 screen).
#include <cstdint>

namespace samplespriteui
{
constexpr const char* kLevelName = "Sprite UI";
constexpr float kOrthographicSize = 5.0f;

// Items A and C side by side along the top; B, A's child, sits on A's right end in front of it.
constexpr float kItemY = 3.0f;
constexpr float kItemAX = -4.0f, kItemAWidth = 3.0f;
constexpr float kItemBOffsetX = 1.0f, kItemBSide = 0.8f;
constexpr float kItemCX = 0.0f, kItemCWidth = 2.0f;
constexpr float kItemHeight = 1.2f;

// The toggle group's three members left of the multi-state toggle and the drag item.
constexpr float kControlY = 0.5f;
constexpr float kMemberX[3] = {-5.0f, -3.5f, -2.0f};
constexpr float kMemberSide = 1.0f;
constexpr int32_t kSelectedAtStart = 0;
constexpr float kMultiX = 0.0f;
constexpr float kDragX = 3.0f;
constexpr float kControlSide = 1.0f;

// The column sizer's box: top-left corner, width and height; its margins and spacing; three fill children.
constexpr float kSizerLeft = -5.5f, kSizerTop = -1.5f;
constexpr float kSizerWidth = 2.0f, kSizerHeight = 3.0f;
constexpr float kSizerMarginY = 0.2f, kSizerSpacing = 0.1f;
constexpr float kSizerChildHeight = (kSizerHeight - 2 * kSizerMarginY - 2 * kSizerSpacing) / 3;
// Each child's sprite before the sizer lays it out.
constexpr float kSizerChildStartHeight = 0.4f;

// An orange square with a mask over its right half.
constexpr float kMaskedX = 3.0f, kMaskedY = -3.0f, kMaskedSide = 2.0f;
constexpr float kMaskWidth = 2.0f, kMaskHeight = 2.4f;

constexpr uint8_t kBackground[3] = {24, 28, 38};
constexpr uint8_t kItemColor[3] = {200, 70, 60};
constexpr uint8_t kChildColor[3] = {240, 200, 60};
constexpr uint8_t kMemberOffColor[3] = {110, 110, 120};
constexpr uint8_t kMemberOnColor[3] = {60, 200, 90};
constexpr uint8_t kStateColors[2][3] = {{220, 60, 160}, {60, 120, 230}};
constexpr uint8_t kDragColor[3] = {150, 90, 220};
constexpr uint8_t kSizerChildColor[3] = {120, 200, 230};
constexpr uint8_t kMaskedColor[3] = {250, 150, 40};
} // namespace samplespriteui
