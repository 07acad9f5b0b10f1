#include "Classes/Player/DeviceProfileOptions.h"

#include <sys/stat.h>

#include "Platform/Host/DeviceProfile.h"

namespace playeroptions
{
namespace
{
bool IsVersionText(const char* text)
{
    bool digitBefore = false;
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (*c >= '0' && *c <= '9')
            digitBefore = true;
        else if (*c == '.' && digitBefore)
            digitBefore = false;
        else
            return false;
    }
    return digitBefore;
}
} // namespace

bool SetSystemVersion(const char* version, std::string& error)
{
    if (!IsVersionText(version))
    {
        error = std::string("--system-version wants a version such as 8.1, not '") + version + "'";
        return false;
    }
    host::DeviceProfile profile = host::GetDeviceProfile();
    profile.systemVersion = version;
    host::SetDeviceProfile(profile);
    return true;
}

bool AddFontFolder(const std::string& folder, std::string& error)
{
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    {
        error = "--font-folder: '" + folder + "' is not a folder";
        return false;
    }
    host::DeviceProfile profile = host::GetDeviceProfile();
    profile.fontFolders.push_back(folder);
    host::SetDeviceProfile(profile);
    return true;
}
} // namespace playeroptions
