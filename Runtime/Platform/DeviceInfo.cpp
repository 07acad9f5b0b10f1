#include "Runtime/Platform/DeviceInfo.h"

#include <cstring>
#include <unistd.h>

#include "Platform/Host/DeviceProfile.h"
#include "Platform/Host/PlatformQueries.h"

namespace
{
struct DeviceInfoCache
{
    bool haveModel = false;
    bool haveSystem = false;
    std::string model;
    std::string systemName;
    std::string systemVersion;
    std::string vendorIdentifier;
    int32_t generation = 0;
    bool haveDPI = false;
    float dpi = -1.0f;
    int32_t memoryMB = 0;
};

DeviceInfoCache& Cache()
{
    static DeviceInfoCache cache;
    return cache;
}

// The decimal number at the start of the text (digits only), saturated at 1000000 so that a hostile model text
// cannot overflow; 0 when there are no digits.
int32_t ParseBoundedNumber(const char* text)
{
    int32_t value = 0;
    while (*text >= '0' && *text <= '9')
    {
        if (value < 1000000)
            value = value * 10 + (*text - '0');
        ++text;
    }
    return value;
}

// When the model starts with the family prefix and a comma, the number after the comma; else -1.
int32_t ModelNumber(const std::string& model, const char* family)
{
    const size_t length = strlen(family);
    if (model.compare(0, length, family) != 0 || model.size() <= length || model[length] != ',')
        return -1;
    return ParseBoundedNumber(model.c_str() + length + 1);
}

bool StartsWith(const std::string& text, const char* prefix) { return text.compare(0, strlen(prefix), prefix) == 0; }
} // namespace

int32_t DeviceGenerationOfModel(const std::string& model)
{
    if (model == "iPhone2,1")
        return 3;
    if (ModelNumber(model, "iPhone3") >= 0)
        return 8;
    if (ModelNumber(model, "iPhone4") >= 0)
        return 11;
    if (int32_t number = ModelNumber(model, "iPhone5"); number >= 0)
        return number > 2 ? 17 : 13;
    if (ModelNumber(model, "iPhone6") >= 0)
        return 18;
    if (StartsWith(model, "iPhone7,2"))
        return 21;
    if (StartsWith(model, "iPhone7,1"))
        return 22;
    if (StartsWith(model, "iPhone8,1"))
        return 25;
    if (StartsWith(model, "iPhone8,2"))
        return 26;
    if (model == "iPod1,1")
        return 4;
    if (model == "iPod2,1")
        return 5;
    if (model == "iPod3,1")
        return 6;
    if (model == "iPod4,1")
        return 9;
    if (ModelNumber(model, "iPod5") >= 0)
        return 14;
    if (model == "iPad1,1")
        return 7;
    if (int32_t number = ModelNumber(model, "iPad2"); number >= 0)
        return number > 4 ? 15 : 10;
    if (int32_t number = ModelNumber(model, "iPad3"); number >= 0)
        return number > 3 ? 16 : 12;
    if (int32_t number = ModelNumber(model, "iPad4"); number >= 0)
        return number >= 7 ? 23 : number >= 4 ? 20 : 19;
    if (int32_t number = ModelNumber(model, "iPad5"); number >= 3)
        return 24;
    if (int32_t number = ModelNumber(model, "iPad6"); number == 7 || number == 8)
        return 27;
    else if (number == 3 || number == 4)
        return 28;
    if (StartsWith(model, "iPhone"))
        return 10001;
    if (StartsWith(model, "iPad"))
        return 10002;
    if (StartsWith(model, "iPod"))
        return 10003;
    return 0;
}

float DeviceDPIOfGeneration(int32_t generation)
{
    switch (generation)
    {
    case 1: case 2: case 3: case 4: case 5: case 6: case 15: return 163.0f;
    case 7: case 10: return 132.0f;
    case 12: case 16: case 19: case 24: case 27: case 10002: return 264.0f;
    case 22: case 26: return 401.0f;
    case 8: case 9: case 11: case 13: case 14: case 17: case 18: case 20: case 21: case 23: case 25: case 28:
    case 10001: case 10003: return 326.0f;
    default: return -1.0f;
    }
}

