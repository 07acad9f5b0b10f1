#include "Tools/SampleBundle/SampleBitmapFont.h"

#include <cstdio>
#include <string>

#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace samplebitmapfont
{
bool RenderSamplePage(bitmapfont::Page& page)
{
    std::u32string ascii;
    for (char32_t c = 32; c < 127; ++c)
        ascii.push_back(c);
    std::string error;
    if (!bitmapfont::RenderPage(ORVEL_DEFAULT_FONT_FILE, kPixelSize, ascii, kPageWidth, page, error))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot render the bitmap font: %s\n", error.c_str());
        return false;
    }
    return true;
}

void WriteFontFields(ObjectBodyWriter& body, const bitmapfont::Page& page, int32_t atlasLocalID)
{
    body.PPtr(0, 0);                                        // material: the atlas's
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);   // texture rectangle, refreshed from the atlas
    // The glyph data: size, baseline below the line's top, page size, the page's sprite, the glyphs.
    body.Int32(page.pixelSize).Int32(page.ascent).Int32(page.width).Int32(page.height).String(kPageSpriteName);
    body.Int32(static_cast<int32_t>(page.glyphs.size()));
    for (const bitmapfont::Glyph& glyph : page.glyphs)
    {
        body.Int32(glyph.code).Int32(glyph.x).Int32(glyph.y).Int32(glyph.width).Int32(glyph.height);
        body.Int32(glyph.offsetX).Int32(glyph.offsetY).Int32(glyph.advance).Int32(0);
        // Kerning lives on the second glyph of each pair: (previous character, amount) flat.
        std::vector<int32_t> kerning;
        for (const bitmapfont::KerningPair& pair : page.kerning)
            if (pair.next == glyph.code)
                kerning.insert(kerning.end(), {pair.previous, pair.amount});
        body.Int32(static_cast<int32_t>(kerning.size()));
        for (int32_t value : kerning)
            body.Int32(value);
    }
    body.PPtr(0, atlasLocalID).PPtr(0, 0);                  // atlas, no replacement
    body.Int32(1).String(kSymbolSequence).String(kSymbolSprite);
    body.PPtr(0, 0).Int32(kPixelSize).Int32(0);             // no engine font, its size and style
}
} // namespace samplebitmapfont
