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
    // Face flags as FreeType reports them for these files: scalable, sfnt, horizontal, kerning, glyph names
    // and hinter; the monospaced family adds fixed width and lacks kerning.
    const int32_t proportional = 0xA59, monospaced = 0xA1D;
    profile.fontCatalogue = {
        {"DejaVuSans", 0, "DejaVu Sans", "Book", 0, proportional},
        {"DejaVuSans-Bold", 0, "DejaVu Sans", "Bold", 2, proportional},
        {"DejaVuSansMono", 0, "DejaVu Sans Mono", "Book", 0, monospaced},
        {"DejaVuSansMono-Bold", 0, "DejaVu Sans Mono", "Bold", 2, monospaced},
        {"DejaVuSerif", 0, "DejaVu Serif", "Book", 0, proportional},
        {"DejaVuSerif-Bold", 0, "DejaVu Serif", "Bold", 2, proportional},
    };
    profile.fallbackFontNames = {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"};
    return profile;
}

const DeviceProfile& GetDeviceProfile() { return ProfileSlot(); }
void SetDeviceProfile(const DeviceProfile& profile) { ProfileSlot() = profile; }
} // namespace host
