#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "Platform/GL/GLContext.h"
#include "Platform/Host/DeviceProfile.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"
#include "Runtime/GfxDevice/GLES/ProgramBinaryCacheGLES.h"
#include "Runtime/Utilities/Log.h"

namespace
{
DeviceCapsGLES* g_DeviceCapsGLES = nullptr;

const char* OrUnknown(const GLubyte* text) { return text != nullptr ? reinterpret_cast<const char*>(text) : "<unknown>"; }

int PhysicalMemoryMB()
{
    int profile = host::GetDeviceProfile().physicalMemoryMB;
    if (profile > 0)
        return profile;
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return int((int64_t(pages) * pageSize) >> 20);
}

void PrintExtensions(const char* extensions)
{
    if (extensions == nullptr)
    {
        LogToConsole("glGetString(GL_EXTENSIONS) - failure\n");
        return;
    }
    std::string all(extensions);
    size_t start = 0;
    while (start < all.size())
    {
        size_t end = all.find(' ', start);
        if (end == std::string::npos)
            end = all.size();
        if (end > start)
            LogDetailToConsole("%s\n", all.substr(start, end - start).c_str());
        start = end + 1;
    }
}
} // namespace

DeviceCapsGLES* GetDeviceCapsGLES() { return g_DeviceCapsGLES; }

DeviceCapsGLES& GetDeviceCapsGLESStorage()
{
    static DeviceCapsGLES gles;
    return gles;
}

std::string ParseGLESDriverVersion(const char* version)
{
    if (version == nullptr)
        return "n/a";
    const char* at = version;
    static const char* const kTokens[] = {"OpenGL", "ES"};
    for (const char* token : kTokens)
    {
        if (strncmp(at, token, strlen(token)) != 0)
            return "n/a";
        at = strchr(at, ' ');
        if (at == nullptr)
            return "n/a";
        ++at;
    }
    if (!isdigit(static_cast<unsigned char>(*at)))
        return "n/a";
    at = strchr(at, ' ');
    if (at == nullptr)
        return "n/a";
    return std::string(at + 1);
}

void SetGLESVendorFlags(DeviceCapsGLES& gles, const char* renderer)
{
    auto has = [renderer](const char* word) { return renderer != nullptr && strstr(renderer, word) != nullptr; };
    gles.isPowerVR = has("PowerVR");
    gles.isMali = has("Mali");
    gles.isAdreno = has("Adreno");
    gles.isTegra = has("Tegra");
    gles.isIntel = has("Intel");
    gles.isVivante = has("Vivante");
    gles.isPowerVR = true;
}

float EstimateVideoMemoryMB(int physicalMemoryMB)
{
    int64_t power = 1;
    while (power < physicalMemoryMB)
        power <<= 1;
    return float(power) / 4.0f;
}

void InitDriverCaps(DeviceCapabilities& caps)
{
    const GLFunctions& gl = GetGL();
    DeviceCapsGLES& gles = GetDeviceCapsGLESStorage();
    caps.rendererString = OrUnknown(gl.glGetString(GL_RENDERER));
    caps.vendorString = OrUnknown(gl.glGetString(GL_VENDOR));
    caps.versionString = OrUnknown(gl.glGetString(GL_VERSION));
    caps.driverVersionString = ParseGLESDriverVersion(caps.versionString.c_str());
    caps.fifthString = caps.versionString;
    caps.videoMemoryMB = EstimateVideoMemoryMB(PhysicalMemoryMB());

    GLint value = 0;
    gl.glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &value);
    gles.maxVertexAttribs = value;
    value = 0;
    gl.glGetIntegerv(GL_MAX_VARYING_VECTORS, &value);
    gles.maxVaryingVectors = value;
    caps.maxVaryingVectors = value;
    value = 0;
    gl.glGetIntegerv(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, &value);
    gles.maxVertexTextureUnits = value;
    if (gles.maxSamplesEnum == 0)
        gles.maxSamplesEnum = 0x8D57;
    if (caps.hasMultiSample)
    {
        value = 0;
        gl.glGetIntegerv(gles.maxSamplesEnum, &value);
        gles.maxSamples = value;
    }

    SetGLESVendorFlags(gles, caps.rendererString.c_str());
    gles.clearTargetsOnFirstUse = true;

    const EntryPointsGLES* entry = GetCurrentEntryPointsGLES();
    auto slot = [entry](EntryPointSlotGLES which) { return entry != nullptr && entry->slots[which] != nullptr; };
    gles.debugMarkers = HasGLExtension("GL_EXT_debug_marker") && slot(kEPPushGroupMarker) && slot(kEPPopGroupMarker);
    gles.hasDriverAlphaTest = HasGLExtension("GL_QCOM_alpha_test") && slot(kEPAlphaFuncQCOM);
    gles.khrDebug = HasGLExtension("GL_KHR_debug") && slot(kEPDebugMessageControl) && slot(kEPDebugMessageCallback);
    gles.orphanOnUpdate = false;
    gles.forceBufferObjects = false;

    LogToConsole("Renderer: %s\n", caps.rendererString.c_str());
    LogToConsole("Vendor:   %s\n", caps.vendorString.c_str());
    LogToConsole("Version:  %s\n", caps.versionString.c_str());
    PrintExtensions(reinterpret_cast<const char*>(gl.glGetString(GL_EXTENSIONS)));
    g_DeviceCapsGLES = &gles;
}

