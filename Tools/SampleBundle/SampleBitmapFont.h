#pragma once
// The UI toolkit's sample bitmap font: DejaVu Sans rendered with FreeType into a page that sits in the sample
// atlas as one sprite, its glyph records with the face's kerning pairs, and one symbol drawn from an atlas sprite.
#include <cstdint>

#include "Tools/BitmapFont/BitmapFontPage.h"

class ObjectBodyWriter;

namespace samplebitmapfont
{
constexpr int32_t kPixelSize = 16;
constexpr int32_t kPageWidth = 256;
constexpr const char* kFontName = "SampleFont";
constexpr const char* kPageSpriteName = "DejaVu Sans 16";
constexpr const char* kSymbolSequence = ":)";
constexpr const char* kSymbolSprite = "Smile";

// The printable ASCII characters (32..126) rendered from the bundle's font file; false with a message.
bool RenderSamplePage(bitmapfont::Page& page);
// The font's script fields: no material of its own, glyph data from the page, on the given atlas, one symbol.
void WriteFontFields(ObjectBodyWriter& body, const bitmapfont::Page& page, int32_t atlasLocalID);
} // namespace samplebitmapfont
