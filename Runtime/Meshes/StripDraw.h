#pragma once
// The draw lines and trails share: their camera-facing strip through a chunk of the device's streaming buffer.
#include <cstddef>
#include <cstdint>

#include "Runtime/Meshes/CameraFacingStrip.h"

class RendererPropertyBlock;
struct VertexChannelBinding;

// Position, colour and first texture coordinate: the channels of a strip vertex.
constexpr uint32_t kStripChannelMask = 13;

// Builds the strip of the points (parameters hold the camera's world-to-camera matrix) into a chunk and draws it
// through the camera-to-world matrix with the renderer's properties. False, with nothing drawn, when no chunk
// holds it.
bool DrawCameraFacingStrip(LineParameters& parameters, const Vector3f* points, size_t count,
                           const Matrix4x4f& cameraToWorld, const RendererPropertyBlock* properties,
                           const VertexChannelBinding& channels);
