#pragma once
// The OpenGL ES 2.0 device's own capability flags (the fields the shared record does not carry), filled
// once at device creation and read by the device at every use, so tests can change them afterwards.
#include <cstdint>

struct DeviceCapabilities;

struct CapsGLES20
{
    bool hasBlendMinMax = false, hasSeparateAlphaBlend = true, hasBlendSubtract = true;
    bool hasRenderTextureMipmaps = true, hasTextureRG = false, hasTwoSidedStencil = false;
    bool hasDepthStencilTexture = false, hasDepthTextures = false, hasPackedDepthTexture = false;
    bool hasDepth24 = false, hasShadowSamplers = false, hasVertexHalfFloat = false, hasSrgbTextures = false;
    bool hasNonlinearDepth = false, hasMapBuffer = false, hasMapBufferRange = false;
    bool hasDrawBuffers = false;
    int maxDrawBuffers = 1;
    bool msaaColorMaskWorkaround = false, skipTrivialAlphaTest = false, hasDiscardFramebuffer = false;
    bool hasHalfFloatLinear = false, useClientArraysForDynamic = false, useClientIndexArrays = false;
    bool finishBeforeTextureUpload = false, zeroMaskByBlending = false;
    // Streamed geometry goes through one orphaned and mapped buffer instead of a ring of buffers.
    bool streamBuffersMapped = false;
    // Render-target behaviour: targets are bound lazily, and surfaces are cleared when first used.
    bool applyTargetsImmediately = false, clearTargetsOnFirstUse = true;
};

CapsGLES20& GetCapsGLES20();

// The combined texture image units a driver reports, kept to 1..32; a query that left the value unchanged
// counts as 32.
int ClampTextureUnitsGLES20(int queried, bool answered);
// GL_MAX_DRAW_BUFFERS kept to 1..4.
int ClampDrawBuffersGLES20(int queried);
// The multisample colour-mask work-around: on for device generation 10 with a system version from "4.3" up
// to (not including) "5.0"; otherwise the previous value stays.
bool MsaaColorMaskWorkaroundGLES20(int generation, const char* systemVersion, bool previous);

// Fills the shared record and the device's flags from the current context: driver query, extension flags,
// limits and the render-texture format probe.
void InitCapsGLES20(DeviceCapabilities& caps);
