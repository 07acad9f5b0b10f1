// Emitting a text's glyph quads, its caret positions and its caret and selection quads.
#include <cmath>

#include "ScriptAPI/Math/Mathf.h"
#include "Toolkits/UI/Text/PexaGlyphTable.h"
#include "Toolkits/UI/Text/PexaText.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

namespace
{
// Four items at once where the list has room; otherwise one by one, so it grows exactly as it always did.
// Part of the loops, with the items in registers: items passed in memory are read back whole just after
// being written field by field, which stalls.
template <typename T>
[[gnu::always_inline]] inline void EmitFour(PexaList<T>* list, T a, T b, T c, T d)
{
    if (list->buffer && list->size + 4 <= list->buffer->get_Length())
    {
        T* at = list->buffer->Data() + list->size;
        at[0] = a;
        at[1] = b;
        at[2] = c;
        at[3] = d;
        list->size += 4;
        return;
    }
    list->Add(a);
    list->Add(b);
    list->Add(c);
    list->Add(d);
}

[[gnu::always_inline]] inline void EmitQuad(PexaList<Vector3>* verts, Vector3 a, Vector3 b, Vector3 c, Vector3 d)
{
    EmitFour(verts, a, b, c, d);
}

[[gnu::always_inline]] inline void EmitRepeat(PexaList<Color32>* cols, Color32 color, int32_t times)
{
    int32_t k = 0;
    for (; k + 4 <= times; k += 4)
        EmitFour(cols, color, color, color, color);
    for (; k < times; ++k)
        cols->Add(color);
}

// Mathf.RoundToInt (halves to even) without the call, for the pen positions a line break tests.
int32_t EmitRoundToInt(float f)
{
    constexpr float kWhole = 8388608.0f;  // 2^23: from here on every float is a whole number
    const float a = std::fabs(f);
    if (a < kWhole)
    {
        const float r = (a + kWhole) - kWhole;  // rounds to the nearest, halves to even
        return static_cast<int32_t>(f < 0.0f ? -r : r);
    }
    if (a < 2147483520.0f)
        return static_cast<int32_t>(f);
    return Mathf::RoundToInt(f);
}

// A control character draws nothing: a line feed aligns the finished line and moves the pen to the start of
// the next. True when c was one.
[[gnu::always_inline]] inline bool EmitControl(char16_t c, PexaList<Vector3>* verts, int32_t& first, float& x, float& y,
                                               int32_t& prev)
{
    if (c >= 32)
        return false;
    prev = c;
    if (c != u'\n')
        return true;
    if (PexaText::lineAlignment != PexaText::LeftAligned)
    {
        PexaText::AlignLine(verts, first, x - PexaText::charStep);
        first = verts->size;
    }
    x = 0.0f;
    y += PexaText::lineStep;
    prev = 0;
    return true;
}

// Whether Mathf.RoundToInt(pen) > box, answered without rounding: a whole box b is passed when the pen is
// beyond b + 0.5, or at b + 0.5 with b odd (halves go to even). Exact while both are small enough for
// the half to be exact; past that it rounds as the test says.
struct PenWrap
{
    float box;
    float half;
    bool odd;
    bool exact;
    explicit PenWrap(float b)
        : box(b), half(b + 0.5f), odd((static_cast<int32_t>(b) & 1) != 0), exact(std::fabs(b) < 4194304.0f && b == std::floor(b))
    {
    }
    [[gnu::always_inline]] bool Passed(float pen) const
    {
        if (exact && std::fabs(pen) < 4194304.0f)
            return pen > half || (pen == half && odd);
        return static_cast<float>(EmitRoundToInt(pen)) > box;
    }
};

// A list's write position held in registers for a whole loop: colour bytes written through the list's own
// fields would oblige every later item to read those fields again. The list sees its size on Store (before
// anything reads it) and grows exactly as four Adds would have grown it.
template <typename T>
struct EmitCursor
{
    PexaList<T>* list;
    T* at;
    T* end;
    explicit EmitCursor(PexaList<T>* l) : list(l), at(nullptr), end(nullptr) { Load(); }
    void Load()
    {
        if (!list->buffer)
            return;
        T* data = list->buffer->Data();
        at = data + list->size;
        end = data + list->buffer->get_Length();
    }
    void Store()
    {
        if (list->buffer)
            list->size = static_cast<int32_t>(at - list->buffer->Data());
    }
    [[gnu::always_inline]] void Four(T a, T b, T c, T d)
    {
        if (end - at >= 4)
        {
            at[0] = a;
            at[1] = b;
            at[2] = c;
            at[3] = d;
            at += 4;
            return;
        }
        Store();
        list->Add(a);
        list->Add(b);
        list->Add(c);
        list->Add(d);
        Load();
    }
};

// What the plain loop below needs of EmitGeometry's set-up.
struct PlainBitmapEmit
{
    PexaFontData* data;
    Color32 tint;
    float uvLeft, uvTop, invW, invH, box;
};

// A glyph's emitted values at the pass's scale, texture and tint, for one kerning.
struct EmitReadyGlyph
{
    float minX, minY, maxX, maxY, advance;
    Vector2 uvA, uvB;
    Color32 tint;
};

void MakeEmitReady(const PexaGlyphEntry& e, int32_t prev, const PlainBitmapEmit& p, EmitReadyGlyph& r)
{
    PexaGlyphQuad g;
    PexaGlyphTable::Quad(e, prev, g);
    r.minX = g.posMin.x;
    r.minY = g.posMin.y;
    r.maxX = g.posMax.x;
    r.maxY = g.posMax.y;
    r.advance = g.advance;
    r.uvA = Vector2(p.uvLeft + p.invW * g.uvMin.x, p.uvTop - p.invH * g.uvMin.y);
    r.uvB = Vector2(p.uvLeft + p.invW * g.uvMax.x, p.uvTop - p.invH * g.uvMax.y);
    if (g.channel == 0 || g.channel == 15)
    {
        r.tint = p.tint;
        return;
    }
    Color mask = Color(p.tint) * 0.49f;
    if (g.channel == 1)
        mask.b += 0.51f;
    else if (g.channel == 2)
        mask.g += 0.51f;
    else if (g.channel == 4)
        mask.r += 0.51f;
    else if (g.channel == 8)
        mask.a += 0.51f;
    r.tint = mask;
}

// EmitGeometry's loop for its most common case, with the same results and fewer questions per character: a
// bitmap font, no markup (so one tint and no sub- or superscript, bold, italic, underline or strike), no
// symbols, no gradient, and all three lists. A glyph's values are worked out once per call for the codes below
// 128 when no kerning applies. Returns the pen's x at the end. Kept out of line: inside EmitGeometry its values
// would not fit the registers.
[[gnu::noinline]] float EmitPlainBitmapText(const char16_t* chars, int32_t length, const PlainBitmapEmit& p,
                                            PexaList<Vector3>* verts, PexaList<Vector2>* uvs, PexaList<Color32>* cols,
                                            int32_t& first)
{
    const bool aligned = PexaText::lineAlignment != PexaText::LeftAligned;
    const float charStep = PexaText::charStep;
    const float narrowing = charStep < 0.0f ? charStep : 0.0f;
    const PenWrap wrap(p.box);
    PexaGlyphEntry spare;
    EmitReadyGlyph ready[128];
    uint64_t readyBits[2] = {0, 0};
    EmitReadyGlyph kerned;
    float x = 0.0f, y = 0.0f;
    int32_t prev = 0;
    EmitCursor<Vector3> v(verts);
    EmitCursor<Vector2> u(uvs);
    EmitCursor<Color32> k(cols);
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t c = chars[i];
        if (c < 32)
        {
            v.Store();
            EmitControl(c, verts, first, x, y, prev);
            continue;
        }
        const PexaGlyphEntry* e = PexaGlyphTable::Find(p.data, c, spare);
        if (e == nullptr)
            continue;
        const EmitReadyGlyph* r = &kerned;
        if (c < 128 && PexaGlyphTable::Kerning(*e, prev) == 0)
        {
            r = &ready[c];
            const uint64_t bit = uint64_t(1) << (c & 63);
            if ((readyBits[c >> 6] & bit) == 0)
            {
                MakeEmitReady(*e, 0, p, ready[c]);
                readyBits[c >> 6] |= bit;
            }
        }
        else
            MakeEmitReady(*e, prev, p, kerned);
        if (wrap.Passed(x + (r->advance + narrowing)))
        {
            if (x == 0.0f)
                break;
            v.Store();
            if (aligned && first < verts->size)
            {
                PexaText::AlignLine(verts, first, x - charStep);
                first = verts->size;
            }
            x = 0.0f;
            y += PexaText::lineStep;
        }
        const float left = x + r->minX, right = x + r->maxX;
        const float bottom = r->minY - y, top = r->maxY - y;
        x += charStep + r->advance;
        prev = c;
        if (c == u' ')
            continue;
        const Vector2 a = r->uvA, b = r->uvB;
        u.Four(a, Vector2(a.x, b.y), b, Vector2(b.x, a.y));
        k.Four(r->tint, r->tint, r->tint, r->tint);
        v.Four(Vector3(left, bottom, 0.0f), Vector3(left, top, 0.0f), Vector3(right, top, 0.0f), Vector3(right, bottom, 0.0f));
    }
    v.Store();
    u.Store();
    k.Store();
    return x;
}
} // namespace

