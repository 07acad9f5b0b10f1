#include "Runtime/GfxDevice/GLES/RenderStateCacheGLES.h"

#include "Platform/GL/GLFunctions.h"

namespace
{
const GLenum kAlphaTestCap = 0x0BC0; // GL_ALPHA_TEST of the driver alpha-test extension

const GLenum kCompareFunctions[9] = {GL_ALWAYS, GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                     GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
const GLenum kBlendFactors[11] = {GL_ZERO,      GL_ONE,           GL_DST_COLOR, GL_SRC_COLOR,
                                  GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_DST_ALPHA,
                                  GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA};
const GLenum kStencilOps[8] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};

GLenum BlendFactorGL(int factor) { return kBlendFactors[factor >= 0 && factor <= 10 ? factor : 1]; }
// Source, destination, source alpha and destination alpha factors, a byte each.
uint64_t PackBlendFactors(uint8_t source, uint8_t destination, uint8_t sourceAlpha, uint8_t destinationAlpha)
{
    return uint64_t(source) | uint64_t(destination) << 8 | uint64_t(sourceAlpha) << 16 |
           uint64_t(destinationAlpha) << 24;
}
GLenum StencilOpGL(int op) { return kStencilOps[op >= 0 && op <= 7 ? op : 0]; }
GLenum BlendEquationGL(int op)
{
    switch (op)
    {
    case 1: return GL_FUNC_SUBTRACT;
    case 2: return GL_FUNC_REVERSE_SUBTRACT;
    case 3: return GL_MIN_EXT;
    case 4: return GL_MAX_EXT;
    default: return GL_FUNC_ADD;
    }
}
} // namespace

uint32_t CompareFunctionGLES(int function) { return kCompareFunctions[function >= 0 && function <= 8 ? function : 0]; }

void RenderStateCacheGLES::ApplyPipeline(const DevicePipelineState& state, float alphaRef, int stencilRef,
                                         bool applyStencil, const BoundTargetGLES& target, uint8_t& alphaTestFunc)
{
    if (HoldsPipeline(&state, alphaRef, stencilRef, applyStencil))
        return;
    // The blend and depth parts as ApplyBlend and ApplyDepth send them, with one look-up of the GL table.
    const GLFunctions& gl = GetGL();
    if (PipelineSendsBlend(state, alphaRef))
    {
        m_BlendDirty = false;
        m_Blend = state.blend;
        if (state.blend != nullptr)
            ApplyBlendValues(gl, state.blend->source, alphaRef, target, alphaTestFunc);
    }
    if (state.depth != m_Depth && state.depth != nullptr)
    {
        m_Depth = state.depth;
        m_DepthFromClear = false;
        ApplyDepthValues(gl, state.depth->source);
    }
    if (state.raster != m_Raster)
        ApplyRaster(state.raster);
    if (applyStencil && (state.stencil != m_Stencil || stencilRef != m_StencilRef))
        ApplyStencil(state.stencil, stencilRef);
    m_Pipeline = &state;
    m_PipelineStencil = applyStencil;
}

void RenderStateCacheGLES::ApplyBlend(const DeviceBlendState* state, float alphaRef, const BoundTargetGLES& target,
                                      uint8_t& alphaTestFunc)
{
    if (state == m_Blend && alphaRef == m_AlphaRef && !m_BlendDirty)
        return;
    m_Pipeline = nullptr;
    m_BlendDirty = false;
    m_Blend = state;
    if (state == nullptr)
        return;
    ApplyBlendValues(GetGL(), state->source, alphaRef, target, alphaTestFunc);
}

