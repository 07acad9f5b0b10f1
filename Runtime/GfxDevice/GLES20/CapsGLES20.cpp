#include "Runtime/GfxDevice/GLES20/CapsGLES20.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Platform/Host/DeviceProfile.h"
#include "Platform/Host/PlatformQueries.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"

namespace
{
bool Ext(const char* name) { return HasGLExtension(name); }

struct ProbeFormat
{
    int index;
    GLenum format, type;
};

// Makes an 8 x 8 texture of each format the colour attachment of a probe framebuffer with a 16-bit depth
// render buffer; a complete framebuffer means the format can be rendered to.
void ProbeRenderTextureFormats(DeviceCapabilities& caps, const CapsGLES20& gles2, GLenum halfFloat)
{
    const GLFunctions& gl = GetGL();
    std::vector<ProbeFormat> formats = {{4, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
                                        {5, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
                                        {6, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1}};
    if (Ext("GL_OES_texture_float") && Ext("GL_EXT_color_buffer_float"))
    {
        formats.push_back({11, GL_RGBA, GL_FLOAT});
        if (gles2.hasTextureRG)
        {
            formats.push_back({14, GL_RED_EXT, GL_FLOAT});
            formats.push_back({12, GL_RG_EXT, GL_FLOAT});
        }
    }
    if (Ext("GL_OES_texture_half_float") && Ext("GL_EXT_color_buffer_half_float"))
    {
        formats.push_back({2, GL_RGBA, halfFloat});
        if (gles2.hasTextureRG)
        {
            formats.push_back({15, GL_RED_EXT, halfFloat});
            formats.push_back({13, GL_RG_EXT, halfFloat});
        }
    }
    GLint savedFramebuffer = 0, savedRenderbuffer = 0;
    gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFramebuffer);
    gl.glGetIntegerv(GL_RENDERBUFFER_BINDING, &savedRenderbuffer);
    GLuint framebuffer = 0, depth = 0, texture = 0;
    gl.glGenFramebuffers(1, &framebuffer);
    gl.glGenRenderbuffers(1, &depth);
    gl.glGenTextures(1, &texture);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, depth);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);
    for (const ProbeFormat& format : formats)
    {
        gl.glBindTexture(GL_TEXTURE_2D, texture);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GLint(format.format), 8, 8, 0, format.format, format.type, nullptr);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        caps.supportsRenderTextureFormat[format.index] =
            gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, GLuint(savedFramebuffer));
    gl.glBindRenderbuffer(GL_RENDERBUFFER, GLuint(savedRenderbuffer));
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    gl.glDeleteFramebuffers(1, &framebuffer);
    gl.glDeleteRenderbuffers(1, &depth);
    gl.glDeleteTextures(1, &texture);
}
} // namespace

CapsGLES20& GetCapsGLES20()
{
    static CapsGLES20 caps;
    return caps;
}

int ClampTextureUnitsGLES20(int queried, bool answered) { return ClampTextureUnitsGLES(queried, answered); }

int ClampDrawBuffersGLES20(int queried) { return std::clamp(queried, 1, 4); }

bool MsaaColorMaskWorkaroundGLES20(int generation, const char* systemVersion, bool previous)
{
    if (generation == 10 && systemVersion != nullptr && CompareVersionTexts(systemVersion, "4.3") >= 0 &&
        CompareVersionTexts(systemVersion, "5.0") < 0)
        return true;
    return previous;
}

