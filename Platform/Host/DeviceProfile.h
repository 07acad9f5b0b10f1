#pragma once
// The facts the phone would ask its system for: model, vendor identifier, system name and version, device
// generation, the main screen and font locations. Tests and the player set them; the defaults describe a
// 64-bit phone on system 9 (this machine has no such system calls), with the machine's fonts and processors.
#include <cstdint>
#include <string>
#include <vector>

namespace host
{
// One face of a font file the platform ships, as FreeType reports it: the file's base name (no folder, no
// extension), face index, family, style name, style flags (1 italic, 2 bold) and face flags (bit 0 scalable).
struct FontCatalogueRow
{
    std::string file;
    int32_t faceIndex = 0;
    std::string family;
    std::string styleName;
    int32_t styleFlags = 0;
    int32_t faceFlags = 0;
};

struct DeviceProfile
{
    std::string model;            // hardware model identifier ("hw.machine"), e.g. "iPhone7,2"
    std::string vendorIdentifier; // empty when the device has none
    std::string systemName;       // "iPhone OS" by default
    std::string systemVersion;    // "9.0" by default, compared numerically
    int32_t generation = 0;       // device generation code; 0 is unknown
    std::vector<std::string> fontFolders;
    std::vector<std::string> fallbackFontNames;
    std::vector<FontCatalogueRow> fontCatalogue; // known faces of the font folders' files (not opened to list them)
    int32_t processorCount = 0;   // CPUs the graphics start-up counts; 0 asks the machine
    int32_t physicalMemoryMB = 0; // physical memory in MB; 0 is unknown
    bool metalAvailable = false;  // the Metal framework is reported absent unless this is set
    int32_t maxGLESVersion = 0;   // highest OpenGL ES version (2 or 3) the host may pick; 0 is no limit
    int32_t screenWidth = 0;      // main screen in points (portrait); 0 is unknown
    int32_t screenHeight = 0;
    float screenScale = 1.0f;     // pixels per point
    int32_t platformCode = 8;     // the runtime platform scripts see (8 is this device); tests give others
};

// The profile in force: the defaults until SetDeviceProfile replaces it.
const DeviceProfile& GetDeviceProfile();
void SetDeviceProfile(const DeviceProfile& profile);
// The default phone ("iPhone7,2", "iPhone OS" "9.0", 375 by 667 points at scale 2, generation 0 as the
// system reports none), with the system's font folder, the faces of its DejaVu core files as its catalogue
// and the DejaVu families as fallback names.
DeviceProfile DefaultDeviceProfile();
} // namespace host
