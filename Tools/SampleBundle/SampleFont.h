#pragma once
// The built-in dynamic font "Arial.ttf": its font, material and alpha texture bodies, with DejaVuSans.ttf
// of the DejaVu core fonts embedded.
#include <cstdint>
#include <string>
#include <vector>

namespace samplefont
{
// Local IDs of the built-in resource table.
enum : int32_t
{
    kFontMatLocalID = 9180,
    kMaterialLocalID = 10100,
    kShaderLocalID = 10101,
    kFontLocalID = 10102,
    kTextureLocalID = 10103,
};

// The font at size 16: ascent, line spacing and the kerning pairs of printable ASCII as FreeType gives them
// for the file. Empty (with a message) when the file cannot be read or FreeType cannot open it.
std::vector<uint8_t> FontBody(const std::string& fontFile);
// The material on the font shader with the font texture as its main texture.
std::vector<uint8_t> MaterialBody();
// "Font.mat": a material on the font shader without a texture, for text elements that have none of their own.
std::vector<uint8_t> FontMatBody();
// A 256 × 256 alpha texture, cleared; the font sizes and clears it itself when it loads.
std::vector<uint8_t> TextureBody();
} // namespace samplefont
