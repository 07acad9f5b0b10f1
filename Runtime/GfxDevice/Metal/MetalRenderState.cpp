#include "Runtime/GfxDevice/Metal/MetalRenderState.h"

#include <algorithm>
#include <memory>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalDepthStencilCache.h"
#include "Runtime/GfxDevice/Metal/MetalStateConversion.h"
#include "Runtime/GfxDevice/PipelineState.h"
#include "Runtime/Utilities/Log.h"

void MetalRenderState::Reset()
{
    m_Blend = nullptr;
    m_Raster = nullptr;
    m_Depth = nullptr;
    m_Stencil = nullptr;
    m_StencilReference = -1;
    m_RasterDirty = m_DepthStencilDirty = true;
}

void MetalRenderState::SetRasterState(const DeviceRasterState* state)
{
    m_RasterDirty = m_RasterDirty || state != m_Raster;
    m_Raster = state;
}

void MetalRenderState::SetDepthState(const DeviceDepthState* state)
{
    m_DepthStencilDirty = m_DepthStencilDirty || state != m_Depth;
    m_Depth = state;
}

void MetalRenderState::SetStencilState(const DeviceStencilState* state, int reference)
{
    m_DepthStencilDirty = m_DepthStencilDirty || state != m_Stencil || reference != m_StencilReference;
    m_Stencil = state;
    m_StencilReference = reference;
}

void MetalRenderState::SetUserFrontFaceFlip(bool flip)
{
    m_RasterDirty = m_RasterDirty || flip != m_UserFrontFaceFlip;
    m_UserFrontFaceFlip = flip;
}

void MetalRenderState::SetWireframe(bool wireframe)
{
    m_RasterDirty = m_RasterDirty || wireframe != m_Wireframe;
    m_Wireframe = wireframe;
}

void MetalRenderState::SetNormalizeAndWinding(int mode, bool flip)
{
    m_NormalizationMode = mode;
    m_RasterDirty = m_RasterDirty || flip != m_OddNegativeScaleFlip;
    m_OddNegativeScaleFlip = flip;
}

void MetalRenderState::SetInvertProjection(bool invert)
{
    if (invert == m_InvertProjection)
        return;
    m_InvertProjection = invert;
    m_RasterDirty = m_DepthStencilDirty = true;
}

bool MetalRenderState::ApplyToEncoder(metal::RenderCommandEncoder* encoder, MetalDepthStencilCache& depthStencil,
                                      bool swapFacesWhenInverted)
{
    if (m_Depth == nullptr)
    {
        ErrorString("Metal: a draw without a depth state is dropped");
        return false;
    }
    if (m_DepthStencilDirty)
    {
        m_DepthStencilDirty = false;
        MetalDepthStencilKey key;
        key.depth = m_Depth;
        key.stencil = m_Stencil;
        key.invertProjection = m_InvertProjection ? 1 : 0;
        const std::shared_ptr<metal::DepthStencilState> state = depthStencil.Get(key, swapFacesWhenInverted);
        if (encoder != nullptr)
        {
            encoder->SetDepthStencilState(state);
            // A reset reference (-1) sends 0: the layer takes unsigned references.
            encoder->SetStencilReferenceValue(uint32_t(std::max(m_StencilReference, 0)));
        }
    }
    if (m_RasterDirty && m_Raster != nullptr)
    {
        m_RasterDirty = false;
        const GfxRasterState& raster = m_Raster->source;
        if (encoder != nullptr)
        {
            encoder->SetCullMode(MetalCullModeOf(raster.cullMode));
            encoder->SetFrontFacingWinding(
                MetalFrontFacingWinding(raster.cullMode, m_OddNegativeScaleFlip, m_UserFrontFaceFlip, m_InvertProjection));
            encoder->SetDepthBias(float(raster.depthBias), raster.slopeDepthBias, 0.0f);
            encoder->SetTriangleFillMode(m_Wireframe ? 1u : 0u);
        }
    }
    return true;
}
