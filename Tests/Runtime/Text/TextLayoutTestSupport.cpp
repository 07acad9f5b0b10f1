#include "Tests/Runtime/Text/TextLayoutTestSupport.h"

#include <cfloat>

Font* TextLayoutFixture::MakeBlockFont() { return Track(NewBlockFont()); }

TextLayoutSettings Settings(const std::u16string& text, Font* font)
{
    TextLayoutSettings settings;
    settings.text = MakeUTF16(text);
    settings.font = font;
    settings.maxHeight = FLT_MAX;
    return settings;
}

LaidOutText Lay(const TextLayoutSettings& settings)
{
    LaidOutText out;
    TextLayout layout(settings, out.vertices);
    out.prepared = layout.PrepareLayout();
    out.fits = layout.LayOutText();
    out.vertexCount = layout.GetVertexCount();
    out.cursors = layout.GetCursorPositions();
    out.advances = layout.GetAdvances();
    out.lineStarts = layout.GetLineStarts();
    out.lineHeights = layout.GetLineHeights();
    out.materialCount = layout.GetMaterialCount();
    for (int m = 0; m < TextLayout::kMaxMaterials; ++m)
    {
        const TextIndexList& list = layout.GetIndices(m);
        out.indices.emplace_back(list.Data(), list.Data() + list.Size());
    }
    out.maxLineWidth = layout.GetMaxLineWidth();
    out.penY = layout.GetPenY();
    out.rect = layout.GetTextRect();
    out.tags = layout.GetFormatTags();
    return out;
}

UTF16String MakeUTF16(const std::u16string& text)
{
    UTF16String result;
    result.CopyFrom(reinterpret_cast<const uint16_t*>(text.data()), int32_t(text.size()));
    return result;
}
