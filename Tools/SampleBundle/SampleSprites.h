#pragma once
// The sprite toolkit's sample content: an atlas drawn here (two flat squares), its sprite collection, and a
// sprite showing the first of them below the cube.
#include <cstdint>

class SerializedFileWriter;

namespace samplesprites
{
// The atlas's first square, which the level's sprite shows.
constexpr uint8_t kSpriteColor[3] = {40, 190, 70};
// The sprite's centre in the level (a unit square facing the camera) and its side.
constexpr float kSpriteX = 0.0f;
constexpr float kSpriteY = -3.0f;
constexpr float kSpriteDistance = 8.0f;
constexpr float kSpriteSide = 1.0f;

// Local IDs from 500: the script assets of the collection and the sprite (listed by the script manager).
constexpr int32_t kCollectionScriptLocalID = 500;
constexpr int32_t kSpriteScriptLocalID = 501;
// The sprite shader, then the atlas, material, collection and sprite objects.
constexpr int32_t kShaderLocalID = 502;
constexpr int32_t kFirstObjectLocalID = 503;

// The two script assets alone (an empty level still lists them).
void AddSpriteScripts(SerializedFileWriter& file);
// The atlas, its material (through the shader at kShaderLocalID, written by the caller), the collection on
// "SampleSprites" and the sprite "SampleSprite" (transform, mesh filter, mesh renderer, sprite). False when
// the atlas cannot be encoded.
bool AddSpriteObjects(SerializedFileWriter& file);
} // namespace samplesprites
