#include "Tools/BitmapFont/BitmapFontPage.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace bitmapfont
{
namespace
{
// One pixel of clear space around every glyph keeps neighbours out of filtered samples.
constexpr int32_t kGlyphGap = 1;

int32_t Pixels(FT_Pos value26dot6)
{
    return static_cast<int32_t>(std::lround(static_cast<double>(value26dot6) / 64.0));
}
} // namespace

bool RenderPage(const std::string& fontFile, int32_t pixelSize, const std::u32string& characters, int32_t pageWidth,
                Page& page, std::string& error)
{
    page = Page{};
    page.pixelSize = pixelSize;
    page.width = pageWidth;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        error = "FreeType does not start";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
    {
        error = "cannot open the font '" + fontFile + "'";
        if (face != nullptr)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
        return false;
    }
    page.ascent = Pixels(face->size->metrics.ascender);

    struct Rendered
    {
        Glyph glyph;
        std::vector<uint8_t> pixels;
    };
    std::vector<Rendered> rendered;
    int32_t penX = kGlyphGap, penY = kGlyphGap, rowHeight = 0;
    bool ok = true;
    for (char32_t c : characters)
    {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        Rendered r;
        r.glyph.code = static_cast<int32_t>(c);
        r.glyph.width = static_cast<int32_t>(slot->bitmap.width);
        r.glyph.height = static_cast<int32_t>(slot->bitmap.rows);
        r.glyph.offsetX = slot->bitmap_left;
        r.glyph.offsetY = page.ascent - slot->bitmap_top;
        r.glyph.advance = Pixels(slot->advance.x);
        if (r.glyph.width + 2 * kGlyphGap > pageWidth)
        {
            error = "a glyph is wider than the page";
            ok = false;
            break;
        }
        if (penX + r.glyph.width + kGlyphGap > pageWidth)
        {
            penX = kGlyphGap;
            penY += rowHeight + kGlyphGap;
            rowHeight = 0;
        }
        r.glyph.x = penX;
        r.glyph.y = penY;
        penX += r.glyph.width + kGlyphGap;
        rowHeight = std::max(rowHeight, r.glyph.height);
        r.pixels.resize(static_cast<size_t>(r.glyph.width) * static_cast<size_t>(r.glyph.height));
        for (int32_t row = 0; row < r.glyph.height; ++row)
            for (int32_t col = 0; col < r.glyph.width; ++col)
                r.pixels[static_cast<size_t>(row * r.glyph.width + col)] =
                    slot->bitmap.buffer[row * slot->bitmap.pitch + col];
        rendered.push_back(std::move(r));
    }
    if (ok)
    {
        page.height = 1;
        while (page.height < penY + rowHeight + kGlyphGap)
            page.height *= 2;
        page.alpha.assign(static_cast<size_t>(page.width) * static_cast<size_t>(page.height), 0);
        for (const Rendered& r : rendered)
        {
            for (int32_t row = 0; row < r.glyph.height; ++row)
                for (int32_t col = 0; col < r.glyph.width; ++col)
                    page.alpha[static_cast<size_t>((r.glyph.y + row) * page.width + r.glyph.x + col)] =
                        r.pixels[static_cast<size_t>(row * r.glyph.width + col)];
            page.glyphs.push_back(r.glyph);
        }
        if (FT_HAS_KERNING(face))
        {
            for (const Glyph& first : page.glyphs)
                for (const Glyph& second : page.glyphs)
                {
                    FT_Vector kern{0, 0};
                    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(first.code)),
                                       FT_Get_Char_Index(face, static_cast<FT_ULong>(second.code)), FT_KERNING_DEFAULT,
                                       &kern) == 0 &&
                        Pixels(kern.x) != 0)
                        page.kerning.push_back(KerningPair{first.code, second.code, Pixels(kern.x)});
                }
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}
} // namespace bitmapfont
