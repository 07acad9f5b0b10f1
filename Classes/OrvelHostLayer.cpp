#include "Classes/OrvelHostLayer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Classes/Orvel/CameraCapture.h"
#include "Classes/Orvel/GameCenter.h"
#include "Classes/Orvel/GameControllers.h"
#include "Classes/OrvelAppController.h"
#include "Platform/Host/DeviceProfile.h"
#include "Platform/Host/HostExceptions.h"
#include "Platform/Host/HostSettings.h"
#include "Platform/Host/SystemLog.h"
#include "Runtime/ScriptBindings/HostNotifications.h"
#include "Runtime/Utilities/Log.h"

namespace
{
host::UncaughtExceptionHandler s_PreviousHandler = nullptr;

void InstallUncaughtExceptionHandler()
{
    host::UncaughtExceptionHandler current = host::GetUncaughtExceptionHandler();
    if (current != &HostUncaughtExceptionHandler)
        s_PreviousHandler = current;
    host::SetUncaughtExceptionHandler(&HostUncaughtExceptionHandler);
    host::InstallUncaughtExceptionTerminateHandler();
}

// Compares dotted version texts number by number (a missing part counts as 0): -1, 0 or 1.
int CompareVersions(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size())
    {
        unsigned long x = 0, y = 0;
        while (i < a.size() && std::isdigit(static_cast<unsigned char>(a[i])))
            x = x * 10 + static_cast<unsigned long>(a[i++] - '0');
        while (j < b.size() && std::isdigit(static_cast<unsigned char>(b[j])))
            y = y * 10 + static_cast<unsigned long>(b[j++] - '0');
        if (x != y)
            return x < y ? -1 : 1;
        while (i < a.size() && !std::isdigit(static_cast<unsigned char>(a[i])))
            i++;
        while (j < b.size() && !std::isdigit(static_cast<unsigned char>(b[j])))
            j++;
    }
    return 0;
}
} // namespace

void HostUncaughtExceptionHandler(const host::HostException& exception)
{
    std::string stack;
    for (size_t i = 0; i < exception.callStackSymbols.size(); i++)
        stack += (i > 0 ? "\n" : "") + exception.callStackSymbols[i];
    host::SystemLog("Uncaught exception: %s: %s\n%s", exception.name.c_str(), exception.reason.c_str(), stack.c_str());
    if (s_PreviousHandler != nullptr)
        s_PreviousHandler(exception);
}

int SystemLogHook(int, const char* format, va_list args)
{
    host::SystemLogV(format, args);
    return 1;
}

bool IsSystemVersionAtLeast(const char* version)
{
    return CompareVersions(host::GetDeviceProfile().systemVersion, version) >= 0;
}

void InitHostLayer()
{
    InstallUncaughtExceptionHandler();
    OrvelHostFlags& flags = GetOrvelHostFlags();
    flags.osAtLeast6_0 = IsSystemVersionAtLeast("6.0");
    flags.osAtLeast7_0 = IsSystemVersionAtLeast("7.0");
    flags.osAtLeast8_0 = IsSystemVersionAtLeast("8.0");
    flags.osAtLeast8_1 = IsSystemVersionAtLeast("8.1");
    flags.osAtLeast8_2 = IsSystemVersionAtLeast("8.2");
    flags.osAtLeast9_0 = IsSystemVersionAtLeast("9.0");
    // Where standard output is no file (a terminal, a pipe), the console goes to the system log as well. The
    // position answers that without the line feed the phone writes first, which here was a blank console line.
    if (ftell(stdout) < 0)
        SetConsolePrintHook(&SystemLogHook);
    setenv("XDG_CONFIG_HOME", (host::ContainerPath() + "/Documents").c_str(), 1);
    InitGameControllers();
    InstallGameCenterCallbackDelivery();
    InstallHostNotificationDelivery();
    InstallCameraCaptureSlots();
}
