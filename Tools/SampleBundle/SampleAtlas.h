#pragma once
// The UI toolkit's sample atlas: one RGBA texture holding the sample bitmap font's page and a few sprites drawn
// by code, its material on the toolkit's plain shader, and an inactive "SampleAtlas" object carrying the atlas
// with its sprite records. The same picture is written as a PNG beside the bundle's data so a person can look at it.
#include <cstdint>
#include <string>

class SerializedFileWriter;

namespace sampleatlas
{
// Local IDs 100..109 of the main data, between the level's objects and the toolkit's shaders.
constexpr int32_t kTextureLocalID = 100;
constexpr int32_t kMaterialLocalID = 101;
constexpr int32_t kAtlasScriptLocalID = 102;
constexpr int32_t kFontScriptLocalID = 103;
constexpr int32_t kAtlasObjectLocalID = 104;  // its transform at 105, the atlas at 106
constexpr int32_t kAtlasLocalID = 106;
constexpr int32_t kFontObjectLocalID = 107;   // its transform at 108, the font at 109

constexpr int32_t kAtlasSize = 256;
constexpr const char* kAtlasName = "SampleAtlas";
constexpr const char* kPngFileName = "SampleAtlas.png";

// A sprite record as written: y from the top of the texture, the same border and padding on every side.
struct SpriteRecord
{
    const char* name;
    int32_t x, y, width, height;
    int32_t border, padding;
};
// The sprites drawn by code, below the font page (the font page's sprite is added after them).
constexpr SpriteRecord kDrawnSprites[] = {
    {"Button", 0, 176, 48, 24, 6, 0},
    {"Frame", 48, 176, 24, 24, 4, 0},
    {"Dot", 72, 176, 12, 12, 0, 2},
    {"Smile", 88, 176, 16, 16, 0, 0},
    {"Bullet", 104, 176, 16, 16, 0, 0},
    {"Net", 120, 176, 48, 48, 0, 0},
    {"Barrel", 168, 176, 16, 40, 0, 0},
    {"CannonBase", 184, 176, 48, 48, 0, 0},
    {"LockChain", 232, 176, 8, 56, 0, 0},
    // Three frames of a flat-coloured animation, listed out of name order.
    {"run_2", 240, 176, 16, 16, 0, 0},
    {"run_10", 240, 192, 16, 16, 0, 0},
    {"run_1", 240, 208, 16, 16, 0, 0},
    // The example inventory's item icons (SampleAtlasIcons), in a row below the weapons.
    {"IconSword", 0, 224, 24, 24, 0, 0},
    {"IconShield", 24, 224, 24, 24, 0, 0},
    {"IconHelmet", 48, 224, 24, 24, 0, 0},
    {"IconArmor", 72, 224, 24, 24, 0, 0},
    {"IconBoots", 96, 224, 24, 24, 0, 0},
    {"IconRing", 120, 224, 24, 24, 0, 0},
    {"Blank", 144, 224, 8, 8, 0, 0},  // plain white, for widgets that take their colour from their tint
};
// The frames' colours, in the name order run_1, run_10, run_2.
constexpr uint8_t kRunFrameColors[3][3] = {{240, 140, 40}, {150, 80, 220}, {60, 200, 90}};
constexpr int32_t kFontPageTop = 0;     // the font page's sprite starts at the top left
constexpr int32_t kFontPageMaxHeight = 170;

// Adds the texture, material, the two script assets, the atlas object and the font object (local IDs 100..109);
// false with a message when the font cannot be rendered or the PNG cannot be written.
bool AddAtlasAndFont(SerializedFileWriter& file, int32_t plainShaderLocalID, const std::string& pngPath);
} // namespace sampleatlas
