// Platform queries answered from the device profile and the bundle's information dictionary.
#include "Platform/Host/PlatformQueries.h"

#include <unistd.h>

#include "Platform/Host/DeviceProfile.h"
#include "Platform/Host/HostSettings.h"

namespace
{
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Compares the digit runs starting at a and b by value; advances both past their runs.
int CompareDigitRuns(const char*& a, const char*& b)
{
    while (*a == '0' && IsDigit(a[1]))
        ++a;
    while (*b == '0' && IsDigit(b[1]))
        ++b;
    const char* startA = a;
    const char* startB = b;
    while (IsDigit(*a))
        ++a;
    while (IsDigit(*b))
        ++b;
    const long lengthA = a - startA;
    const long lengthB = b - startB;
    if (lengthA != lengthB)
        return lengthA < lengthB ? -1 : 1;
    for (long i = 0; i < lengthA; ++i)
        if (startA[i] != startB[i])
            return startA[i] < startB[i] ? -1 : 1;
    return 0;
}

bool g_IdleTimerEnabled = true;
} // namespace

int CompareVersionTexts(const char* a, const char* b)
{
    a = a != nullptr ? a : "";
    b = b != nullptr ? b : "";
    while (*a != '\0' && *b != '\0')
    {
        if (IsDigit(*a) && IsDigit(*b))
        {
            if (int order = CompareDigitRuns(a, b); order != 0)
                return order;
            continue;
        }
        const unsigned char charA = static_cast<unsigned char>(*a);
        const unsigned char charB = static_cast<unsigned char>(*b);
        if (charA != charB)
            return charA < charB ? -1 : 1;
        ++a;
        ++b;
    }
    if (*a == *b)
        return 0;
    return *a == '\0' ? -1 : 1;
}

bool IsRunningOnOSVersionRange(const char* minVersion, const char* maxVersion)
{
    const std::string& version = host::GetDeviceProfile().systemVersion;
    return CompareVersionTexts(version.c_str(), minVersion) >= 0 && CompareVersionTexts(version.c_str(), maxVersion) < 0;
}

const char* GetLaunchStoryboardName()
{
    static std::string name;
    static const bool present = host::GetInfoDictionaryValue("UILaunchStoryboardName", name);
    return present ? name.c_str() : nullptr;
}

int32_t QueryProcessorCount()
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 && count <= INT32_MAX ? static_cast<int32_t>(count) : 0;
}

bool IsIdleTimerEnabled() { return g_IdleTimerEnabled; }
void SetIdleTimerEnabled(bool enabled) { g_IdleTimerEnabled = enabled; }

std::string PlatformDeviceModel() { return host::GetDeviceProfile().model; }
std::string PlatformDeviceIdentifier() { return host::GetDeviceProfile().vendorIdentifier; }
std::string PlatformSystemName() { return host::GetDeviceProfile().systemName; }
std::string PlatformSystemVersion() { return host::GetDeviceProfile().systemVersion; }
int32_t DeviceModelGeneration() { return host::GetDeviceProfile().generation; }
std::vector<std::string> PlatformFontFolders() { return host::GetDeviceProfile().fontFolders; }
std::vector<std::string> PlatformFallbackFontNames() { return host::GetDeviceProfile().fallbackFontNames; }
std::vector<host::FontCatalogueRow> PlatformFontCatalogue() { return host::GetDeviceProfile().fontCatalogue; }

int PlatformHook(int context) { return context; }
int PlatformPauseHook(int context) { return context; }
