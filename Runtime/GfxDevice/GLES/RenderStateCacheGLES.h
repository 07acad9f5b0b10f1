#pragma once
// The render states of one OpenGL ES context: the state objects the engine asked for and the GL values the
// context holds (blend, colour mask, driver alpha test, depth, stencil, cull, polygon offset), so that a
// state applies only the calls whose values GL does not hold. Each context keeps its own (it lives in the
// context's device state record); nothing of it is process-wide. Both OpenGL ES devices apply through it.
#include <cstdint>

#include "Runtime/GfxDevice/PipelineState.h"

struct GLFunctions;

// What the driver and the caps decide about applying states; fixed per device.
struct RenderStateOptionsGLES
{
    bool zeroMaskByBlending = false;      // a zero colour mask is applied as blending (0, 1)
    bool msaaColorMaskWorkaround = false; // partial masks with blending become full on multisampled targets
    bool hasBlendMinMax = true;
    bool hasTwoSidedStencil = true;
    bool skipTrivialAlphaTest = false;    // alpha test Greater with a reference at most 0.01 is off
    // The driver's alpha test (null: none; the programs test alpha themselves).
    void (*alphaFunc)(uint32_t function, float reference) = nullptr;
};

// What the bound target asks of the blend state.
struct BoundTargetGLES
{
    bool takesColor = true;
    bool multisampledColor = false;
};

// The GL compare function of an engine compare function (0 disabled and 8 both map to GL_ALWAYS).
uint32_t CompareFunctionGLES(int function);

class RenderStateCacheGLES
{
public:
    void SetOptions(const RenderStateOptionsGLES& options) { m_Options = options; }
    const RenderStateOptionsGLES& GetOptions() const { return m_Options; }

    // The whole pipeline state: only the parts whose handles differ from what GL holds reach GL, and the same
    // state with the same references again sends nothing at all.
    // True when applying the pipeline state with these references would send nothing.
    bool HoldsPipeline(const DevicePipelineState* state, float alphaRef, int stencilRef, bool applyStencil) const
    {
        return state == m_Pipeline && alphaRef == m_AlphaRef &&
               (!applyStencil || (m_PipelineStencil && stencilRef == m_StencilRef));
    }
    // True when applying the pipeline state would send its blend part (which alone reads the bound target).
    bool PipelineSendsBlend(const DevicePipelineState& state, float alphaRef) const
    {
        return state.blend != m_Blend || alphaRef != m_AlphaRef || m_BlendDirty;
    }
    // alphaTestFunc is the context's fixed-function alpha test, which blend states set.
    void ApplyPipeline(const DevicePipelineState& state, float alphaRef, int stencilRef, bool applyStencil,
                       const BoundTargetGLES& target, uint8_t& alphaTestFunc);
    // One part each; a null state keeps the GL values and forgets the request.
    void ApplyBlend(const DeviceBlendState* state, float alphaRef, const BoundTargetGLES& target,
                    uint8_t& alphaTestFunc);
    void ApplyDepth(const DeviceDepthState* state);
    void ApplyRaster(const DeviceRasterState* state);
    void ApplyStencil(const DeviceStencilState* state, int stencilRef);

    // Clears write through GL's own state: these set what a clear needs and record it.
    void PrepareColorClear();
    void PrepareDepthClear();
    void PrepareStencilClear();

    // The bound target changed: the next blend apply (or draw) applies the requested blend state in full.
    void ForgetBlend()
    {
        m_BlendDirty = true;
        m_Pipeline = nullptr;
        m_BlendTargetKnown = false;
    }
    // The target the blend GL holds was sent for: while no ForgetBlend came since, the bound target is still it,
    // so a pipeline change need not ask the device again. False when not known.
    bool GetBlendTarget(BoundTargetGLES& target) const
    {
        target = m_BlendTarget;
        return m_BlendTargetKnown;
    }
    bool IsBlendDirty() const { return m_BlendDirty; }
    // GL may hold anything: every GL value becomes unknown; the requested states stay.
    void ForgetGLValues();
    // Issues the requested states again from unknown (after ForgetGLValues).
    void Reissue(const BoundTargetGLES& target, uint8_t& alphaTestFunc);
    // Back to a new context: nothing requested, nothing known.
    void Reset();

    const DeviceBlendState* GetBlend() const { return m_Blend; }
    const DeviceDepthState* GetDepth() const { return m_Depth; }
    const DeviceStencilState* GetStencil() const { return m_Stencil; }
    const DeviceRasterState* GetRaster() const { return m_Raster; }
    float GetAlphaRef() const { return m_AlphaRef; }
    int GetStencilRef() const { return m_StencilRef; }
    const DevicePipelineState* GetPipeline() const { return m_Pipeline; }

private:
    void ApplyBlendValues(const GLFunctions& gl, const GfxBlendState& d, float alphaRef,
                          const BoundTargetGLES& target, uint8_t& alphaTestFunc);
    void ApplyDepthValues(const GLFunctions& gl, const GfxDepthState& d);

    RenderStateOptionsGLES m_Options;
    // Requested by the engine.
    const DevicePipelineState* m_Pipeline = nullptr; // set only while every part below is its part
    const DeviceBlendState* m_Blend = nullptr;
    const DeviceDepthState* m_Depth = nullptr;
    const DeviceStencilState* m_Stencil = nullptr;
    const DeviceRasterState* m_Raster = nullptr;
    float m_AlphaRef = -1;
    int m_StencilRef = -1;
    // A depth clear left depth writes on and the test off, and no depth state was asked for since.
    bool m_DepthFromClear = false;
    bool m_PipelineStencil = false;
    // The blend state GL holds may differ from m_Blend (a clear or a target change touched it).
    bool m_BlendDirty = false;
    bool m_BlendTargetKnown = false;
    BoundTargetGLES m_BlendTarget;
    // Held by GL (-1: unknown).
    int m_BlendEnabled = -1;
    // The four factors packed a byte each (above any packed value: unknown).
    static constexpr uint64_t kUnknownBlendFactors = ~uint64_t(0);
    uint64_t m_BlendFactors = kUnknownBlendFactors;
    int m_BlendEquations[2] = {-1, -1};
    int m_ColorMask = -1;
    float m_GLAlphaRef = -1;
    int m_DepthTest = -1, m_DepthFunc = -1, m_DepthWrite = -1;
    int m_CullMode = -1;
    float m_OffsetFactor = -1000, m_OffsetUnits = -1000;
    // The stencil state and reference GL holds (null: unknown).
    const DeviceStencilState* m_GLStencil = nullptr;
    int m_GLStencilRef = -1;
};
