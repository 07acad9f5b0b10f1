#pragma once
// What the Metal device reports it can do, filled before the device is made.
#include <string>

struct DeviceCapabilities;

// Logs "Initializing Metal device caps" and fills the record; deviceName is the Metal device's name.
void InitMetalCapabilities(DeviceCapabilities& caps, const std::string& deviceName);
