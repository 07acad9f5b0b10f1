#pragma once
// The facts the phone would ask its system for: model, vendor identifier, system name and version, device
// generation and font locations. Tests and the player set them; the defaults describe the machine we run on.
#include <cstdint>
#include <string>
#include <vector>

namespace host
{
struct DeviceProfile
{
    std::string model;            // hardware model identifier ("hw.machine"); here the machine name, e.g. "x86_64"
    std::string vendorIdentifier; // empty when the device has none
    std::string systemName;       // "Linux" by default
    std::string systemVersion;    // the kernel release by default, compared numerically
    int32_t generation = 0;       // device generation code; 0 is unknown
    std::vector<std::string> fontFolders;
    std::vector<std::string> fallbackFontNames;
    int32_t processorCount = 0;   // CPUs the graphics start-up counts; 0 asks the machine
    int32_t physicalMemoryMB = 0; // physical memory in MB; 0 is unknown
    bool metalAvailable = false;  // the Metal framework is reported absent unless this is set
};

// The profile in force: the defaults until SetDeviceProfile replaces it.
const DeviceProfile& GetDeviceProfile();
void SetDeviceProfile(const DeviceProfile& profile);
// Values of the machine we run on (uname), with the system's font folder.
DeviceProfile DefaultDeviceProfile();
} // namespace host
