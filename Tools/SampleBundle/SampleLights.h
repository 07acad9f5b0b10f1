#pragma once
// The sample level's lighting: a directional light "Sun" turned down towards the board, and the level's render
// settings with their ambient colour.
#include <cstdint>
#include <vector>

class SerializedFileWriter;

namespace samplelights
{
// Where the sample puts things; tests read the same numbers.
constexpr float kSunPitchDegrees = 50.0f;
constexpr float kSunIntensity = 0.8f;
constexpr float kAmbient[3] = {0.25f, 0.25f, 0.3f};

// A directional light of the colour and intensity; shadow type 0 none, 1 hard, 2 soft, at the resolution (-1 the
// quality level's).
std::vector<uint8_t> DirectionalLightBody(int32_t gameObject, const float color[3], float intensity, int32_t shadowType,
                                          int32_t shadowResolution);
// A spot light drawn per pixel, of the colour, intensity, range and cone angle (degrees); shadows as above, with
// the depth bias.
std::vector<uint8_t> SpotLightBody(int32_t gameObject, const float color[3], float intensity, float range,
                                   float spotAngle, int32_t shadowType, int32_t shadowResolution, float shadowBias);
// A point light drawn per pixel, of the colour, intensity and range; shadows and bias as above.
std::vector<uint8_t> PointLightBody(int32_t gameObject, const float color[3], float intensity, float range,
                                    int32_t shadowType, int32_t shadowResolution, float shadowBias);
// Fog off, the ambient colour, no skybox, halo and flare defaults, no textures.
std::vector<uint8_t> RenderSettingsBody(const float ambient[3]);

// Adds "Sun" (game object, transform, light) and the render settings from the local ID on (4 IDs).
void AddLightObjects(SerializedFileWriter& file, int32_t firstID);
} // namespace samplelights
