// Breaking a text into lines that fit the box, and aligning finished lines.
#include <algorithm>
#include <string>

#include "ScriptAPI/Math/Mathf.h"
#include "Toolkits/UI/Text/PexaGlyphTable.h"
#include "Toolkits/UI/Text/PexaText.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;
using System::Text::StringBuilder;

namespace
{
void LinesAppend(StringBuilder* builder, const char16_t* chars, int32_t from, int32_t count)
{
    if (count > 0)
        builder->m_Chars.append(chars + from, static_cast<size_t>(count));
}

bool LinesEndsWithSpace(StringBuilder* builder)
{
    return builder->m_Chars.size() >= 2 && builder->m_Chars.back() == u' ';
}

// The text being built, written through a pointer: the loop below makes no call on its common path, so its
// pen stays in a register. Room is checked before each write (a break adds at most one character per
// character, so the first size suffices).
struct LinesWriter
{
    std::u16string& text;
    char16_t* base;
    char16_t* out;
    char16_t* limit;
    LinesWriter(std::u16string& t, int32_t length) : text(t)
    {
        text.resize(static_cast<size_t>(length) * 2 + 16);
        base = out = text.data();
        limit = base + text.size();
    }
    [[gnu::noinline]] void Grow(size_t more)
    {
        const size_t used = static_cast<size_t>(out - base);
        text.resize(std::max(text.size() * 2, used + more + 16));
        base = text.data();
        out = base + used;
        limit = base + text.size();
    }
    [[gnu::always_inline]] void Append(const char16_t* chars, int32_t from, int32_t count)
    {
        if (count <= 0)
            return;
        if (limit - out < count)
            Grow(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            out[i] = chars[from + i];
        out += count;
    }
    [[gnu::always_inline]] void Put(char16_t c)
    {
        if (out == limit)
            Grow(1);
        *out++ = c;
    }
    // BreakLine and TurnSpaceIntoBreak on the text so far.
    [[gnu::always_inline]] void EndLine(bool keepCharCount)
    {
        if (out - base >= 2 && out[-1] == u' ')
            out[-1] = u'\n';
        else if (!keepCharCount)
            Put(u'\n');
    }
    void Finish() { text.resize(static_cast<size_t>(out - base)); }
};

struct LinesPlainEnd
{
    int32_t offset, lineCount;
};

// BreakIntoLines's loop for a bitmap font without markup or symbols, with the same results.
[[gnu::noinline]] LinesPlainEnd LinesBreakPlainBitmap(const char16_t* chars, int32_t length, PexaFontData* data,
                                                      float box, int32_t maxLines, bool keepCharCount,
                                                      std::u16string& text)
{
    LinesWriter w(text, length);
    PexaGlyphEntry spare;
    const float charStep = PexaText::charStep;
    float remaining = box;
    int32_t start = 0, lineCount = 1, prev = 0, offset = 0;
    bool lineEmpty = true, cutShort = false;
    for (; offset < length; ++offset)
    {
        const char16_t c = chars[offset];
        if (c == u'\n')
        {
            if (lineCount == maxLines)
                break;
            remaining = box;
            if (start < offset)
                w.Append(chars, start, offset - start + 1);
            else
                w.Put(u'\n');
            lineEmpty = true;
            ++lineCount;
            start = offset + 1;
            prev = 0;
            continue;
        }
        const PexaGlyphEntry* g = PexaGlyphTable::Find(data, c, spare);
        float advance = g != nullptr ? PexaGlyphTable::Advance(*g, prev) : 0.0f;
        if (advance == 0.0f)
            continue;
        advance += charStep;
        remaining -= advance;
        if (c == u' ' && prev != u' ' && start < offset)
        {
            const bool lastLineFull = lineCount == maxLines && remaining <= 0.0f;
            w.Append(chars, start, lastLineFull ? offset - start : offset - start + 1);
            lineEmpty = false;
            start = offset + 1;
        }
        if (remaining < 0.0f)
        {
            if (!lineEmpty && lineCount < maxLines)
            {
                // The word moves to the next line.
                while (start < length && chars[start] == u' ')
                    ++start;
                offset = start - 1;
                ++lineCount;
                w.EndLine(keepCharCount);
                lineEmpty = true;
                prev = 0;
                remaining = box;
                continue;
            }
            // A word wider than the line, or the last allowed line: cut at this character.
            w.Append(chars, start, offset - start);
            if (lineCount == maxLines)
            {
                ++lineCount;
                cutShort = true;
                break;
            }
            w.EndLine(keepCharCount);
            ++lineCount;
            start = offset;
            if (c == u' ')
            {
                start = offset + 1;
                remaining = box;
            }
            else
                remaining = box - advance;
            lineEmpty = true;
            prev = 0;
            continue;
        }
        prev = c;
    }
    if (!cutShort && start < offset)
        w.Append(chars, start, std::min(offset, length) - start);
    w.Finish();
    return LinesPlainEnd{offset, lineCount};
}
} // namespace

void PexaText::BreakLine(StringBuilder* builder)
{
    managed::NullCheck(builder);
    if (LinesEndsWithSpace(builder))
        builder->m_Chars.back() = u'\n';
    else
        builder->m_Chars.push_back(u'\n');
}

void PexaText::TurnSpaceIntoBreak(StringBuilder* builder)
{
    managed::NullCheck(builder);
    if (LinesEndsWithSpace(builder))
        builder->m_Chars.back() = u'\n';
}

bool PexaText::BreakIntoLines(String* text, Ref<String>& result, bool keepCharCount)
{
    if (boxWidth < 1 || boxHeight < 1 || lineStep < 1.0f)
    {
        result = Ref<String>(String::Empty());
        return false;
    }
    const float height = lineLimit > 0 ? Mathf::Min(static_cast<float>(boxHeight), lineStep * static_cast<float>(lineLimit))
                                       : static_cast<float>(boxHeight);
    int32_t maxLines = lineLimit > 0 ? lineLimit : 1000000;
    maxLines = Mathf::FloorToInt(Mathf::Min(static_cast<float>(maxLines), height / lineStep) + 0.01f);
    if (maxLines <= 0)
    {
        result = Ref<String>(String::Empty());
        return false;
    }
    Ref<String> source = String::IsNullOrEmpty(text) ? Placeholder() : Ref<String>(text);
    RequestGlyphs(source.Get());
    const PexaGlyphPass pass;
    PexaFontData* bitmapData = nullptr;
    const bool bitmap = BitmapGlyphs(bitmapData);
    PexaGlyphEntry spare;
    if (breakBuilder == nullptr)
        breakBuilder = managed::New<StringBuilder>();
    StringBuilder* builder = breakBuilder.Get();
    builder->Clear();

    const int32_t length = source->get_Length();
    const char16_t* chars = source->Chars();
    const float box = static_cast<float>(boxWidth);
    if (bitmap && bitmapData != nullptr && !markupOn && !symbolsActive)
    {
        const LinesPlainEnd end =
            LinesBreakPlainBitmap(chars, length, bitmapData, box, maxLines, keepCharCount, builder->m_Chars);
        result = builder->ToString_Impl();
        if (end.offset >= length)
            return true;
        return end.lineCount <= Mathf::Min(lineLimit, maxLines);
    }
    float remaining = box;
    int32_t start = 0, lineCount = 1, prev = 0, offset = 0;
    bool lineEmpty = true, cutShort = false;
    auto endLine = [&] {
        if (keepCharCount)
            TurnSpaceIntoBreak(builder);
        else
            BreakLine(builder);
    };
    for (; offset < length; ++offset)
    {
        const char16_t c = chars[offset];
        if (c == u'\n')
        {
            if (lineCount == maxLines)
                break;
            remaining = box;
            if (start < offset)
                LinesAppend(builder, chars, start, offset - start + 1);
            else
                builder->m_Chars.push_back(u'\n');
            lineEmpty = true;
            ++lineCount;
            start = offset + 1;
            prev = 0;
            continue;
        }
        if (markupOn)
        {
            int32_t next = offset;
            if (ParseMarkupTag(source.Get(), next))
            {
                offset = next - 1;
                continue;
            }
        }
        Ref<PexaSymbol> symbol = symbolsActive ? MatchSymbolAt(source.Get(), offset, length) : nullptr;
        float w;
        if (symbol != nullptr)
            w = charStep + static_cast<float>(symbol->get_advance()) * sizeScale;
        else
        {
            if (bitmap)
            {
                const PexaGlyphEntry* g = bitmapData != nullptr ? PexaGlyphTable::Find(bitmapData, c, spare) : nullptr;
                w = g != nullptr ? PexaGlyphTable::Advance(*g, prev) : 0.0f;
            }
            else
                w = GlyphAdvance(c, prev);
            if (w == 0.0f)
                continue;
            w += charStep;
        }
        remaining -= w;
        if (c == u' ' && prev != u' ' && start < offset)
        {
            const bool lastLineFull = lineCount == maxLines && remaining <= 0.0f;
            LinesAppend(builder, chars, start, lastLineFull ? offset - start : offset - start + 1);
            lineEmpty = false;
            start = offset + 1;
        }
        if (remaining < 0.0f)
        {
            if (!lineEmpty && lineCount < maxLines)
            {
                // The word moves to the next line.
                while (start < length && chars[start] == u' ')
                    ++start;
                offset = start - 1;
                ++lineCount;
                endLine();
                lineEmpty = true;
                prev = 0;
                remaining = box;
                continue;
            }
            // A word wider than the line, or the last allowed line: cut at this character.
            LinesAppend(builder, chars, start, offset - start);
            if (lineCount == maxLines)
            {
                ++lineCount;
                cutShort = true;
                break;
            }
            endLine();
            ++lineCount;
            start = offset;
            if (c == u' ')
            {
                start = offset + 1;
                remaining = box;
            }
            else
                remaining = box - w;
            lineEmpty = true;
            prev = 0;
            if (symbol != nullptr)
                offset += symbol->get_length() - 1;
            continue;
        }
        if (symbol != nullptr)
        {
            offset += symbol->get_length() - 1;
            prev = 0;
        }
        else
            prev = c;
    }
    if (!cutShort && start < offset)
        LinesAppend(builder, chars, start, Mathf::Min(offset, length) - start);
    result = builder->ToString_Impl();
    if (offset >= length)
        return true;
    return lineCount <= Mathf::Min(lineLimit, maxLines);
}

void PexaText::AlignLine(PexaList<Vector3>* verts, int32_t first, float lineWidth)
{
    managed::NullCheck(verts);
    const int32_t count = verts->size;
    if (first < 0 || first >= count)
        return;
    Vector3* v = verts->buffer->Data();
    const float box = static_cast<float>(boxWidth);
    switch (lineAlignment)
    {
    case RightAligned:
    {
        const float pad = box - lineWidth;
        if (pad < 0.0f)
            return;
        for (int32_t i = first; i < count; ++i)
            v[i].x += pad;
        return;
    }
    case Centered:
    {
        float pad = (box - lineWidth) * 0.5f;
        if (pad < 0.0f)
            return;
        const int32_t a = Mathf::RoundToInt(box - lineWidth);
        const int32_t b = Mathf::RoundToInt(box);
        if (((a & 1) != 0) != ((b & 1) != 0))
            pad += 0.5f * sizeScale;
        for (int32_t i = first; i < count; ++i)
            v[i].x += pad;
        return;
    }
    case Justified:
    {
        const int32_t n = count - first;
        if (lineWidth < box * 0.65f || (box - lineWidth) * 0.5f < 1.0f || n < 4 || first + 4 >= count)
            return;
        const int32_t quads = n / 4;
        const float scale = box / lineWidth;
        for (int32_t q = 1; first + 4 * q < count; ++q)
        {
            const int32_t i = first + 4 * q;
            if (i + 3 >= count)
                break;
            const float x0 = v[i].x, x1 = v[i + 2].x;
            const float w = x1 - x0;
            const float t = Mathf::Clamp01((1.0f / static_cast<float>(quads - 1)) * static_cast<float>(q));
            const float left = Mathf::Lerp(x0 * scale, x1 * scale - w, t);
            const float right = Mathf::Lerp(x0 * scale + w, x1 * scale, t);
            v[i].x = v[i + 1].x = Mathf::Round(left);
            v[i + 2].x = v[i + 3].x = Mathf::Round(right);
        }
        return;
    }
    default:
        return;
    }
}
