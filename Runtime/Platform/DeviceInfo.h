#pragma once
// What the engine knows about the device it runs on: model, generation (the model family), screen density,
// vendor identifier, system name and version, processors and memory, and the rendering size a target
// resolution asks for. The facts come from the host's device profile; each is computed on first use and
// kept for the process.
#include <cstdint>
#include <string>

// The model identifier ("hw.machine").
const std::string& GetDeviceModel();
// The generation of the model (0 unknown); a non-zero result is kept, 0 is computed again.
int32_t GetDeviceGeneration();
// True on the generations (3 and 8) whose loading steps pause 1 ms each, so that the preload thread gets the
// processor; the engine's start-up hands it to the preload manager.
bool DeviceNeedsLoadingPause();
// Dots per inch of the screen; -1 for an unknown generation.
float GetDeviceDPI();
// The vendor identifier; null when the device has none.
const char* GetVendorIdentifier();
const std::string& GetSystemName();
const std::string& GetSystemVersion();
// "<system name> <system version>".
std::string GetOperatingSystemText();
std::string GetProcessorTypeName();
int32_t GetProcessorCount();
// Physical memory in megabytes; 0 when unknown (and asked again next time).
int32_t PhysicalMemoryMB();

// The main screen's size in pixels (points times scale, truncated).
void GetMainScreenPixelSize(int32_t& width, int32_t& height);
// The rendering size the player setting targetResolution asks for on this device.
void GetRequestedRenderingSize(int32_t targetResolution, int32_t& width, int32_t& height);

// The pure tables behind the queries.
int32_t DeviceGenerationOfModel(const std::string& model);
float DeviceDPIOfGeneration(int32_t generation);
void RenderingSizeForTarget(int32_t targetResolution, int32_t generation, int32_t screenWidth, int32_t screenHeight,
                            int32_t& width, int32_t& height);

// Forgets the kept values, for a new device profile.
void ResetDeviceInfoCache();
