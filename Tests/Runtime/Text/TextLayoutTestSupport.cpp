#include "Tests/Runtime/Text/TextLayoutTestSupport.h"

#include <cfloat>

Font* TextLayoutFixture::MakeBlockFont() { return Track(NewBlockFont()); }

Font* NewBlockFont()
{
    Font* font = static_cast<Font*>(Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    font->Reset();
    font->SetFontSize(10);
    font->SetLineSpacing(12.0f);
    font->SetAscent(10.0f);
    const Rectf uv(0.0f, 0.0f, 0.1f, 0.1f), quad(1.0f, -1.0f, 8.0f, -10.0f);
    for (uint32_t c = 0x21; c < 0x7F; ++c)
        font->AddCharacterRecord(uv, quad, c == 'W' ? 30.0f : c == 'i' ? 5.0f : 10.0f, c, false, 0, 0);
    font->AddCharacterRecord(Rectf(), Rectf(), 5.0f, ' ', false, 0, 0);
    font->GetKerningValues().push_back({'A', 'V', -2.0f});
    return font;
}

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
