#pragma once
// The sample level's lighting: a directional light "Sun" turned down towards the board, and the level's render
// settings with their ambient colour.
#include <cstdint>

class SerializedFileWriter;

namespace samplelights
{
// Where the sample puts things; tests read the same numbers.
constexpr float kSunPitchDegrees = 50.0f;
constexpr float kSunIntensity = 0.8f;
constexpr float kAmbient[3] = {0.25f, 0.25f, 0.3f};

// Adds "Sun" (game object, transform, light) and the render settings from the local ID on (4 IDs).
void AddLightObjects(SerializedFileWriter& file, int32_t firstID);
} // namespace samplelights
