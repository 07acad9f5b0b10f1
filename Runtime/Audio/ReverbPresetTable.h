#pragma once
// The reverb preset table shared by the reverb filter and the reverb zones: 27 records of the layer's
// reverb properties, indexes 0 to 26 (0 silences the reverb, 1 is the reverb zone's default).
#include <cstdint>

#include "Platform/Audio/AudioLayer.h"

using ReverbProperties = audio::ReverbProperties;

constexpr int32_t kReverbPresetCount = 27;
const ReverbProperties& ReverbPresetTable(int32_t index); // index in [0, 26]