void RenderStateCacheGLES::ApplyBlendValues(const GLFunctions& gl, const GfxBlendState& d, float alphaRef,
                                            const BoundTargetGLES& target, uint8_t& alphaTestFunc)
{
    m_BlendTarget = target;
    m_BlendTargetKnown = true;
    int mask = d.renderTargetWriteMask;
    // The four factors in one word, so that a pass switch compares them at once.
    uint64_t factors = PackBlendFactors(d.srcBlend, d.dstBlend, d.srcBlendAlpha, d.dstBlendAlpha);
    int operations[2] = {d.blendOp, d.blendOpAlpha};
    bool blending = factors != PackBlendFactors(1, 0, 1, 0);
    if (!target.takesColor)
        mask = 0;
    else if (mask == 0 && m_Options.zeroMaskByBlending)
    {
        mask = 15;
        factors = PackBlendFactors(0, 1, 0, 1);
        operations[0] = operations[1] = 0;
        blending = true;
    }
    else if (mask != 0 && mask != 15 && blending && m_Options.msaaColorMaskWorkaround && target.multisampledColor)
        mask = 15;

    if (mask != m_ColorMask)
    {
        gl.glColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
        m_ColorMask = mask;
    }
    if (!blending)
    {
        if (m_BlendEnabled != 0)
        {
            gl.glDisable(GL_BLEND);
            m_BlendEnabled = 0;
        }
    }
    else
    {
        if (factors != m_BlendFactors)
        {
            gl.glBlendFuncSeparate(BlendFactorGL(int(factors & 0xFF)), BlendFactorGL(int(factors >> 8 & 0xFF)),
                                   BlendFactorGL(int(factors >> 16 & 0xFF)), BlendFactorGL(int(factors >> 24 & 0xFF)));
            m_BlendFactors = factors;
        }
        const int equations[2] = {int(BlendEquationGL(operations[0])), int(BlendEquationGL(operations[1]))};
        if (equations[0] != m_BlendEquations[0] || equations[1] != m_BlendEquations[1])
        {
            const bool minMax = equations[0] == GL_MIN_EXT || equations[0] == GL_MAX_EXT ||
                                equations[1] == GL_MIN_EXT || equations[1] == GL_MAX_EXT;
            if (!minMax || m_Options.hasBlendMinMax)
            {
                gl.glBlendEquationSeparate(GLenum(equations[0]), GLenum(equations[1]));
                m_BlendEquations[0] = equations[0];
                m_BlendEquations[1] = equations[1];
            }
        }
        if (m_BlendEnabled != 1)
        {
            gl.glEnable(GL_BLEND);
            m_BlendEnabled = 1;
        }
    }

    int function = d.alphaTest;
    if (function == 5 && alphaRef <= 0.01f && m_Options.skipTrivialAlphaTest)
        function = 0;
    if (m_Options.alphaFunc != nullptr && (function != alphaTestFunc || alphaRef != m_GLAlphaRef))
    {
        if (function == 0)
            gl.glDisable(kAlphaTestCap);
        else
        {
            m_Options.alphaFunc(CompareFunctionGLES(function), alphaRef);
            gl.glEnable(kAlphaTestCap);
        }
    }
    alphaTestFunc = uint8_t(function);
    m_AlphaRef = m_GLAlphaRef = alphaRef;
}

namespace
{
GfxDepthState ClearDepthValues()
{
    GfxDepthState write;
    write.depthWrite = 1;
    write.depthFunc = 0;
    return write;
}
} // namespace

void RenderStateCacheGLES::ApplyDepthValues(const GLFunctions& gl, const GfxDepthState& d)
{
    // A test that always passes and writes nothing is the same as no test; off, the rasteriser reads no depth.
    constexpr uint8_t kAlways = 8;
    const int test = d.depthFunc != 0 && !(d.depthFunc == kAlways && d.depthWrite == 0) ? 1 : 0;
    if (test == 0)
    {
        if (m_DepthTest != 0)
            gl.glDisable(GL_DEPTH_TEST);
    }
    else
    {
        if (m_DepthTest != 1)
            gl.glEnable(GL_DEPTH_TEST);
        if (d.depthFunc != m_DepthFunc)
        {
            gl.glDepthFunc(CompareFunctionGLES(d.depthFunc));
            m_DepthFunc = d.depthFunc;
        }
    }
    m_DepthTest = test;
    if (d.depthWrite != m_DepthWrite)
    {
        gl.glDepthMask(d.depthWrite != 0 ? GL_TRUE : GL_FALSE);
        m_DepthWrite = d.depthWrite;
    }
}

void RenderStateCacheGLES::ApplyDepth(const DeviceDepthState* state)
{
    if (state == m_Depth || state == nullptr)
        return;
    m_Pipeline = nullptr;
    m_Depth = state;
    m_DepthFromClear = false;
    ApplyDepthValues(GetGL(), state->source);
}

void RenderStateCacheGLES::ApplyRaster(const DeviceRasterState* state)
{
    m_Pipeline = nullptr;
    m_Raster = state;
    if (state == nullptr)
        return;
    const GLFunctions& gl = GetGL();
    const GfxRasterState& d = state->source;
    if (d.cullMode != m_CullMode)
    {
        switch (d.cullMode)
        {
        case 0: gl.glDisable(GL_CULL_FACE); break;
        case 1:
            gl.glCullFace(GL_FRONT);
            gl.glEnable(GL_CULL_FACE);
            break;
        case 2:
            gl.glCullFace(GL_BACK);
            gl.glEnable(GL_CULL_FACE);
            break;
        default: break;
        }
        m_CullMode = d.cullMode;
    }
    const float factor = d.slopeDepthBias, units = float(d.depthBias);
    if (factor != m_OffsetFactor || units != m_OffsetUnits)
    {
        gl.glPolygonOffset(factor, units);
        if (factor != 0 || units != 0)
            gl.glEnable(GL_POLYGON_OFFSET_FILL);
        else
            gl.glDisable(GL_POLYGON_OFFSET_FILL);
        m_OffsetFactor = factor;
        m_OffsetUnits = units;
    }
}

