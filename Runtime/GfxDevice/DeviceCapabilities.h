#pragma once
// What the created graphics device can do. Conservative defaults until the device's capability
// initialiser fills the record.
#include <cstdint>
#include <string>

enum { kTexFormatCapsCount = 64, kRTFormatCapsCount = 16 };

struct DeviceCapabilities
{
    std::string rendererString, vendorString, versionString, driverVersionString, fifthString;
    uint64_t vendorID = 0;
    int shaderCaps = 20;
    float videoMemoryMB = 16.0f;
    int furtherValue = 0;
    int maxLights = 8;
    int maxAnisoLevel = 1;
    int maxTexImageUnits = 8;
    int maxTexCoords = 1;
    int maxTexUnits = 1;
    int maxTextureSize = 256;
    int maxCubeMapSize = 64;
    int maxRenderTextureSize = 128;
    int maxMRTs = 1;
    // Filled from GL_MAX_VARYING_VECTORS; read by the fog patch of GLSL programs.
    int maxVaryingVectors = 8;
    bool hasAnisoFilter = false, hasMipLevelBias = false, hasMipMaxLevel = false;
    bool runsPassesWithoutPrograms = true;
    bool hasMultiSample = false, hasMultiSampleRenderToTexture = false;
    bool furtherFlags[10] = {};
    bool supportsTextureFormat[kTexFormatCapsCount] = {};
    bool supportsRenderTextureFormat[kRTFormatCapsCount] = {};
    int npotTextures = 0, npotRenderTextures = 0;
    // Restricted non-power-of-two support (level 1) that does not cover compressed formats.
    bool npotRestrictedExcludesCompressed = false;
    // Volume (3D) textures can be uploaded.
    bool hasVolumeTextures = false;
    bool hasRenderToTexture = false, hasRenderToCubemap = false;
    bool hasStencilInDepthTexture = false, hasPackedDepthStencil = false;
    bool clearHonoursViewport = true;
    bool furtherTrueFlags[3] = {true, true, true};
    bool supportsPrePassLighting = false;
    int maxVertexAttributes = 0;
    int halfFloatVertexType = 0;
    int maxUniformBlockSize = 0, maxVertexUniformComponents = 0;
    bool bufferMappingUsable = false, transformFeedbackSkinning = false, uniformBuffersUsable = false,
         flushBeforeSkinning = false;
    // OpenGL ES 3.0 extras.
    bool hasProgramBinary = false;
    uint32_t maxSamplesQueryEnum = 0;
    void (*renderbufferStorageMultisample)() = nullptr;
    void (*framebufferTexture2DMultisample)() = nullptr;
    // Whether the device reads and writes sRGB textures and render targets (linear colour space can run).
    bool hasSRGBReadWrite = false;
    // Whether the device samples 3D textures (texture environments of that dimension need it).
    bool has3DTextures = false;
    // Whether the device compares depth in shadow-map lookups itself ("SHADOWS_NATIVE" program variants).
    bool hasNativeShadowMaps = false;
    // Soft shadows cannot run (OpenGL ES 2.0); shadows collected into a screen texture (no device here);
    // native shadow maps that spot lights cannot use, and shadow maps that must not be filtered (false on
    // every device here).
    bool noSoftShadows = false;
    bool hasScreenSpaceShadows = false;
    bool noNativeShadowMapsForSpotLights = false;
    bool noShadowMapFiltering = false;
    // Passes that read the tangent channel are not dynamically batched (their meshes draw one by one).
    bool forbidsTangentDynamicBatching = false;

    DeviceCapabilities();
};

DeviceCapabilities& GetDeviceCapabilities();
// The running device's shader level (its capabilities' shaderCaps); 0 while no device exists.
int GetGraphicsShaderLevel();

// Whole-word search of a blank-separated list: a match must start the list or follow a space and end at a
// space or the end. A null, empty or blank-containing word is never found.
bool FindWholeWord(const char* list, const char* word);
// Whether the extension string of the current context lists the name (false without a context). Each
// context keeps its own copy of the string, so the answer never reads a string freed with a context.
bool HasGLExtension(const char* name);
const char* GetGpuUnsupportedReason();
// Pre-pass lighting: shader level 30, render-to-texture, depth render textures, packed depth-stencil and at
// least 450 MB of memory (or an unknown amount, 0).
void DerivePrePassSupport(DeviceCapabilities& caps, int physicalMemoryMB);
// Which multisampled render-to-texture extension a list offers; the IMG one wins over the EXT one.
enum { kMultisampleRTTNone, kMultisampleRTTIMG, kMultisampleRTTEXT };
int ChooseMultisampleRenderToTexture(const char* extensions);
// The OpenGL ES 3.0 part of capability set-up, through the current context's entry points.
void InitGLES3Capabilities(DeviceCapabilities& caps);
