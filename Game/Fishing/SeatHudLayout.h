#pragma once
// The seat HUD's templates, anchors and display parts, and the wheel's sprites, shared by the table level's source
// (Tools/SampleBundle) and the HUD's code. Plain constants, no script types.
#include <cstdint>

namespace SeatHudLayout
{
inline constexpr char kWheelTemplate[] = "WheelTemplate";
inline constexpr char kValueTemplate[] = "ValueTemplate";
// WheelAnchor0..3 and ValueAnchor0..3, each holding its display once the HUD wakes.
inline constexpr char kWheelAnchorPrefix[] = "WheelAnchor";
inline constexpr char kValueAnchorPrefix[] = "ValueAnchor";
inline constexpr char kWheelDisplay[] = "Wheel";
inline constexpr char kValueDisplay[] = "Value";
inline constexpr float kDisplayScale = 0.6f;
// Under a wheel display: its value, its tier picture and the ring of rays (one ray template inside).
inline constexpr char kWheelValue[] = "Wheel/Value";
inline constexpr char kWheelTier[] = "Wheel/Tier";
inline constexpr char kWheelRays[] = "Wheel/Rays";
inline constexpr char kWheelRayTemplate[] = "Wheel/Rays/Ray";
inline constexpr char kRayPrefix[] = "Ray";
// Under a value display: its label.
inline constexpr char kValueLabel[] = "Value/Label";
inline constexpr const char* kTierSprites[3] = {"WheelTier1", "WheelTier2", "WheelTier3"};
inline constexpr char kRaySprite[] = "WheelRay";
inline constexpr int32_t kSmallTierTop = 500000;
inline constexpr int32_t kMiddleTierTop = 1000000;
inline constexpr float kSeatOffset = 190.0f;
} // namespace SeatHudLayout
