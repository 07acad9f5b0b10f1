#pragma once
// Light culling for one view: which listed lights touch the view, in what order, with what screen rectangle and
// fade; then, per renderer, which of them touch it. Two helpers restrict the scissor to a light's rectangle.
#include <cstdint>

#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/ShadowCullData.h"
#include "Runtime/Rendering/VisibleLights.h"

class GfxDevice;

void CullLights(const CullingInput& input, const ShadowCullData& shadow, VisibleLightList& out);

// Appends the index of every visible light that touches the renderer, in entry order.
void CullLightsForRenderer(const VisibleLightList& lights, const AABB& worldBounds, const AABB& localBounds,
                           const VisibleRenderer& renderer, int rendererKind, uint32_t layerBit, bool lightmapped,
                           bool dualLightmaps, float invScale, DynamicArray<int32_t>& indices);

// The light's rectangle within the camera's pixel rectangle (with its origin unless withoutOrigin) as the
// device's scissor.
void SetLightScissorRect(const Rectf& lightRect, const Rectf& cameraPixelRect, bool withoutOrigin, GfxDevice& device);
void SetLightScissorEnabled(bool enabled, const int rect[4], GfxDevice& device);
