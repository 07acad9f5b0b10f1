#include "Tests/Runtime/Text/BlockFont.h"

#include "Runtime/Objects/Object.h"
#include "Runtime/Text/Font.h"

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
