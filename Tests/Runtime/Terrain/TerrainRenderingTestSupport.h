#pragma once
// Small terrains for the splat and patch tests: solid splat textures, flat or bumpy heights, and game objects
// with a camera.
#include <cstdint>

#include "Runtime/Math/ColorRGBA32.h"
#include "Tests/Runtime/Terrain/TerrainTestSupport.h"

class Camera;
class Texture2D;

namespace terraintest
{
// A readable RGBA texture of one colour, with a mip chain.
Texture2D* SolidTexture(int side, uint8_t r, uint8_t g, uint8_t b, bool mipMaps = true);
// An A,R,G,B alphamap of one weight set per texel, chosen by column: left of split the first, else the second.
Texture2D* SplitAlphamap(int side, const uint8_t left[4], const uint8_t right[4]);
// Appends a splat with the texture and tile size.
void AddSplat(TerrainData& data, Texture2D* texture, float tile = 15.0f, float offsetX = 0.0f, float offsetZ = 0.0f);
// Level ground at height 0 over (16 * 2^levels) units a side, one unit a sample.
void MakeFlat(TerrainData& data, int levels);
// A camera on its own active game object at position, looking along +z (no rotation) or straight down.
Camera* NewTerrainCamera(const Vector3f& position, bool lookDown);
// Reads texel (x, y) of mip 0 as RGBA.
ColorRGBA32 TexelOf(Texture2D& texture, int x, int y);
} // namespace terraintest
