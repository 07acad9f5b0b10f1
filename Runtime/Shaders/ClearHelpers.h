#pragma once
// Clearing the current render target: through the device when the whole target is to be cleared (or the
// device honours the viewport), else by drawing the clear shader's quad over the viewport.
#include <cstdint>

class GfxDevice;
class Shader;

namespace GraphicsHelper
{
// clearFlags bit 0 colour, bit 1 depth, bit 2 stencil.
void Clear(GfxDevice& device, uint32_t clearFlags, const float color[4], float depth, int stencil);
// Draws a quad on the far plane with pass clearFlags & 7 of the built-in clear shader; nothing when the
// shader is missing or its active subshader has other than 8 passes.
void ClearWithQuad(GfxDevice& device, uint32_t clearFlags, const float color[4]);
// The same with a given clear shader.
void ClearWithQuad(GfxDevice& device, uint32_t clearFlags, const float color[4], Shader* clearShader);
} // namespace GraphicsHelper
