#pragma once
// Sprite renderers of the demo level: the ring sprites side by side and overlapping, the tight one in front
// (a higher sorting order) tinted, both drawn through the built-in default sprite material.
#include <cstdint>
#include <vector>

class SerializedFileWriter;

namespace samplespriterenderers
{
// Local IDs of the default sprite shader and material in the built-in resources.
constexpr int32_t kDefaultShaderLocalID = 10753;
constexpr int32_t kDefaultMaterialLocalID = 10754;

// Ring centres in the level, right of the sign's upper rows (the camera looks along +z from the origin); the ring texture is 64 pixels at 100 per
// unit, so each ring is 0.64 units wide.
constexpr float kBackRing[3] = {1.9f, 3.0f, 8.0f};
constexpr float kFrontRing[3] = {2.15f, 2.8f, 8.0f};
constexpr float kRingHalfSide = 0.32f;
constexpr float kFrontTint[4] = {0.4f, 0.6f, 1.0f, 1.0f};

constexpr int32_t kFirstObjectLocalID = 983; // 6 objects

// "SampleSpriteSwap": the script that trades the rings' sprites and tints the front one at a known frame (the
// script asset, then its object, transform and behaviour).
constexpr int32_t kSpriteSwapLocalID = 3630;

// A sprite renderer: enabled, no shadows, no lightmap, the default sprite material of the built-in resources
// (builtinFileID, the file's index of them), the sorting order, then the sprite and its tint.
std::vector<uint8_t> SpriteRendererBody(int32_t gameObject, int32_t builtinFileID, int16_t sortingOrder,
                                        int32_t sprite, const float tint[4]);
// The built-in default sprite material "Sprites-Default.mat" on its shader, without a texture of its own.
void AddDefaultSpriteMaterial(SerializedFileWriter& file);
// The two renderers; builtinFileID is the level's file ID of the built-in resources.
void AddRingSpriteRenderers(SerializedFileWriter& file, int32_t builtinFileID);
void AddSpriteSwap(SerializedFileWriter& file);
} // namespace samplespriterenderers
