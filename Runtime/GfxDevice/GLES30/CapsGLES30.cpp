#include "Runtime/GfxDevice/GLES30/CapsGLES30.h"

#include <algorithm>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"

namespace
{
bool Ext30(const char* name) { return HasGLExtension(name); }
}

CapsGLES30& GetCapsGLES30()
{
    static CapsGLES30 caps;
    return caps;
}

int ClampDrawBuffersGLES30(int queried, bool answered) { return answered ? std::clamp(queried, 0, 4) : 0; }

bool IsDesktopEmulatorRenderer(const std::string& renderer)
{
    return renderer.find("Mali OpenGL ES Emulator") != std::string::npos;
}

void InitCapsGLES30(DeviceCapabilities& caps)
{
    InitCapsGLES30Shared(caps);
    const GLFunctions& gl = GetGL();
    const DeviceCapsGLES& gles = GetDeviceCapsGLESStorage();
    CapsGLES30& gles3 = GetCapsGLES30();
    gles3 = CapsGLES30();

    caps.shaderCaps = 30;
    caps.maxLights = 4;
    QueryTextureLimitsGLES(caps);
    const GLint kUnanswered = -12345;
    GLint attachments = kUnanswered;
    gl.glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &attachments);
    gles3.maxDrawBuffers = ClampDrawBuffersGLES30(attachments, attachments != kUnanswered);
    caps.maxMRTs = std::max(1, gles3.maxDrawBuffers);
    caps.hasMipLevelBias = caps.hasMipMaxLevel = true;
    caps.npotTextures = caps.npotRenderTextures = 2;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    caps.hasPackedDepthStencil = caps.hasStencilInDepthTexture = true;
    caps.hasVolumeTextures = caps.has3DTextures = true;
    caps.hasSRGBReadWrite = true;
    caps.hasNativeShadowMaps = true;

    for (bool& supported : caps.supportsTextureFormat)
        supported = false;
    for (int format : {1, 3, 4, 6, 7, 9, 13})
        caps.supportsTextureFormat[format] = true;
    caps.supportsTextureFormat[2] = false;
    bool s3tc = Ext30("GL_EXT_texture_compression_s3tc");
    caps.supportsTextureFormat[10] = s3tc || Ext30("GL_EXT_texture_compression_dxt1");
    caps.supportsTextureFormat[11] =
        s3tc || Ext30("GL_CHROMIUM_texture_compression_dxt3") || Ext30("GL_ANGLE_texture_compression_dxt3");
    caps.supportsTextureFormat[12] =
        s3tc || Ext30("GL_CHROMIUM_texture_compression_dxt5") || Ext30("GL_ANGLE_texture_compression_dxt5");
    caps.supportsTextureFormat[14] = Ext30("GL_APPLE_texture_format_BGRA8888") ||
                                     Ext30("GL_EXT_texture_format_BGRA8888") ||
                                     Ext30("GL_IMG_texture_format_BGRA8888");
    bool pvrtc = Ext30("GL_IMG_texture_compression_pvrtc");
    for (int format = 30; format <= 33; ++format)
        caps.supportsTextureFormat[format] = pvrtc;
    caps.supportsTextureFormat[34] = true;
    bool atc = Ext30("GL_AMD_compressed_ATC_texture") || Ext30("GL_ATI_texture_compression_atitc");
    caps.supportsTextureFormat[35] = caps.supportsTextureFormat[36] = atc;
    for (int format = 41; format <= 47; ++format)
        caps.supportsTextureFormat[format] = true;
    bool astc = Ext30("GL_KHR_texture_compression_astc_ldr");
    for (int format = 48; format <= 59; ++format)
        caps.supportsTextureFormat[format] = astc;

    for (bool& supported : caps.supportsRenderTextureFormat)
        supported = false;
    for (int format : {0, 1, 3, 4, 5, 6, 7, 8})
        caps.supportsRenderTextureFormat[format] = true;
    bool floatColor = Ext30("GL_EXT_color_buffer_float");
    for (int format : {9, 11, 12, 14})
        caps.supportsRenderTextureFormat[format] = floatColor;
    bool halfColor = floatColor || Ext30("GL_EXT_color_buffer_half_float");
    for (int format : {2, 13, 15})
        caps.supportsRenderTextureFormat[format] = halfColor;
    caps.supportsRenderTextureFormat[10] = false;

    gl.glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &caps.maxUniformBlockSize);
    gl.glGetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS, &caps.maxVertexUniformComponents);
    // Transform feedback is core in OpenGL ES 3.0: skinned meshes can skin on the GPU.
    caps.transformFeedbackSkinning = true;
    caps.bufferMappingUsable = !gles.isAdreno;
    caps.uniformBuffersUsable = !gles.isAdreno;
    gles3.isDesktopEmulator = IsDesktopEmulatorRenderer(caps.rendererString);
}
