#pragma once
// The demo level "Canvas UI" (Data/level1 of the sample bundle, opened with --level "Canvas UI"): a camera and
// a lit cube; an overlay canvas "Overlay Root" holding a stretched "Panel" (anchors 0 to 1, 20 pixels in from
// each edge) with a "Faded Group" of alpha 0.5 around a "Nested Canvas"; a "Camera Canvas" 5 units in front of
// the camera; a "World Canvas" standing partly behind the cube. Canvas renderers sit on the elements; the
// report script on the root and the panel logs the canvas messages they receive and, at frame 3, where the
// root and the camera canvas are. Local IDs 2700 to 2749. The cube has a box collider and the camera a physics
// raycaster; the foundation script queues a canvas element and asks the raycaster at its element frame and fades
// the panel's quad from red to blue from its fade frame on (local IDs 3150 to 3156). In the panel's upper right a
// green "Mask" holds a larger yellow "Masked Child", which shows only inside the mask (local IDs 3680 to 3688); the
// nested canvas draws a cyan quad in the panel's lower left, half transparent through the faded group.
// A third overlay root "Images" holds the drawable elements (SampleCanvasImages.h, local IDs 4400 to 4452); a fifth
// one "Controls" the texts, a raw image and buttons (SampleCanvasControls.h, local IDs 4640 to 4699).
#include <cstdint>
#include <string>

namespace samplecanvasui
{
constexpr const char* kLevelName = "Canvas UI";
constexpr int32_t kReportFrame = 3;
constexpr int32_t kFoundationElementFrame = 3;
constexpr int32_t kFoundationFadeFrame = 5;
constexpr float kCameraCanvasPlaneDistance = 5.0f;
constexpr float kPanelInset = 20.0f;
constexpr float kGroupAlpha = 0.5f;
// The world canvas: 100 x 100 units of rectangle at this scale, centred here (the cube spans z 7 to 9).
constexpr float kWorldCanvasX = 1.0f, kWorldCanvasY = 0.5f, kWorldCanvasZ = 8.5f, kWorldCanvasScale = 0.02f;

// The mask's centre from the panel's centre and its size (canvas pixels, y up), its child's size around the same
// centre, and their colours.
constexpr float kMaskCentre[2] = {300.0f, 200.0f};
constexpr float kMaskSize[2] = {160.0f, 100.0f};
constexpr float kMaskedSize[2] = {280.0f, 180.0f};
constexpr float kMaskColor[4] = {0.1f, 0.7f, 0.2f, 1.0f};
constexpr float kMaskedColor[4] = {0.95f, 0.85f, 0.1f, 1.0f};

// The nested canvas's quad under the faded group (alpha 0.5): its centre from the panel's centre, its size and
// colour (local ID 3689).
constexpr float kNestedQuadCentre[2] = {-300.0f, -90.0f};
constexpr float kNestedQuadSize[2] = {120.0f, 80.0f};
constexpr float kNestedQuadColor[4] = {0.1f, 0.8f, 0.9f, 1.0f};
// The world canvas's quad over its whole rectangle, partly inside the cube (local ID 3690).
constexpr float kWorldQuadColor[4] = {0.9f, 0.1f, 0.9f, 1.0f};

// meshPathID and shaderPathID: the cube mesh and the lit shader in mainData.
bool WriteCanvasUILevel(const std::string& path, int32_t meshPathID, int32_t shaderPathID);
} // namespace samplecanvasui
