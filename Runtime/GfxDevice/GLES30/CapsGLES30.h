#pragma once
// What the OpenGL ES 3.0 device detects beyond the shared capability record: the flags its own state,
// surface and upload code read.
#include <string>

struct DeviceCapabilities;

struct CapsGLES30
{
    int maxDrawBuffers = 0;
    bool hasSeparateAlphaBlend = true, hasBlendSubtract = true, hasBlendMinMax = true;
    bool hasRenderTextureMipmaps = false;
    bool hasSrgbTextures = false;
    bool hasDepthStencilTexture = true, hasDepthTextures = true, hasPackedDepthTexture = true;
    bool hasShadowSamplers = true, hasTwoSidedStencil = true, hasVertexHalfFloat = true;
    // The renderer string names a desktop emulator of a mobile GPU.
    bool isDesktopEmulator = false;
};

CapsGLES30& GetCapsGLES30();
// Whether a renderer string names the desktop emulator of a mobile GPU.
bool IsDesktopEmulatorRenderer(const std::string& renderer);
// GL_MAX_COLOR_ATTACHMENTS: at most 4, 0 when the query left it unset.
int ClampDrawBuffersGLES30(int queried, bool answered);
// Fills the shared record and the OpenGL ES 3.0 one from the current context.
void InitCapsGLES30(DeviceCapabilities& caps);
