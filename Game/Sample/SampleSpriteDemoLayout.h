#pragma once
// Where the "Sprite Demo" level puts things and what it draws them in, shared by its writer and the player run that
// checks it: an orthographic camera of half height 5 over a deep-sea blue; the animated fish at the lower right
// with its pop-up text above it, the spin buttons and their spinner along the bottom, the diver of the camera
// demonstration on the right with its rock, and the run-time sprites about the origin.
#include <cstdint>

namespace samplespritedemo
{
constexpr const char* kLevelName = "Sprite Demo";
constexpr float kOrthographicSize = 5.0f;
constexpr uint8_t kBackground[3] = {16, 40, 72};

// The fish and its frames: 32 x 16 texels of 0.05 units, 1.6 x 0.8 units.
constexpr float kFishX = 4.0f, kFishY = -2.0f;
constexpr int32_t kFishTexelsWide = 32, kFishTexelsHigh = 16;
constexpr float kFishTexel = 0.05f;
constexpr float kFishScale = 1.5f;
// The fish's body: grey in the level's own collection, gold in the variant the settings' resource table names.
constexpr uint8_t kPlainBodyColor[3] = {128, 128, 128};
constexpr uint8_t kVariantBodyColor[3] = {240, 170, 30};
constexpr uint8_t kVariantFinColor[3] = {200, 70, 40};
// The resource table's key of the variant and the holder's name below the toolkit's resource folder.
constexpr const char* kVariantKey = "sprite demo fish";
constexpr const char* kVariantHolder = "spritedemofish";
constexpr float kPopupX = 4.0f, kPopupY = -0.9f;
constexpr uint8_t kPopupColor[3] = {255, 250, 210};

// The spinner and its buttons (0.7 units a side) along the bottom.
constexpr float kSpinnerX = 1.0f, kSpinnerY = -3.1f;
constexpr float kButtonY = -4.3f, kButtonSide = 0.7f;
constexpr float kForwardX = 0.0f, kBackwardX = 1.0f, kStopX = 2.0f, kReloadX = 3.4f;

// The camera demonstration: the diver moves between its place and its place less its marker's offset.
constexpr float kDiverX = 6.3f, kDiverY = 0.5f;
constexpr float kDiverOffsetY = 2.0f;
constexpr float kRockX = 6.3f, kRockY = -4.0f, kRockWidth = 1.4f, kRockHeight = 0.8f;
constexpr uint8_t kDiverColor[3] = {250, 210, 60};
constexpr uint8_t kRockColor[3] = {110, 100, 90};

// The packer sheet (128 x 128) and its four sprites, 48 texels a side: a hull, a sail, a pressed button and a flag.
constexpr int32_t kSheetSide = 128, kPackerSpriteSide = 48;
constexpr uint8_t kHullColor[3] = {150, 90, 40};
constexpr uint8_t kSailColor[3] = {240, 240, 230};
constexpr uint8_t kButtonDownColor[3] = {70, 90, 160};
constexpr uint8_t kFlagColor[3] = {220, 40, 40};
// The run-time sprite demonstration's source picture.
constexpr int32_t kSourceWidth = 512, kSourceHeight = 256;
} // namespace samplespritedemo
