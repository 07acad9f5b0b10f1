#pragma once
// The identifier scripts read as the device's own: the device profile's vendor identifier, or, for a
// profile without one, a UUID made once per install and kept in the container's library folder.
#include <string>

// Read once per run; later calls answer the same text.
std::string GetDeviceUniqueIdentifier();
// The per-install fallback alone, read from (or first written to) the file under the container.
std::string ReadOrCreateInstallIdentifier(const std::string& containerPath);
