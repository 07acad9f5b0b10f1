#include "Platform/Host/DeviceProfile.h"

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
    profile.model = "iPhone7,2";
    profile.systemName = "iPhone OS";
    profile.systemVersion = "9.0";
    profile.screenWidth = 375;
    profile.screenHeight = 667;
    profile.screenScale = 2.0f;
    profile.fontFolders.push_back("/usr/share/fonts");
    return profile;
}

const DeviceProfile& GetDeviceProfile() { return ProfileSlot(); }
void SetDeviceProfile(const DeviceProfile& profile) { ProfileSlot() = profile; }
} // namespace host