void InitCapsGLES20Shared(DeviceCapabilities& caps)
{
    DeviceCapsGLES& gles = GetDeviceCapsGLESStorage();
    gles = DeviceCapsGLES();
    LoadEntryPointsGLES20();
    GLContext* context = GLContext::GetCurrent();
    MultisampleLookupResult multisample = LoadMultisampleEntryPointsGLES20(
        GetEntryPointsGLES20(), context != nullptr ? context->GetExtensions().c_str() : nullptr);
    gles.appleMultisample = multisample.apple;
    gles.maxSamplesEnum = multisample.maxSamplesEnum;
    caps.hasMultiSampleRenderToTexture = multisample.renderToTexture;
    caps.hasMultiSample = multisample.apple || multisample.renderToTexture;
    caps.maxSamplesQueryEnum = multisample.maxSamplesEnum;
    InitDriverCaps(caps);
    gles.halfFloatType = 0x8D61;
    caps.halfFloatVertexType = 0x8D61;
    caps.maxVertexAttributes = gles.maxVertexAttribs;
    gles.programBinaryCache = HasGLExtension("GL_OES_get_program_binary") && InitProgramBinaryCache(caps);
    caps.hasProgramBinary = gles.programBinaryCache;
    gles.uniformBuffers = false;
    gles.highpFragmentPrecision = gles.isTegra || gles.isAdreno;
}

void InitCapsGLES30Shared(DeviceCapabilities& caps)
{
    DeviceCapsGLES& gles = GetDeviceCapsGLESStorage();
    gles = DeviceCapsGLES();
    InitGLES3Capabilities(caps);
    LoadEntryPointsGLES30(caps);
    gles.maxSamplesEnum = caps.maxSamplesQueryEnum;
    caps.hasMultiSample = caps.hasMultiSampleRenderToTexture;
    InitDriverCaps(caps);
    // The 3.0 device clamps the attribute count after the query.
    if (gles.maxVertexAttribs > 11)
        gles.maxVertexAttribs = 11;
    gles.halfFloatType = 0x140B;
    gles.programBinaryCache = InitProgramBinaryCache(caps);
    gles.uniformBuffers = true;
    gles.highpFragmentPrecision = true;
}

int ClampTextureUnitsGLES(int queried, bool answered) { return answered ? std::clamp(queried, 1, 32) : 32; }

void QueryTextureLimitsGLES(DeviceCapabilities& caps)
{
    const GLFunctions& gl = GetGL();
    caps.hasAnisoFilter = HasGLExtension("GL_EXT_texture_filter_anisotropic");
    caps.maxAnisoLevel = 1;
    if (caps.hasAnisoFilter)
        gl.glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &caps.maxAnisoLevel);
    const GLint kUnanswered = -12345;
    GLint units = kUnanswered;
    gl.glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    caps.maxTexCoords = caps.maxTexImageUnits = caps.maxTexUnits = ClampTextureUnitsGLES(units, units != kUnanswered);
    gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &caps.maxTextureSize);
    gl.glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &caps.maxCubeMapSize);
    gl.glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &caps.maxRenderTextureSize);
    gl.glGetIntegerv(GL_MAX_VARYING_VECTORS, &caps.maxVaryingVectors);
}
