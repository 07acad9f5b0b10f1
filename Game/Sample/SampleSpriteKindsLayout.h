#pragma once
// Where the "Sprite Kinds" level puts things and the colours it paints, shared by the level's writer, its report
// and the player's tests of it.
#include <cstdint>

namespace samplespritekinds
{
constexpr const char* kLevelName = "Sprite Kinds";
constexpr float kOrthographicSize = 5.0f;

// Colours painted into the atlases (and the generated textures).
constexpr uint8_t kBarColor[3] = {240, 120, 30};
constexpr uint8_t kPanelBorderColor[3] = {230, 230, 220};
constexpr uint8_t kPanelCentreColor[3] = {30, 60, 160};
constexpr uint8_t kTileColor[3] = {200, 150, 60};
constexpr uint8_t kTileEdgeColor[3] = {60, 40, 20};
constexpr uint8_t kGeneratedLeftColor[3] = {220, 40, 40};
constexpr uint8_t kGeneratedRightColor[3] = {40, 200, 200};
constexpr uint8_t kTextureSpriteColor[3] = {230, 210, 40};
constexpr uint8_t kPackerStarColor[3] = {250, 250, 250};
constexpr uint8_t kBatchColorA[3] = {60, 200, 90};
constexpr uint8_t kBatchColorB[3] = {200, 60, 200};

// Where things lie (world units, z 0; the camera looks from z -10).
constexpr float kBarCentreX = -4.0f, kBarCentreY = 3.5f, kBarWidth = 4.0f, kBarHeight = 1.0f;
constexpr float kPanelX = 0.5f, kPanelY = 2.0f, kPanelTexel = 0.02f;  // lower-left corner
constexpr float kPanelWidth = 200 * kPanelTexel, kPanelHeight = 100 * kPanelTexel, kPanelBorder = 8 * kPanelTexel;
constexpr float kFloorX = -6.0f, kFloorY = -1.5f, kFloorTexel = 0.04f;  // lower-left corner
constexpr float kTileSide = 32 * kFloorTexel, kFloorWidth = 80 * kFloorTexel, kFloorHeight = 48 * kFloorTexel;
constexpr float kTileEdge = 2 * kFloorTexel;
constexpr float kGeneratedX = 0.5f, kGeneratedY = -0.5f;  // 64 x 32 pixels at 32 per unit: 2 x 1
constexpr float kTextureSpriteX = 3.5f, kTextureSpriteY = -0.5f;  // 32 x 32 at 32 per unit
constexpr float kPackerStarX = 5.5f, kPackerStarY = 3.0f;  // 16 x 16 at 16 per unit
constexpr float kFishX = -4.5f, kFishY = -3.5f;
constexpr float kBatchX = 0.5f, kBatchY = -3.0f, kBatchStep = 0.8f, kBatchDot = 0.4f;  // first dot's centre
constexpr float kBoxedX = 5.5f, kBoxedY = 0.8f, kOutlinedX = 5.5f, kOutlinedY = -1.2f;

// The fin point of the two frames (sprite-local, the fish unscaled).
constexpr float kFinA[2] = {-0.4f, 0.0f}, kFinB[2] = {-0.4f, 0.25f};

// The packer description of the star sheet (32 x 16: a shell and a star, 16 pixels each) and a third entry
// left open, which the builder drops.
constexpr const char* kPackerText = "w 32\nh 16\n~\nn shell\ns 0 0 16 16\n~\nn star\ns 16 0 16 16\n~\nn unfinished\ns 0 0 8 8\n";
} // namespace samplespritekinds
