#include "Runtime/GfxDevice/Metal/MetalCapabilities.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Utilities/Log.h"

void InitMetalCapabilities(DeviceCapabilities& caps, const std::string& deviceName)
{
    LogToConsole("Initializing Metal device caps\n");
    caps.rendererString = deviceName;
    caps.vendorString = "Apple";
    caps.versionString = caps.driverVersionString = caps.fifthString = "Metal";
    caps.vendorID = 0;
    caps.shaderCaps = 30;
    caps.videoMemoryMB = 128.0f;
    caps.furtherValue = 1;
    caps.maxLights = 8;
    caps.maxAnisoLevel = 16;
    caps.maxTexImageUnits = caps.maxTexCoords = caps.maxTexUnits = 16;
    caps.maxTextureSize = caps.maxCubeMapSize = caps.maxRenderTextureSize = 4096;
    caps.maxMRTs = 4;
    caps.hasAnisoFilter = caps.hasMipLevelBias = caps.hasMipMaxLevel = true;
    caps.hasMultiSampleRenderToTexture = true;
    // Blend factors, separate alpha, subtract and min/max blending and the tenth flag; the ninth is off.
    for (int flag : {1, 2, 3, 4, 9})
        caps.furtherFlags[flag] = true;
    caps.furtherFlags[8] = false;

    // Texture formats not named keep the record's defaults; DXT, ATC, ETC1 and ASTC stay unsupported.
    caps.supportsTextureFormat[9] = false;
    caps.supportsTextureFormat[14] = true;
    for (int format = 30; format <= 33; ++format) // PVRTC
        caps.supportsTextureFormat[format] = true;
    for (int format = 41; format <= 47; ++format) // ETC2 and EAC
        caps.supportsTextureFormat[format] = true;
    for (int format : {10, 11, 12, 34, 35, 36})
        caps.supportsTextureFormat[format] = false;
    for (int format = 48; format <= 59; ++format)
        caps.supportsTextureFormat[format] = false;
    // Render-texture formats 0 to 6, 8 and from 11 on (the record holds none from 16 on); 7, 9 and 10 keep
    // their defaults.
    for (int format = 0; format < kRTFormatCapsCount; ++format)
        if (format <= 6 || format == 8 || format >= 11)
            caps.supportsRenderTextureFormat[format] = true;

    caps.npotTextures = caps.npotRenderTextures = 2;
    // 3D textures are made and sampled, as on the OpenGL ES 3.0 device.
    caps.hasVolumeTextures = caps.has3DTextures = true;
    caps.hasSRGBReadWrite = true;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    caps.hasStencilInDepthTexture = caps.hasPackedDepthStencil = true;
    // A clear with a partial viewport is drawn as a quad.
    caps.clearHonoursViewport = false;
    caps.furtherTrueFlags[0] = caps.furtherTrueFlags[1] = false;
    caps.hasNativeShadowMaps = true;
}
