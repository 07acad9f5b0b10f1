#pragma once
// Linked GLSL programs kept as files in "Library/Caches/OrvelShaderCache" under the home, read back on later
// runs where the driver can load program binaries. A file holds the 32-bit binary format, then the binary.
#include <cstdint>
#include <string>
#include <vector>

struct DeviceCapabilities;

// Enables the cache when the driver can (program-binary entry points and at least one binary format, not a
// Vivante GPU, no "Immersion" renderer) and the folder exists or could be made; false otherwise.
bool InitProgramBinaryCache(const DeviceCapabilities& caps);
// The folder with its trailing slash (empty until the cache was set up).
const std::string& GetProgramBinaryCacheFolder();

// The file name of a program variant: a 128-bit hash, in hex, of both sources, the variant, the attribute
// bindings made before linking (a binary keeps the locations it was linked with), the renderer, the driver
// version and the engine build, so a driver update, a changed source or binding, or another engine build sharing
// the folder never loads a stale binary.
std::string MakeProgramBinaryFileName(const std::string& vertexSource, const std::string& fragmentSource,
                                      int variant, const std::string& attributeBindings, const std::string& renderer,
                                      const std::string& driverVersion);

// Reads a cache file: false (nothing to use) when it is missing, shorter than 4 bytes or above the size cap.
bool ReadProgramBinaryFile(const std::string& path, uint32_t& outFormat, std::vector<uint8_t>& outBinary);
// Writes under a temporary name in the same folder, then renames it over the final name; false (logged)
// when any step fails, and no partial file is left under the final name.
bool WriteProgramBinaryFile(const std::string& path, uint32_t format, const void* binary, size_t length);

enum { kProgramBinaryFileCap = 16 * 1024 * 1024 };
