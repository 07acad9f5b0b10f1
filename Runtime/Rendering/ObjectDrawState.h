#pragma once
// Per-object device state the render loops, mesh renderers, projectors and batching set before each draw: the
// world matrix, the object's lightmaps with their keywords, and whether the quality level allows a pass.
#include <cstdint>

struct Matrix4x4f;
class LightmapSettings;
namespace Orvel
{
class Material;
}

// Loads the world matrix with its transform type (bits 0-1 scale kind, bit 2 odd negative scale) into the device.
void ApplyObjectMatrix(const Matrix4x4f& matrix, int32_t transformType);

// Turns the four lightmap keywords into ids once (at start-up).
void RegisterLightmapKeywords();
// Binds lightmap index's textures ("orvel_Lightmap", "orvel_LightmapInd", "orvel_LightmapThird"; black for a
// missing second or third), its scale/offset and, when asked, the lightmap matrix, and sets "LIGHTMAP_ON" and
// the directional keyword. Without that lightmap (or its first texture): "LIGHTMAP_OFF", "DIRLIGHTMAP_OFF" and
// false.
bool SetupObjectLightmaps(const LightmapSettings* settings, int32_t index, const float scaleOffset[4], bool setMatrix);
// The current quality level's pass options: soft vegetation in bit 0.
uint32_t GetQualityPassOptions();
// Whether the pass of the material's shader's current subshader requires no option the quality level lacks.
bool IsPassAllowedByQuality(int passIndex, const Orvel::Material& material);
