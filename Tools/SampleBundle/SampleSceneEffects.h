#pragma once
// The demo level "Scene Effects" (Data/level8 of the sample bundle, opened with --level "Scene Effects"): a camera
// with a flare layer looks over a grey floor. A projector straight above the floor casts a red ring decal on it
// before the camera; a halo "Glow" (warm) stands to the left and a point light "Lamp" with its halo on (cool) to
// the right; a lens-flare source far away up to the right sends its four elements (a glow at the source, a ring
// half way, a disc at the screen centre, a spot mirrored beyond it) along the line through the screen centre.
// The sample script on the box "Blocker" moves the box onto the line from the camera to the flare source at its
// frame (and says so in the log), and the flare fades out. A spherical wind zone and the level's halo manager
// complete it. Its objects use local IDs from 3250.
#include <cstdint>
#include <string>
#include <vector>

namespace samplesceneeffects
{
constexpr const char* kLevelName = "Scene Effects";
constexpr int32_t kFirstLocalID = 3250;
// The camera (60 degrees, far plane 100) stands above the floor's near end, pitched down.
constexpr float kCameraPosition[3] = {0.0f, 3.0f, -10.0f};
constexpr float kCameraPitchDegrees = 15.0f;
constexpr float kClearColor[3] = {0.05f, 0.05f, 0.12f};
// The floor slab's top is y = 0.
constexpr float kFloorColor[3] = {0.7f, 0.7f, 0.7f};
// The projector looks straight down at the decal's centre; orthographic, the ring fills its square.
constexpr float kDecalCentre[3] = {0.0f, 0.0f, -5.0f};
constexpr float kProjectorHeight = 5.0f;
constexpr float kProjectorSize = 1.5f;
// Its near and far planes: the decal fades towards the far one (at the floor it keeps 1 - 4.5 / 19.5 of its colour).
constexpr float kProjectorNear = 0.5f, kProjectorFar = 20.0f;
constexpr float kRingColor[3] = {0.9f, 0.2f, 0.15f};
// The ring between these fractions of the decal's half size.
constexpr float kRingInner = 0.55f, kRingOuter = 0.85f;
// The halo component and the lamp's halo.
constexpr float kGlowPosition[3] = {-3.0f, 1.5f, 0.0f};
constexpr uint8_t kGlowColor[4] = {255, 170, 60, 255};
constexpr float kGlowSize = 1.2f;
// The lamp's range keeps its halo (the range times the halo strength) above the floor: a halo reaching below the
// floor would be cut by it along a straight line.
constexpr float kLampPosition[3] = {3.0f, 1.5f, 0.0f};
constexpr float kLampColor[3] = {0.4f, 0.7f, 1.0f};
constexpr float kLampRange = 2.8f;
// The flare source and its elements (sheet layout 0: the big glow, then the small images 1 to 3).
constexpr float kFlarePosition[3] = {8.0f, 7.0f, 30.0f};
constexpr float kElementPositions[4] = {0.0f, 0.5f, 1.0f, 2.0f};
constexpr float kElementSizes[4] = {15.0f, 6.0f, 4.0f, 8.0f};
// The box rests on the floor to the left until the script moves it onto the flare's line at its frame.
constexpr float kBoxStart[3] = {-5.0f, 0.8f, 2.0f};
constexpr float kBoxHalf = 0.8f;
constexpr float kBoxLineFraction = 0.3f;
constexpr int32_t kBoxMoveFrame = 90;
// The wind zone: spherical, radius 10.
constexpr float kWindPosition[3] = {0.0f, 2.0f, 5.0f};
constexpr float kWindRadius = 10.0f;

// unlitShaderBody and projectorShaderBody: the stored "Sample/UnlitColor" and "Sample/Projector Multiply".
bool WriteSceneEffectsLevel(const std::string& path, const std::vector<uint8_t>& unlitShaderBody,
                            const std::vector<uint8_t>& projectorShaderBody);
} // namespace samplesceneeffects
