#pragma once
// The Metal device's current render state and what of it the encoder must be sent again: raster state,
// winding flips and wireframe mark the raster part dirty on change, depth and stencil states (and the stencil
// reference) the depth-stencil part; a reset forgets every pointer and marks both.
#include <cstdint>

namespace metal
{
class RenderCommandEncoder;
} // namespace metal
class MetalDepthStencilCache;
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceRasterState;
struct DeviceStencilState;

class MetalRenderState
{
public:
    MetalRenderState() { Reset(); }

    void Reset();
    void SetBlendState(const DeviceBlendState* state) { m_Blend = state; }
    void SetRasterState(const DeviceRasterState* state);
    void SetDepthState(const DeviceDepthState* state);
    void SetStencilState(const DeviceStencilState* state, int reference);
    void SetUserFrontFaceFlip(bool flip);
    void SetWireframe(bool wireframe);
    void SetNormalizeAndWinding(int mode, bool flip);
    void SetInvertProjection(bool invert);
    // A new encoder: the current state is sent again at the next draw.
    void MarkEncoderChanged() { m_RasterDirty = m_DepthStencilDirty = true; }

    // Sends what changed. False, logged, without a depth state: nothing may be drawn.
    bool ApplyToEncoder(metal::RenderCommandEncoder* encoder, MetalDepthStencilCache& depthStencil,
                        bool swapFacesWhenInverted);

    const DeviceBlendState* GetBlendState() const { return m_Blend; }
    const DeviceRasterState* GetRasterState() const { return m_Raster; }
    const DeviceDepthState* GetDepthState() const { return m_Depth; }
    const DeviceStencilState* GetStencilState() const { return m_Stencil; }
    int GetStencilReference() const { return m_StencilReference; }
    int GetNormalizationMode() const { return m_NormalizationMode; }
    bool IsWireframe() const { return m_Wireframe; }
    bool IsRasterDirty() const { return m_RasterDirty; }
    bool IsDepthStencilDirty() const { return m_DepthStencilDirty; }

private:
    const DeviceBlendState* m_Blend = nullptr;
    const DeviceRasterState* m_Raster = nullptr;
    const DeviceDepthState* m_Depth = nullptr;
    const DeviceStencilState* m_Stencil = nullptr;
    int m_StencilReference = -1;
    int m_NormalizationMode = -1;
    bool m_UserFrontFaceFlip = false;
    bool m_OddNegativeScaleFlip = false;
    bool m_Wireframe = false;
    bool m_InvertProjection = false;
    bool m_RasterDirty = true;
    bool m_DepthStencilDirty = true;
};