void InitCapsGLES20(DeviceCapabilities& caps)
{
    InitCapsGLES20Shared(caps);
    const GLFunctions& gl = GetGL();
    const DeviceCapsGLES& gles = GetDeviceCapsGLESStorage();
    const EntryPointsGLES& entries = GetEntryPointsGLES20();
    CapsGLES20& gles2 = GetCapsGLES20();
    gles2 = CapsGLES20();

    caps.shaderCaps = 30;
    caps.maxLights = 4;
    QueryTextureLimitsGLES(caps);
    caps.hasMipLevelBias = Ext("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = Ext("GL_APPLE_texture_max_level");
    gles2.hasSeparateAlphaBlend = gles2.hasBlendSubtract = true;
    gles2.hasBlendMinMax = Ext("GL_EXT_blend_minmax");
    gles2.hasRenderTextureMipmaps = true;
    int npot = Ext("GL_OES_texture_npot") || Ext("GL_ARB_texture_non_power_of_two") ? 2 : 1;
    caps.npotTextures = caps.npotRenderTextures = npot;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;

    caps.supportsTextureFormat[14] = Ext("GL_APPLE_texture_format_BGRA8888") ||
                                     Ext("GL_EXT_texture_format_BGRA8888") || Ext("GL_IMG_texture_format_BGRA8888");
    for (int format : {2, 5, 8, 9})
        caps.supportsTextureFormat[format] = false;
    bool s3tc = Ext("GL_EXT_texture_compression_s3tc");
    caps.supportsTextureFormat[10] = s3tc || Ext("GL_EXT_texture_compression_dxt1");
    caps.supportsTextureFormat[11] =
        s3tc || Ext("GL_CHROMIUM_texture_compression_dxt3") || Ext("GL_ANGLE_texture_compression_dxt3");
    caps.supportsTextureFormat[12] =
        s3tc || Ext("GL_CHROMIUM_texture_compression_dxt5") || Ext("GL_ANGLE_texture_compression_dxt5");
    bool pvrtc = Ext("GL_IMG_texture_compression_pvrtc");
    for (int format = 30; format <= 33; ++format)
        caps.supportsTextureFormat[format] = pvrtc;
    caps.supportsTextureFormat[34] = Ext("GL_OES_compressed_ETC1_RGB8_texture");
    bool atc = Ext("GL_AMD_compressed_ATC_texture") || Ext("GL_ATI_texture_compression_atitc");
    caps.supportsTextureFormat[35] = caps.supportsTextureFormat[36] = atc;

    gles2.hasTextureRG = Ext("GL_EXT_texture_rg");
    caps.hasPackedDepthStencil = Ext("GL_OES_packed_depth_stencil");
    gles2.hasTwoSidedStencil = caps.hasPackedDepthStencil;
    gles2.hasDepthStencilTexture =
        caps.hasPackedDepthStencil && !(gles.isAdreno && !Ext("GL_OES_depth_texture_cube_map"));
    caps.hasStencilInDepthTexture = gles2.hasDepthStencilTexture;
    gles2.hasDepthTextures = Ext("GL_OES_depth_texture") || Ext("GL_GOOGLE_depth_texture");
    gles2.hasPackedDepthTexture = gles2.hasDepthStencilTexture && gles2.hasDepthTextures;
    gles2.hasDepth24 = Ext("GL_OES_depth24");
    gles2.hasShadowSamplers = Ext("GL_EXT_shadow_samplers");
    gles2.hasVertexHalfFloat = Ext("GL_OES_vertex_half_float");
    gles2.hasSrgbTextures = false;
    gles2.hasNonlinearDepth = Ext("GL_NV_depth_nonlinear");
    gles2.hasMapBuffer = Ext("GL_OES_mapbuffer") && entries.slots[kEPMapBuffer] != nullptr;
    gles2.hasMapBufferRange = Ext("GL_EXT_map_buffer_range") && entries.slots[kEPMapBufferRange] != nullptr &&
                              entries.slots[kEPUnmapBuffer] != nullptr;
    if (Ext("GL_NV_draw_buffers") && Ext("GL_NV_fbo_color_attachments") && entries.slots[kEPDrawBuffers] != nullptr)
    {
        gles2.hasDrawBuffers = true;
        GLint buffers = 1;
        gl.glGetIntegerv(GL_MAX_DRAW_BUFFERS, &buffers);
        gles2.maxDrawBuffers = ClampDrawBuffersGLES20(buffers);
        caps.maxMRTs = gles2.maxDrawBuffers;
    }
    const host::DeviceProfile& profile = host::GetDeviceProfile();
    gles2.msaaColorMaskWorkaround = MsaaColorMaskWorkaroundGLES20(profile.generation, profile.systemVersion.c_str(),
                                                                  gles2.msaaColorMaskWorkaround);
    gles2.skipTrivialAlphaTest = gles.isPowerVR || gles.isAdreno;
    gles2.hasDiscardFramebuffer =
        Ext("GL_EXT_discard_framebuffer") && entries.slots[kEPDiscardFramebuffer] != nullptr;
    gles2.hasHalfFloatLinear = Ext("GL_OES_texture_half_float_linear");
    if (gles.isPowerVR || gles.isAdreno)
        gles2.useClientArraysForDynamic = gles2.useClientIndexArrays = true;
    else
    {
        gles2.useClientArraysForDynamic = gles.isMali;
        gles2.useClientIndexArrays = true;
    }
    gles2.finishBeforeTextureUpload = gles.isAdreno && caps.versionString.find("OpenGL ES 2") != std::string::npos;
    gles2.zeroMaskByBlending = false;

    ProbeRenderTextureFormats(caps, gles2, gles.halfFloatType != 0 ? gles.halfFloatType : GL_HALF_FLOAT_OES);
    caps.supportsRenderTextureFormat[0] = true;
    caps.supportsRenderTextureFormat[8] = caps.supportsRenderTextureFormat[10] = false;
    caps.supportsRenderTextureFormat[1] = gles2.hasDepthTextures;
    caps.supportsRenderTextureFormat[3] = gles2.hasShadowSamplers;
    caps.hasNativeShadowMaps = gles2.hasShadowSamplers;
    caps.noSoftShadows = true;
    // Format 16 (one 8-bit channel) sits past the shared record's table: hasTextureRG answers for it.
}
