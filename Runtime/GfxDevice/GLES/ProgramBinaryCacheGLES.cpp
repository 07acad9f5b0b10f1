#include "Runtime/GfxDevice/GLES/ProgramBinaryCacheGLES.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "Platform/GL/GLFunctions.h"
#include "Platform/Host/PlatformQueries.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"
#include "Runtime/Utilities/EngineBuildIdentity.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/Hash.h"
#include "Runtime/Utilities/Log.h"

namespace
{
std::string& CacheFolder()
{
    static std::string folder;
    return folder;
}
} // namespace

const std::string& GetProgramBinaryCacheFolder() { return CacheFolder(); }

bool InitProgramBinaryCache(const DeviceCapabilities& caps)
{
    CacheFolder().clear();
    const DeviceCapsGLES& gles = GetDeviceCapsGLESStorage();
    const EntryPointsGLES* entryPoints = GetCurrentEntryPointsGLES();
    if (caps.rendererString.find("Immersion") != std::string::npos || gles.isVivante || entryPoints == nullptr ||
        entryPoints->slots[kEPGetProgramBinary] == nullptr || entryPoints->slots[kEPProgramBinary] == nullptr)
        return false;
    GLint formats = 0;
    GetGL().glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
    if (formats <= 0)
        return false;
    std::string caches = GetCachesPath();
    if (caches.empty())
        return false;
    std::string folder = caches + "/OrvelShaderCache";
    if (!DirectoryExists(folder) && (!CreateDirectoryRecursive(folder) || !DirectoryExists(folder)))
    {
        ErrorString(("Program binary cache folder cannot be created: " + folder).c_str());
        return false;
    }
    CacheFolder() = folder + "/";
    return true;
}

std::string MakeProgramBinaryFileName(const std::string& vertexSource, const std::string& fragmentSource,
                                      int variant, const std::string& attributeBindings, const std::string& renderer,
                                      const std::string& driverVersion)
{
    std::string key;
    for (const std::string& part : {vertexSource, fragmentSource, std::to_string(variant), attributeBindings, renderer,
                                    driverVersion, GetEngineBuildIdentity()})
    {
        key += part;
        key += '\0';
    }
    uint64_t low = MurmurHash64A(key.data(), key.size(), 0x4f7276656c534843ull);
    uint64_t high = MurmurHash64A(key.data(), key.size(), 0x9e3779b97f4a7c15ull);
    char name[40];
    snprintf(name, sizeof(name), "%016llx%016llx", static_cast<unsigned long long>(high),
             static_cast<unsigned long long>(low));
    return name;
}

bool ReadProgramBinaryFile(const std::string& path, uint32_t& outFormat, std::vector<uint8_t>& outBinary)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    bool ok = false;
    if (fseek(file, 0, SEEK_END) == 0)
    {
        long length = ftell(file);
        if (length >= 4 && length <= long(kProgramBinaryFileCap) && fseek(file, 0, SEEK_SET) == 0)
        {
            outBinary.resize(size_t(length) - 4);
            ok = fread(&outFormat, 4, 1, file) == 1 &&
                 (outBinary.empty() || fread(outBinary.data(), outBinary.size(), 1, file) == 1);
        }
    }
    fclose(file);
    if (!ok)
        outBinary.clear();
    return ok;
}

bool WriteProgramBinaryFile(const std::string& path, uint32_t format, const void* binary, size_t length)
{
    std::string temporary = path + ".tmp" + std::to_string(getpid());
    FILE* file = fopen(temporary.c_str(), "wb");
    if (file == nullptr)
    {
        ErrorString(("Program binary cache file cannot be written: " + temporary).c_str());
        return false;
    }
    bool ok = fwrite(&format, 4, 1, file) == 1 && (length == 0 || fwrite(binary, length, 1, file) == 1);
    ok = fclose(file) == 0 && ok;
    if (ok)
        ok = RenameFile(temporary, path);
    if (!ok)
    {
        remove(temporary.c_str());
        ErrorString(("Program binary cache file cannot be written: " + path).c_str());
    }
    return ok;
}
