// Measuring a printed text, fitting the end of a text into the box and finding the nearest caret position.
#include <cmath>
#include <limits>

#include "ScriptAPI/Math/Mathf.h"
#include "Toolkits/UI/Text/PexaText.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

Vector2 PexaText::MeasurePrinted(String* text)
{
    if (String::IsNullOrEmpty(text))
        return Vector2(0.0f, 0.0f);
    Ref<String> plain = markupOn ? StripSymbols(text) : Ref<String>(text);
    RequestGlyphs(plain.Get());
    const int32_t length = plain->get_Length();
    const char16_t* chars = plain->Chars();
    const float box = static_cast<float>(boxWidth);
    float x = 0.0f, y = 0.0f, maxX = 0.0f;
    int32_t prev = 0;
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t c = chars[i];
        if (c == u'\n')
        {
            maxX = Mathf::Max(maxX, x);
            x = 0.0f;
            y += lineStep;
            continue;
        }
        if (c < 32)
            continue;
        float w;
        Ref<PexaSymbol> s = symbolsActive ? MatchSymbolAt(plain.Get(), i, length) : nullptr;
        if (s != nullptr)
            w = charStep + static_cast<float>(s->get_advance()) * sizeScale;
        else
        {
            w = GlyphAdvance(c, prev);
            if (w == 0.0f)
                continue;
            w += charStep;
        }
        if (static_cast<float>(Mathf::RoundToInt(x + w)) > box)
        {
            if (x > maxX)
                maxX = x - charStep;
            x = w;
            y += lineStep;
        }
        else
            x += w;
        if (s != nullptr)
        {
            i += s->get_length() - 1;
            prev = 0;
        }
        else
            prev = c;
    }
    if (x > maxX)
        maxX = x - charStep;
    return Vector2(maxX, y + lineStep);
}

int32_t PexaText::FitOffsetFromEnd(String* text)
{
    if (String::IsNullOrEmpty(text) || boxWidth < 1)
        return 0;
    RequestGlyphs(text);
    if (advanceList == nullptr)
        advanceList = managed::New<PexaList<float>>();
    PexaList<float>* advances = advanceList.Get();
    const int32_t length = text->get_Length();
    const char16_t* chars = text->Chars();
    int32_t prev = 0;
    for (int32_t i = 0; i < length; ++i)
    {
        Ref<PexaSymbol> s = symbolsActive ? MatchSymbolAt(text, i, length) : nullptr;
        if (s != nullptr)
        {
            advances->Add(charStep + static_cast<float>(s->get_advance()) * sizeScale);
            const int32_t n = s->get_length();
            for (int32_t k = 1; k < n; ++k)
                advances->Add(0.0f);
            i += n - 1;
            prev = 0;
            continue;
        }
        const float w = GlyphAdvance(chars[i], prev);
        prev = chars[i];
        if (w != 0.0f)
            advances->Add(w + charStep);
    }
    float remaining = static_cast<float>(boxWidth);
    int32_t k = advances->size;
    int32_t result = 0;
    if (k > 0)
    {
        for (;;)
        {
            remaining -= (*advances->buffer)[k - 1];
            if (k > 1 && remaining > 0.0f)
                --k;
            else
                break;
        }
        result = k - 1 + (remaining < 0.0f ? 1 : 0);
    }
    advances->Clear();
    return result;
}

Ref<String> PexaText::TailThatFits(String* text)
{
    const int32_t offset = FitOffsetFromEnd(text);
    if (text == nullptr || offset == 0)
        return text;
    return text->Substring(offset);
}

int32_t PexaText::NearestVertexIndex(PexaList<Vector3>* verts, float x, float y)
{
    managed::NullCheck(verts);
    int32_t best = 0;
    float bestDy = std::numeric_limits<float>::max(), bestDx = std::numeric_limits<float>::max();
    for (int32_t i = 0; i < verts->size; ++i)
    {
        const Vector3 v = (*verts->buffer)[i];
        const float dy = std::fabs(y - v.y);
        if (dy > bestDy)
            continue;
        const float dx = std::fabs(x - v.x);
        if (dy < bestDy)
        {
            best = i;
            bestDy = dy;
            bestDx = dx;
        }
        else if (dx < bestDx)
        {
            best = i;
            bestDx = dx;
        }
    }
    return best;
}