void PexaText::EmitGeometry(String* text, PexaList<Vector3>* verts, PexaList<Vector2>* uvs, PexaList<Color32>* cols)
{
    if (String::IsNullOrEmpty(text))
        return;
    managed::NullCheck(verts);
    Ref<String> keepText(text);
    int32_t first = verts->size;
    RequestGlyphs(text);
    const PexaGlyphPass pass;
    PexaFontData* bitmapData = nullptr;
    const bool bitmap = BitmapGlyphs(bitmapData);
    PexaGlyphEntry spare;
    PexaList<Color>* stack = Colors();
    stack->Clear();
    stack->Add(Color(1.0f, 1.0f, 1.0f, 1.0f));

    Color low = baseTint * gradientLow;
    Color high = baseTint * gradientHigh;
    Color32 current = baseTint;
    uint8_t currentAlpha = current.a;

    Ref<UIFont> font = OrvelEngine::Object::op_Implicit(bitmapSource.Get()) ? bitmapSource : nullptr;
    Rect uvRect(0.0f, 0.0f, 1.0f, 1.0f);
    float invW = 0.0f, invH = 0.0f;
    if (font != nullptr)
    {
        uvRect = font->get_textureRect();
        invW = uvRect.width / static_cast<float>(font->get_textureWidth());
        invH = uvRect.height / static_cast<float>(font->get_textureHeight());
    }
    const float gradientBase = static_cast<float>(requestSize) * densityFactor;
    const float box = static_cast<float>(boxWidth);
    float x = 0.0f, y = 0.0f;
    int32_t prev = 0, sub = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    const int32_t length = text->get_Length();
    const char16_t* chars = text->Chars();

    // Takes the pen by value: a pen captured by reference would live in memory for the whole loop.
    auto finishLine = [verts, &first](float pen) {
        if (lineAlignment != LeftAligned && first < verts->size)
        {
            AlignLine(verts, first, pen - charStep);
            first = verts->size;
        }
    };
    auto pixelUv = [&](Vector2 uv) {
        if (font == nullptr)
            return uv;
        return Vector2(uvRect.get_xMin() + invW * uv.x, uvRect.get_yMax() - invH * uv.y);
    };
    if (!markupOn && !symbolsActive && !gradientOn && bitmap && bitmapData != nullptr && font != nullptr &&
        uvs != nullptr && cols != nullptr)
    {
        const PlainBitmapEmit plain{bitmapData, current, uvRect.get_xMin(), uvRect.get_yMax(), invW, invH, box};
        x = EmitPlainBitmapText(chars, length, plain, verts, uvs, cols, first);
        if (lineAlignment != LeftAligned && first < verts->size)
            AlignLine(verts, first, x - charStep);
        stack->Clear();
        return;
    }

    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t c = chars[i];
        if (EmitControl(c, verts, first, x, y, prev))
            continue;
        if (markupOn)
        {
            int32_t next = i;
            if (ParseMarkupTag(text, next, stack, premultiplyAlpha, sub, bold, italic, underline, strike))
            {
                const Color f = baseTint * (*stack->buffer)[stack->size - 1];
                current = f;
                currentAlpha = current.a;
                if (gradientOn)
                {
                    low = gradientLow * f;
                    high = gradientHigh * f;
                }
                i = next - 1;
                continue;
            }
        }
        if (symbolsActive)
        {
            Ref<PexaSymbol> s = MatchSymbolAt(text, i, length);
            if (s != nullptr)
            {
                float left = x + static_cast<float>(s->get_offsetX()) * sizeScale;
                float right = left + static_cast<float>(s->get_width()) * sizeScale;
                float top = -(y + static_cast<float>(s->get_offsetY()) * sizeScale);
                float bottom = top - static_cast<float>(s->get_height()) * sizeScale;
                if (static_cast<float>(Mathf::RoundToInt(x + static_cast<float>(s->get_advance()) * sizeScale)) > box)
                {
                    if (x == 0.0f)
                        break;
                    finishLine(x);
                    left -= x;
                    right -= x;
                    top -= lineStep;
                    bottom -= lineStep;
                    x = 0.0f;
                    y += lineStep;
                }
                EmitQuad(verts, Vector3(left, bottom, 0.0f), Vector3(left, top, 0.0f), Vector3(right, top, 0.0f),
                         Vector3(right, bottom, 0.0f));
                x += charStep + static_cast<float>(s->get_advance()) * sizeScale;
                i += s->get_length() - 1;
                prev = 0;
                if (uvs != nullptr)
                {
                    const Rect r = s->get_uvRect();
                    uvs->Add(Vector2(r.get_xMin(), r.get_yMin()));
                    uvs->Add(Vector2(r.get_xMin(), r.get_yMax()));
                    uvs->Add(Vector2(r.get_xMax(), r.get_yMax()));
                    uvs->Add(Vector2(r.get_xMax(), r.get_yMin()));
                }
                if (cols != nullptr)
                    EmitRepeat(cols, symbolMode == SymbolsTinted ? current : Color32(255, 255, 255, currentAlpha), 4);
                continue;
            }
        }
        PexaGlyphQuad g;
        if (bitmap)
        {
            const PexaGlyphEntry* e = bitmapData != nullptr ? PexaGlyphTable::Find(bitmapData, c, spare) : nullptr;
            if (e == nullptr)
                continue;
            PexaGlyphTable::Quad(*e, prev, g);
        }
        else
        {
            const GlyphQuad* loaded = LoadGlyph(c, prev);
            if (loaded == nullptr)
                continue;
            g = PexaGlyphQuad{loaded->posMin, loaded->posMax, loaded->uvMin, loaded->uvMax, loaded->advance, loaded->channel,
                              loaded->uvRotated};
        }
        Vector2 posMin = g.posMin, posMax = g.posMax;
        const Vector2 uvMin = g.uvMin, uvMax = g.uvMax;
        const float advance = g.advance;
        const int32_t channel = g.channel;
        const bool rotated = g.uvRotated;
        if (sub != 0)
        {
            posMin = posMin * 0.75f;
            posMax = posMax * 0.75f;
            const float shift = sub == 1 ? -sizeScale * static_cast<float>(nominalSize) * 0.4f
                                         : sizeScale * static_cast<float>(nominalSize) * 0.05f;
            posMin.y += shift;
            posMax.y += shift;
        }
        const float adv = advance + (charStep < 0.0f ? charStep : 0.0f);
        if (static_cast<float>(EmitRoundToInt(x + adv)) > box)
        {
            if (x == 0.0f)
                break;
            finishLine(x);
            x = 0.0f;
            y += lineStep;
        }
        const float left = x + posMin.x, right = x + posMax.x;
        const float bottom = posMin.y - y, top = posMax.y - y;
        const float penBefore = x;
        x += sub != 0 ? (charStep + advance) * 0.75f : charStep + advance;
        if (c == u' ' && !underline && !strike)
        {
            prev = c;
            continue;
        }
        const int32_t copies = bold ? 4 : 1;
        if (uvs != nullptr)
        {
            const Vector2 a = pixelUv(uvMin), b = pixelUv(uvMax);
            const Vector2 second = rotated ? Vector2(b.x, a.y) : Vector2(a.x, b.y);
            const Vector2 fourth = rotated ? Vector2(a.x, b.y) : Vector2(b.x, a.y);
            for (int32_t k = 0; k < copies; ++k)
                EmitFour(uvs, a, second, b, fourth);
        }
        if (cols != nullptr)
        {
            if (channel == 0 || channel == 15)
            {
                if (gradientOn)
                {
                    const float lo = (gradientBase + posMin.y / sizeScale) / gradientBase;
                    const float hi = (gradientBase + posMax.y / sizeScale) / gradientBase;
                    gradientColorLow = Color::Lerp(low, high, lo);
                    gradientColorHigh = Color::Lerp(low, high, hi);
                    for (int32_t k = 0; k < copies; ++k)
                        EmitFour(cols, gradientColorLow, gradientColorHigh, gradientColorHigh, gradientColorLow);
                }
                else
                    EmitRepeat(cols, current, 4 * copies);
            }
            else
            {
                Color k = Color(current) * 0.49f;
                if (channel == 1)
                    k.b += 0.51f;
                else if (channel == 2)
                    k.g += 0.51f;
                else if (channel == 4)
                    k.r += 0.51f;
                else if (channel == 8)
                    k.a += 0.51f;
                EmitRepeat(cols, k, 4 * copies);
            }
        }
        const float slant = italic ? static_cast<float>(nominalSize) * 0.1f * ((top - bottom) / static_cast<float>(nominalSize)) : 0.0f;
        if (!bold)
            EmitQuad(verts, Vector3(left - slant, bottom, 0.0f), Vector3(left + slant, top, 0.0f),
                     Vector3(right + slant, top, 0.0f), Vector3(right - slant, bottom, 0.0f));
        else
        {
            for (int32_t k = 0; k < 4; ++k)
            {
                const float p = kBoldOffsets[2 * k] + slant, dy = kBoldOffsets[2 * k + 1];
                EmitQuad(verts, Vector3(left - p, bottom + dy, 0.0f), Vector3(left + p, top + dy, 0.0f),
                         Vector3(right + p, top + dy, 0.0f), Vector3(right - p, bottom + dy, 0.0f));
            }
        }
        if (underline || strike)
        {
            GlyphQuad* d = LoadGlyph(strike ? u'-' : u'_', c);
            if (d != nullptr)
            {
                if (uvs != nullptr)
                {
                    const Vector2 centre = (pixelUv(d->uvMin) + pixelUv(d->uvMax)) * 0.5f;
                    for (int32_t k = 0; k < 4; ++k)
                        uvs->Add(centre);
                }
                EmitQuad(verts, Vector3(penBefore, d->posMin.y - y, 0.0f), Vector3(penBefore, d->posMax.y - y, 0.0f),
                         Vector3(x, d->posMax.y - y, 0.0f), Vector3(x, d->posMin.y - y, 0.0f));
                if (cols != nullptr)
                {
                    Color line = current;
                    if (strike)
                    {
                        line.r *= 0.5f;
                        line.g *= 0.5f;
                        line.b *= 0.5f;
                    }
                    line.a *= 0.75f;
                    cols->Add(line);
                    cols->Add(current);
                    cols->Add(current);
                    cols->Add(line);
                }
            }
        }
        prev = c;
    }
    if (lineAlignment != LeftAligned && first < verts->size)
        AlignLine(verts, first, x - charStep);
    stack->Clear();
}

