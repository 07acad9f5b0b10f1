#pragma once
// The demo level "Joints" (opened with --level Joints): an orthographic camera looks at five bodies on joints to
// the world. Along the top, on 2D bodies: an orange box on a slider joint slides down its grey rail until the
// joint's upper limit holds it; a cyan ball bobs on a spring joint under its dark hook and settles below it; a
// dark wheel with a white spoke turns on a wheel joint's motor and sags on its suspension. Along the bottom, on
// 3D bodies: a green box on a configurable joint, free only along y and within a linear limit, drops that far
// under its dark anchor; a purple limb on a character joint, pushed to the right by a constant force, leans until
// its swing limit holds it. The level's script ("SampleJointsReport") logs where each has come to, once.
// Its objects use local IDs 16000 to 16119.
#include <cstdint>
#include <string>
#include <vector>

namespace samplejoints
{
constexpr const char* kLevelName = "Joints";
constexpr int32_t kFirstLocalID = 16000;
constexpr float kClearColor[3] = {0.12f, 0.13f, 0.16f};
// An orthographic camera of half height kViewHalfHeight at (0, 0, -10) looking along +z.
constexpr float kViewHalfHeight = 5.0f;
// When the script reports, in seconds of game time.
constexpr float kReportAfter = 3.0f;

// The slider: the box starts at (kSliderX, kSliderY) and slides along the axis kSliderAngle degrees from +x
// (down to the right), from 0 to kSliderLimit along it.
constexpr float kSliderX = -6.0f, kSliderY = 4.0f, kSliderAngle = -30.0f, kSliderLimit = 2.5f;
constexpr float kSliderBoxWidth = 0.5f, kSliderBoxHeight = 0.35f;
constexpr float kSliderColor[3] = {0.95f, 0.55f, 0.15f};
constexpr float kRailColor[3] = {0.55f, 0.55f, 0.58f};
// The spring: the hook at (kSpringX, kSpringHookY), the ball starting kSpringDistance below it.
constexpr float kSpringX = -0.5f, kSpringHookY = 4.3f, kSpringDistance = 1.0f, kSpringFrequency = 0.8f,
                kSpringDamping = 0.2f, kSpringBallRadius = 0.3f;
constexpr float kSpringBallColor[3] = {0.2f, 0.8f, 0.9f};
// The wheel: its axle held at (kWheelX, kWheelY), kWheelMountHeight below a kinematic mount, on a vertical
// suspension, its motor turning it at kWheelMotorSpeed degrees a second.
constexpr float kWheelX = 4.0f, kWheelY = 2.5f, kWheelMountHeight = 1.2f, kWheelRadius = 0.7f, kWheelMotorSpeed = 180.0f,
                kWheelFrequency = 2.0f, kWheelDamping = 0.7f;
constexpr float kWheelColor[3] = {0.3f, 0.3f, 0.34f};
constexpr float kSpokeColor[3] = {0.95f, 0.95f, 0.95f};
constexpr float kHookColor[3] = {0.05f, 0.05f, 0.05f};
// The configurable joint: the box starts at (kConfigurableX, kConfigurableY), its anchor on its top edge; free
// only along y, within kConfigurableLimit of the anchor's start.
constexpr float kConfigurableX = -4.0f, kConfigurableY = -1.2f, kConfigurableSize = 0.6f, kConfigurableLimit = 1.0f;
constexpr float kConfigurableColor[3] = {0.3f, 0.8f, 0.35f};
// The character joint: the limb hangs from its top end at (kLimbX, kLimbTopY); a constant force of kLimbPush
// along +x would lean it past 60 degrees, its swing limit kLimbSwingLimit holds it.
constexpr float kLimbX = 3.0f, kLimbTopY = -0.8f, kLimbLength = 1.6f, kLimbWidth = 0.3f, kLimbPush = 20.0f,
                kLimbSwingLimit = 30.0f;
constexpr float kLimbColor[3] = {0.6f, 0.3f, 0.85f};

bool WriteJointsLevel(const std::string& path, const std::vector<uint8_t>& unlitShaderBody);
} // namespace samplejoints
