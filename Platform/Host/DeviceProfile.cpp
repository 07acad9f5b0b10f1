#include "Platform/Host/DeviceProfile.h"

#include <sys/utsname.h>

namespace host
{
namespace
{
DeviceProfile& ProfileSlot()
{
    static DeviceProfile profile = DefaultDeviceProfile();
    return profile;
}
} // namespace

DeviceProfile DefaultDeviceProfile()
{
    DeviceProfile profile;
    profile.systemName = "Linux";
    utsname names;
    if (uname(&names) == 0)
    {
        profile.model = names.machine;
        profile.systemName = names.sysname;
        profile.systemVersion = names.release;
    }
    profile.fontFolders.push_back("/usr/share/fonts");
    return profile;
}

const DeviceProfile& GetDeviceProfile() { return ProfileSlot(); }
void SetDeviceProfile(const DeviceProfile& profile) { ProfileSlot() = profile; }
} // namespace host