void PexaText::EmitCharacterPositions(String* text, PexaList<Vector3>* verts, PexaList<int32_t>* indices)
{
    managed::NullCheck(verts);
    managed::NullCheck(indices);
    Ref<String> source = String::IsNullOrEmpty(text) ? Placeholder() : Ref<String>(text);
    RequestGlyphs(source.Get());
    const float half = static_cast<float>(nominalSize) * sizeScale * 0.5f;
    const float box = static_cast<float>(boxWidth);
    float x = 0.0f, y = 0.0f;
    int32_t prev = 0, first = verts->size;
    const int32_t length = source->get_Length();
    const char16_t* chars = source->Chars();
    auto finishLine = [&] {
        if (lineAlignment != LeftAligned && first < verts->size)
            AlignLine(verts, first, x - charStep);
        first = verts->size;
    };
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t c = chars[i];
        verts->Add(Vector3(x, -y - half, 0.0f));
        indices->Add(i);
        if (c == u'\n')
        {
            finishLine();
            x = 0.0f;
            y += lineStep;
            prev = 0;
            continue;
        }
        if (c < 32)
        {
            prev = 0;
            continue;
        }
        if (markupOn)
        {
            int32_t next = i;
            if (ParseMarkupTag(source.Get(), next))
            {
                i = next - 1;
                continue;
            }
        }
        Ref<PexaSymbol> s = symbolsActive ? MatchSymbolAt(source.Get(), i, length) : nullptr;
        float w;
        if (s != nullptr)
            w = static_cast<float>(s->get_advance()) * sizeScale;
        else
        {
            w = GlyphAdvance(c, prev);
            if (w == 0.0f)
                continue;
        }
        float nx = x + w + charStep;
        if (static_cast<float>(Mathf::RoundToInt(nx)) > box)
        {
            if (x == 0.0f)
                break;
            finishLine();
            nx = w + charStep;
            y += lineStep;
        }
        verts->Add(Vector3(nx, -y - half, 0.0f));
        indices->Add(i + 1);
        if (s != nullptr)
        {
            i += s->get_length() - 1;
            prev = 0;
        }
        else
            prev = c;
        x = nx;
    }
    if (lineAlignment != LeftAligned && first < verts->size)
        AlignLine(verts, first, x - charStep);
}

