#pragma once
// Shared by the settings tests: binary write and read of an object through the engine's transfers.
#include <vector>

#include "Runtime/Serialize/SerializeTypes.h"

class Object;

namespace settingstest
{
std::vector<UInt8> Write(Object& object);
void Read(Object& object, const std::vector<UInt8>& bytes);
} // namespace settingstest
