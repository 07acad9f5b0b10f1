#pragma once
// The sprite toolkit's sample text: a bitmap font rasterised here with FreeType (printable ASCII, the face's
// kerning, an RGBA atlas of white glyphs), and a text mesh showing digits in a set colour below the sprite.
#include <cstdint>
#include <string>
#include <vector>

class SerializedFileWriter;

namespace sampletoolkittext
{
constexpr const char* kDigits = "1234";
constexpr uint8_t kDigitsColor[3] = {220, 40, 200};
// The text mesh's place (anchored middle centre: the digits' line is centred on it) and the font's size, in level
// units.
constexpr float kDigitsX = 0.0f;
constexpr float kDigitsY = -4.1f;
constexpr float kDigitsDistance = 8.0f;
constexpr int32_t kFontPixelSize = 48;
constexpr float kUnitsPerFontPixel = 1.0f / 64.0f;

// The font alone from the local ID on (5 IDs): the atlas texture, its material and the font on "SampleToolkitFont".
// A render queue of 0 or more draws its texts in that queue (after the shader's own, over the sprites), -1 in the
// shader's.
bool AddToolkitFont(SerializedFileWriter& file, int32_t firstLocalID, int32_t shaderLocalID, const std::string& fontFile,
                    int32_t renderQueue = -1);
// A text mesh on the font (the font's behaviour's local ID; 0 for none yet) in its current layout, the legacy
// fields empty: the text in one colour, middle centre, kerned, no codes, at the scale given.
std::vector<uint8_t> TextMeshBody(int32_t gameObject, int32_t font, const char* text, const uint8_t (&color)[3],
                                  float scale = 1.0f);
// From the local ID on (8 IDs): the atlas texture, the font's material (through the shader given), the font on
// "SampleToolkitFont" and the text mesh "SampleDigits". False (with a message) when the font cannot be rasterised.
bool AddToolkitTextObjects(SerializedFileWriter& file, int32_t firstLocalID, int32_t shaderLocalID,
                           const std::string& fontFile);
} // namespace sampletoolkittext
