#pragma once
// Per-object device state the render loops, mesh renderers, projectors and batching set before each draw.
#include <cstdint>

struct Matrix4x4f;

// Loads the world matrix with its transform type (bits 0-1 scale kind, bit 2 odd negative scale) into the device.
void ApplyObjectMatrix(const Matrix4x4f& matrix, int32_t transformType);
