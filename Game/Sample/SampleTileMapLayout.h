#pragma once
// Where the "Tile Map" level puts things and the colours it paints, shared by the level's writer, its report and
// the player's test of it. One tile is one unit; tile (x, y) covers x - 0.5 .. x + 0.5 and y - 0.5 .. y + 0.5.
#include <cstdint>

namespace sampletilemap
{
constexpr const char* kLevelName = "Tile Map";
constexpr int32_t kMapWidth = 64, kMapHeight = 32, kPartition = 32;
constexpr int32_t kGroundRows = 3;                  // rows 0 to 2
constexpr float kGroundTop = kGroundRows - 0.5f;    // 2.5
constexpr float kJumperSide = 1.0f;
constexpr float kJumperRestY = kGroundTop + kJumperSide / 2;
constexpr float kJumperStartX = 10.0f;
constexpr int32_t kCoinCellX = 12, kCoinCellY = 3;
// The decoration row: the quadrant tile under each flag combination, one cell apart.
constexpr int32_t kDecorationY = 7, kDecorationFirstX = 4;
constexpr int32_t kDecorationFlags[8] = {0,          0x01000000, 0x02000000, 0x04000000,
                                         0x03000000, 0x05000000, 0x06000000, 0x07000000};

// The camera: orthographic, half height 5, at first over the jumper's start.
constexpr float kOrthographicSize = 5.0f;
constexpr float kCameraX = kJumperStartX, kCameraY = 5.0f;

// The quadrant tile's corners as drawn unflipped.
constexpr uint8_t kQuadrantLowerLeft[3] = {220, 50, 50};
constexpr uint8_t kQuadrantLowerRight[3] = {50, 200, 70};
constexpr uint8_t kQuadrantUpperLeft[3] = {50, 80, 220};
constexpr uint8_t kQuadrantUpperRight[3] = {230, 210, 40};
constexpr uint8_t kBackground[3] = {30, 34, 44};
constexpr uint8_t kCoinColor[3] = {250, 200, 30};
constexpr uint8_t kJumperReadyColor[3] = {80, 220, 120};
constexpr uint8_t kJumperWaitColor[3] = {150, 150, 160};
constexpr uint8_t kTextColor[3] = {240, 240, 240};
// The ground is white under the corner gradient: left edge warm, right edge cool, across the map's width.
constexpr uint8_t kGradientLeft[3] = {250, 170, 90};
constexpr uint8_t kGradientRight[3] = {90, 170, 250};

// The jumper's push: about 3 units a second up and sideways for a unit body.
constexpr float kJumpForce = 150.0f;
constexpr float kJumpTorque = 0.0f;
} // namespace sampletilemap
