#pragma once
// The reverb preset table shared by the reverb filter and the reverb zones: 27 records of the layer's
// reverb properties, indexes 0 to 26 (0 silences the reverb, 1 is the reverb zone's default).
#include <cstdint>

struct ReverbProperties
{
    int32_t Instance;
    int32_t Environment;
    float EnvDiffusion;
    int32_t Room;   // mB
    int32_t RoomHF; // mB
    int32_t RoomLF; // mB
    float DecayTime;
    float DecayHFRatio;
    float DecayLFRatio;
    int32_t Reflections; // mB
    float ReflectionsDelay;
    int32_t Reverb; // mB
    float ReverbDelay;
    float ModulationTime;
    float ModulationDepth;
    float HFReference;
    float LFReference;
    float Diffusion;
    float Density;
    uint32_t Flags;
};
static_assert(sizeof(ReverbProperties) == 80, "twenty four-byte fields");

constexpr int32_t kReverbPresetCount = 27;
const ReverbProperties& ReverbPresetTable(int32_t index); // index in [0, 26]
