#pragma once
// The level's shaken object, "SampleShaken": no renderer, off every drawn place, shaken from start by its sample
// script.
#include <cstdint>

class SerializedFileWriter;

namespace sampleshaker
{
// Local IDs 730..735: the script asset, then the object.
constexpr int32_t kShakerScriptLocalID = 730;
constexpr int32_t kFirstObjectLocalID = 731;
constexpr float kShakeAmount = 0.2f;
constexpr float kShakeSeconds = 3.0f;

void AddShaker(SerializedFileWriter& file);
} // namespace sampleshaker