void RenderStateCacheGLES::ApplyStencil(const DeviceStencilState* state, int stencilRef)
{
    if (state == m_Stencil && stencilRef == m_StencilRef)
        return;
    m_Pipeline = nullptr;
    m_Stencil = state;
    if (state == nullptr)
        return;
    m_StencilRef = stencilRef;
    if (state == m_GLStencil && stencilRef == m_GLStencilRef)
        return;
    const GLFunctions& gl = GetGL();
    const GfxStencilState& d = state->source;
    if (d.enabled)
        gl.glEnable(GL_STENCIL_TEST);
    else
        gl.glDisable(GL_STENCIL_TEST);
    const GLenum function = CompareFunctionGLES(d.funcFront);
    const GLenum fail = StencilOpGL(d.failFront), depthFail = StencilOpGL(d.zFailFront), pass = StencilOpGL(d.passFront);
    if (m_Options.hasTwoSidedStencil)
    {
        gl.glStencilFuncSeparate(GL_FRONT, function, stencilRef, d.readMask);
        gl.glStencilOpSeparate(GL_FRONT, fail, depthFail, pass);
        gl.glStencilFuncSeparate(GL_BACK, CompareFunctionGLES(d.funcBack), stencilRef, d.readMask);
        gl.glStencilOpSeparate(GL_BACK, StencilOpGL(d.failBack), StencilOpGL(d.zFailBack), StencilOpGL(d.passBack));
    }
    else
    {
        // Without separate faces both faces take the front settings.
        gl.glStencilFunc(function, stencilRef, d.readMask);
        gl.glStencilOp(fail, depthFail, pass);
    }
    gl.glStencilMask(d.writeMask);
    m_GLStencil = state;
    m_GLStencilRef = stencilRef;
}

void RenderStateCacheGLES::PrepareColorClear()
{
    if (m_ColorMask == 15)
        return;
    GetGL().glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_ColorMask = 15;
    ForgetBlend();
}

void RenderStateCacheGLES::PrepareDepthClear()
{
    // Depth writes on, the test off: the requested depth state applies again at the next pass.
    ApplyDepthValues(GetGL(), ClearDepthValues());
    m_Depth = nullptr;
    m_DepthFromClear = true;
    m_Pipeline = nullptr;
}

void RenderStateCacheGLES::PrepareStencilClear()
{
    const GLFunctions& gl = GetGL();
    gl.glDisable(GL_STENCIL_TEST);
    gl.glStencilMask(0xFF);
    m_Stencil = m_GLStencil = nullptr;
    m_StencilRef = m_GLStencilRef = -1;
    m_Pipeline = nullptr;
}

void RenderStateCacheGLES::ForgetGLValues()
{
    m_Pipeline = nullptr;
    m_BlendTargetKnown = false;
    m_BlendEnabled = -1;
    m_BlendFactors = kUnknownBlendFactors;
    m_BlendEquations[0] = m_BlendEquations[1] = -1;
    m_ColorMask = -1;
    m_GLAlphaRef = -1;
    m_DepthTest = m_DepthFunc = m_DepthWrite = -1;
    m_CullMode = -1;
    m_OffsetFactor = m_OffsetUnits = -1000;
    m_GLStencil = nullptr;
    m_GLStencilRef = -1;
}

void RenderStateCacheGLES::Reissue(const BoundTargetGLES& target, uint8_t& alphaTestFunc)
{
    const DeviceBlendState* blend = m_Blend;
    const DeviceDepthState* depth = m_Depth;
    const DeviceStencilState* stencil = m_Stencil;
    const DeviceRasterState* raster = m_Raster;
    const float alphaRef = m_AlphaRef;
    const int stencilRef = m_StencilRef;
    m_Blend = nullptr;
    m_Depth = nullptr;
    m_Stencil = nullptr;
    m_Raster = nullptr;
    m_StencilRef = -1;
    m_AlphaRef = -1;
    ApplyBlend(blend, alphaRef, target, alphaTestFunc);
    if (depth != nullptr)
        ApplyDepth(depth);
    else if (m_DepthFromClear)
        ApplyDepthValues(GetGL(), ClearDepthValues());
    ApplyStencil(stencil, stencilRef);
    ApplyRaster(raster);
}

void RenderStateCacheGLES::Reset()
{
    const RenderStateOptionsGLES options = m_Options;
    *this = RenderStateCacheGLES();
    m_Options = options;
}
