#pragma once
// The OpenGL ES tail of the device capability record: limits, GPU vendor flags and feature flags the
// OpenGL ES devices, their programs and the fixed-function generator read. Set once at device creation.
#include <cstdint>
#include <string>

struct DeviceCapabilities;

struct DeviceCapsGLES
{
    int maxVertexAttribs = 0;
    int maxVaryingVectors = 0;
    int maxSamples = 0;
    int maxVertexTextureUnits = 0;
    uint32_t maxSamplesEnum = 0;
    uint32_t halfFloatType = 0;
    bool appleMultisample = false;
    bool isPowerVR = false, isMali = false, isAdreno = false, isTegra = false, isIntel = false, isVivante = false;
    bool clearTargetsOnFirstUse = false;
    bool programBinaryCache = false;
    bool uniformBuffers = false;
    bool debugMarkers = false;
    bool highpFragmentPrecision = false;
    bool orphanOnUpdate = false;
    bool forceBufferObjects = false;
    bool hasDriverAlphaTest = false;
    bool khrDebug = false;
};

// The record the driver query filled (null before the first query) and the record it fills.
DeviceCapsGLES* GetDeviceCapsGLES();
DeviceCapsGLES& GetDeviceCapsGLESStorage();

// The driver part of a version string "OpenGL ES <digit...> <driver...>": everything after the third blank;
// "n/a" when the string does not have that form.
std::string ParseGLESDriverVersion(const char* version);
// Vendor flags by case-sensitive search of the renderer string; isPowerVR is then forced on, as the
// devices' render-surface code expects.
void SetGLESVendorFlags(DeviceCapsGLES& gles, const char* renderer);
// (Smallest power of two at or above the physical memory in MB) / 4.
float EstimateVideoMemoryMB(int physicalMemoryMB);

// Driver strings, limits, vendor and feature flags of the current context; prints the driver strings and
// extensions to the console, then publishes the tail (GetDeviceCapsGLES).
void InitDriverCaps(DeviceCapabilities& caps);
// GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS as both devices use it: 32 when the query left it unset, else 1..32.
int ClampTextureUnitsGLES(int queried, bool answered);
// The limits both devices read alike: anisotropy, texture units (all three counts), texture, cube-map and
// render-buffer sizes, varying vectors.
void QueryTextureLimitsGLES(DeviceCapabilities& caps);
// The OpenGL ES 2.0 device's first capability step: entry points, multisample lookup, driver query, half
// float type, program-binary cache, uniform buffers off, fragment precision.
void InitCapsGLES20Shared(DeviceCapabilities& caps);
// The OpenGL ES 3.0 counterpart: capability set-up of the 3.0 device, its entry points, the driver query,
// the program-binary cache, uniform buffers on.
void InitCapsGLES30Shared(DeviceCapabilities& caps);