void RenderingSizeForTarget(int32_t targetResolution, int32_t generation, int32_t screenWidth, int32_t screenHeight,
                            int32_t& width, int32_t& height)
{
    float factor = 1.0f;
    switch (targetResolution)
    {
    case 3: factor = generation == 8 ? 0.6f : generation == 7 ? 0.5f : 0.75f; break;
    case 4: factor = generation == 8 ? 0.8f : generation == 7 ? 0.75f : 1.0f; break;
    case 5: width = 320; height = 480; return;
    case 6: width = 640; height = 960; return;
    case 7: width = 768; height = 1024; return;
    default: break;
    }
    width = static_cast<int32_t>(static_cast<double>(screenWidth) * static_cast<double>(factor));
    height = static_cast<int32_t>(static_cast<double>(screenHeight) * static_cast<double>(factor));
}

const std::string& GetDeviceModel()
{
    DeviceInfoCache& cache = Cache();
    if (!cache.haveModel)
    {
        const host::DeviceProfile& profile = host::GetDeviceProfile();
        cache.model = profile.model;
        cache.vendorIdentifier = profile.vendorIdentifier;
        cache.haveModel = true;
    }
    return cache.model;
}

int32_t GetDeviceGeneration()
{
    DeviceInfoCache& cache = Cache();
    if (cache.generation == 0)
        cache.generation = DeviceGenerationOfModel(GetDeviceModel());
    return cache.generation;
}

bool DeviceNeedsLoadingPause()
{
    const int32_t generation = GetDeviceGeneration();
    return generation == 3 || generation == 8;
}

float GetDeviceDPI()
{
    DeviceInfoCache& cache = Cache();
    if (!cache.haveDPI)
    {
        const int32_t generation = GetDeviceGeneration();
        if (generation != 0)
        {
            cache.dpi = DeviceDPIOfGeneration(generation);
            cache.haveDPI = true;
        }
    }
    return cache.dpi;
}

const char* GetVendorIdentifier()
{
    GetDeviceModel();
    return Cache().vendorIdentifier.empty() ? nullptr : Cache().vendorIdentifier.c_str();
}

namespace
{
void FillSystem()
{
    DeviceInfoCache& cache = Cache();
    if (cache.haveSystem)
        return;
    const host::DeviceProfile& profile = host::GetDeviceProfile();
    cache.systemName = profile.systemName;
    cache.systemVersion = profile.systemVersion;
    cache.haveSystem = true;
}
} // namespace

const std::string& GetSystemName()
{
    FillSystem();
    return Cache().systemName;
}

const std::string& GetSystemVersion()
{
    FillSystem();
    return Cache().systemVersion;
}

std::string GetOperatingSystemText() { return GetSystemName() + " " + GetSystemVersion(); }

std::string GetProcessorTypeName()
{
    // The phone's processors are 64-bit ARM; the profile names no other kind.
    return "arm64";
}

int32_t GetProcessorCount()
{
    const int32_t count = host::GetDeviceProfile().processorCount;
    return count > 0 ? count : QueryProcessorCount();
}

int32_t PhysicalMemoryMB()
{
    DeviceInfoCache& cache = Cache();
    if (cache.memoryMB != 0)
        return cache.memoryMB;
    const int32_t profiled = host::GetDeviceProfile().physicalMemoryMB;
    if (profiled > 0)
        cache.memoryMB = profiled;
    else
    {
        // The profile does not say: ask the machine's page counts.
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (pages > 0 && pageSize > 0)
            cache.memoryMB = static_cast<int32_t>((static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize)) >> 20);
    }
    return cache.memoryMB;
}

void GetMainScreenPixelSize(int32_t& width, int32_t& height)
{
    const host::DeviceProfile& profile = host::GetDeviceProfile();
    const float scale = profile.screenScale > 0.0f && profile.screenScale <= 16.0f ? profile.screenScale : 1.0f;
    const auto toPixels = [scale](int32_t points) {
        return points > 0 && points <= 100000 ? static_cast<int32_t>(static_cast<float>(points) * scale) : 0;
    };
    width = toPixels(profile.screenWidth);
    height = toPixels(profile.screenHeight);
}

void GetRequestedRenderingSize(int32_t targetResolution, int32_t& width, int32_t& height)
{
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    GetMainScreenPixelSize(screenWidth, screenHeight);
    RenderingSizeForTarget(targetResolution, GetDeviceGeneration(), screenWidth, screenHeight, width, height);
}

void ResetDeviceInfoCache() { Cache() = DeviceInfoCache(); }
