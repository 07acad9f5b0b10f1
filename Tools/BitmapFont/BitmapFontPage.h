#pragma once
// A bitmap font page rendered from a font file with FreeType: the glyphs of the asked characters packed in
// rows into one alpha page, each with its rectangle (y from the top of the page), its offset from the pen
// (x from the pen, y down from the line's top) and its advance, and the face's kerning pairs among them.
#include <cstdint>
#include <string>
#include <vector>

namespace bitmapfont
{
struct Glyph
{
    int32_t code = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t offsetX = 0, offsetY = 0;
    int32_t advance = 0;
};

struct KerningPair
{
    int32_t previous = 0, next = 0, amount = 0;
};

struct Page
{
    int32_t pixelSize = 0;
    int32_t ascent = 0;  // baseline below the line's top, in pixels
    int32_t width = 0, height = 0;
    std::vector<uint8_t> alpha;  // width × height, row 0 at the top
    std::vector<Glyph> glyphs;
    std::vector<KerningPair> kerning;
};

// False with a message when the file cannot be read, FreeType cannot open it, or the glyphs do not fit a
// page of the width (the page grows downwards as needed).
bool RenderPage(const std::string& fontFile, int32_t pixelSize, const std::u32string& characters, int32_t pageWidth,
                Page& page, std::string& error);
} // namespace bitmapfont