void PexaText::EmitCaretAndSelection(String* text, int32_t start, int32_t end, PexaList<Vector3>* caret,
                                     PexaList<Vector3>* highlight)
{
    Ref<String> source = String::IsNullOrEmpty(text) ? Placeholder() : Ref<String>(text);
    RequestGlyphs(source.Get());
    const int32_t caretIndex = end;
    const int32_t selFrom = Mathf::Min(start, end), selTo = Mathf::Max(start, end);
    const float h = static_cast<float>(nominalSize) * sizeScale;
    const float box = static_cast<float>(boxWidth);
    int32_t caretFirst = caret != nullptr ? caret->size : 0;
    int32_t highFirst = highlight != nullptr ? highlight->size : 0;
    PexaList<Vector3>* caretList = caret;
    float x = 0.0f, y = 0.0f;
    int32_t prev = 0;
    bool caretPlaced = false, runOpen = false;
    Vector3 lastTop(0.0f, 0.0f, 0.0f), lastBottom(0.0f, 0.0f, 0.0f);
    const int32_t length = source->get_Length();
    const char16_t* chars = source->Chars();

    auto caretQuad = [&](float at, float top, float bottom) {
        EmitQuad(caretList, Vector3(at - 1.0f, bottom, 0.0f), Vector3(at - 1.0f, top, 0.0f), Vector3(at + 1.0f, top, 0.0f),
                 Vector3(at + 1.0f, bottom, 0.0f));
    };
    auto endLine = [&](int32_t i, float top, float bottom) {
        if (caretPlaced && caretList != nullptr)
        {
            if (lineAlignment != LeftAligned)
                AlignLine(caretList, caretFirst, x - charStep);
            caretList = nullptr;
        }
        if (highlight != nullptr)
        {
            if (runOpen)
            {
                highlight->Add(lastTop);
                highlight->Add(lastBottom);
            }
            else if (selFrom <= i && i < selTo)
                EmitQuad(highlight, Vector3(x, bottom, 0.0f), Vector3(x, top, 0.0f), Vector3(x + 2.0f, top, 0.0f),
                         Vector3(x + 2.0f, bottom, 0.0f));
            if (lineAlignment != LeftAligned && highFirst < highlight->size)
            {
                AlignLine(highlight, highFirst, x - charStep);
                highFirst = highlight->size;
            }
            runOpen = false;
        }
    };

    for (int32_t i = 0; i < length; ++i)
    {
        float top = -y, bottom = -y - h;
        const char16_t c = chars[i];
        if (caretList != nullptr && !caretPlaced && i >= caretIndex)
        {
            caretQuad(x, top, bottom);
            caretPlaced = true;
        }
        if (c == u'\n')
        {
            endLine(i, top, bottom);
            prev = 0;
            x = 0.0f;
            y += lineStep;
            continue;
        }
        if (c < 32)
        {
            prev = 0;
            continue;
        }
        if (markupOn)
        {
            int32_t next = i;
            if (ParseMarkupTag(source.Get(), next))
            {
                i = next - 1;
                continue;
            }
        }
        Ref<PexaSymbol> s = symbolsActive ? MatchSymbolAt(source.Get(), i, length) : nullptr;
        const float w = s != nullptr ? static_cast<float>(s->get_advance()) * sizeScale : GlyphAdvance(c, prev);
        if (w == 0.0f)
            continue;
        float right = x + w;
        if (static_cast<float>(Mathf::RoundToInt(right + charStep)) > box)
        {
            if (x == 0.0f)
                break;
            endLine(i, top, bottom);
            y += lineStep;
            top -= lineStep;
            bottom -= lineStep;
            right = w;
            x = 0.0f;
        }
        if (highlight != nullptr)
        {
            if (i < selFrom || i >= selTo)
            {
                if (runOpen)
                {
                    highlight->Add(lastTop);
                    highlight->Add(lastBottom);
                }
                runOpen = false;
            }
            else if (!runOpen)
            {
                highlight->Add(Vector3(x, bottom, 0.0f));
                highlight->Add(Vector3(x, top, 0.0f));
                runOpen = true;
            }
        }
        lastBottom = Vector3(right, bottom, 0.0f);
        lastTop = Vector3(right, top, 0.0f);
        if (s != nullptr)
        {
            i += s->get_length() - 1;
            prev = 0;
        }
        else
            prev = c;
        x = right + charStep;
    }
    const float top = -y, bottom = -y - h;
    if (caretList != nullptr && !caretPlaced)
        caretQuad(x, top, bottom);
    if (caretList != nullptr && lineAlignment != LeftAligned)
        AlignLine(caretList, caretFirst, x - charStep);
    if (highlight != nullptr)
    {
        if (runOpen)
        {
            highlight->Add(lastTop);
            highlight->Add(lastBottom);
        }
        else if (selFrom < length && length == selTo)
            EmitQuad(highlight, Vector3(x, bottom, 0.0f), Vector3(x, top, 0.0f), Vector3(x + 2.0f, top, 0.0f),
                     Vector3(x + 2.0f, bottom, 0.0f));
        if (lineAlignment != LeftAligned && highFirst < highlight->size)
            AlignLine(highlight, highFirst, x - charStep);
    }
}
