// Markup tags: style switches, colour codes pushed on and popped off a colour stack, and link markers.
#include <string_view>

#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/Text/PexaText.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

namespace
{
// The tags by length, brackets included; the position in a table is the tag's code.
constexpr std::u16string_view kMarkupTags3[] = {u"[b]", u"[i]", u"[u]", u"[s]"};
constexpr std::u16string_view kMarkupTags4[] = {u"[/b]", u"[/i]", u"[/u]", u"[/s]"};
constexpr std::u16string_view kMarkupTags5[] = {u"[sub]", u"[sup]"};
constexpr std::u16string_view kMarkupTags6[] = {u"[/sub]", u"[/sup]", u"[/url]"};

template <size_t N>
int32_t MarkupTagCode(const std::u16string_view (&table)[N], std::u16string_view candidate)
{
    for (size_t k = 0; k < N; ++k)
    {
        if (table[k] == candidate)
            return static_cast<int32_t>(k);
    }
    return -1;
}

bool& MarkupStyleFlag(int32_t code, bool& bold, bool& italic, bool& underline, bool& strike)
{
    switch (code)
    {
    case 0:
        return bold;
    case 1:
        return italic;
    case 2:
        return underline;
    default:
        return strike;
    }
}
} // namespace

bool PexaText::ParseMarkupTag(String* text, int32_t& index, PexaList<Color>* colors, bool premultiply, int32_t& sub,
                              bool& bold, bool& italic, bool& underline, bool& strike)
{
    managed::NullCheck(text);
    const std::u16string_view chars = text->View();
    const int32_t length = text->get_Length();
    const int32_t i = index;
    if (i < 0 || length < i + 3 || chars[static_cast<size_t>(i)] != u'[')
        return false;
    auto at = [&](int32_t k) { return chars[static_cast<size_t>(k)]; };
    auto span = [&](int32_t n) { return chars.substr(static_cast<size_t>(i), static_cast<size_t>(n)); };

    if (at(i + 2) == u']')
    {
        if (at(i + 1) == u'-')
        {
            if (colors != nullptr && colors->size > 1)
                colors->RemoveAt(colors->size - 1);
            index = i + 3;
            return true;
        }
        const int32_t code = MarkupTagCode(kMarkupTags3, span(3));
        if (code >= 0)
        {
            MarkupStyleFlag(code, bold, italic, underline, strike) = true;
            index = i + 3;
            return true;
        }
    }
    if (length < i + 4)
        return false;
    if (at(i + 3) == u']')
    {
        const int32_t code = MarkupTagCode(kMarkupTags4, span(4));
        if (code >= 0)
        {
            MarkupStyleFlag(code, bold, italic, underline, strike) = false;
            index = i + 4;
            return true;
        }
    }
    if (length < i + 5)
        return false;
    if (at(i + 4) == u']')
    {
        const int32_t code = MarkupTagCode(kMarkupTags5, span(5));
        if (code >= 0)
        {
            sub = code + 1;
            index = i + 5;
            return true;
        }
    }
    if (length < i + 6)
        return false;
    if (at(i + 5) == u']')
    {
        const int32_t code = MarkupTagCode(kMarkupTags6, span(6));
        if (code >= 0)
        {
            if (code < 2)
                sub = 0;
            index = i + 6;
            return true;
        }
    }
    if (at(i + 1) == u'u' && at(i + 2) == u'r' && at(i + 3) == u'l' && at(i + 4) == u'=')
    {
        const size_t close = chars.find(u']', static_cast<size_t>(i + 4));
        if (close != std::u16string_view::npos)
        {
            index = static_cast<int32_t>(close) + 1;
            return true;
        }
    }
    if (length < i + 8 || at(i + 7) != u']')
        return false;
    Color c = ParseColor(text, i + 1);
    // Only six hexadecimal digits, in either case, read back as the same code.
    const uint32_t packed = static_cast<uint32_t>(PexaGeom::PackColor(c)) >> 8;
    for (int32_t k = 0; k < 6; ++k)
    {
        char16_t digit = at(i + 1 + k);
        if (digit >= u'a' && digit <= u'z')
            digit = static_cast<char16_t>(digit - u'a' + u'A');
        const int32_t nibble = static_cast<int32_t>((packed >> (20 - 4 * k)) & 0xFu);
        if (PexaGeom::HexDigitChar(nibble) != digit)
            return false;
    }
    if (colors != nullptr)
    {
        const float a = colors->size > 0 ? (*colors->buffer)[colors->size - 1].a : 1.0f;
        c.a = a;
        if (premultiply && a != 1.0f)
            c = Color::Lerp(clearColor, c, a);
        colors->Add(c);
    }
    index = i + 8;
    return true;
}

bool PexaText::ParseMarkupTag(String* text, int32_t& index)
{
    int32_t sub = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    return ParseMarkupTag(text, index, nullptr, false, sub, bold, italic, underline, strike);
}

Ref<String> PexaText::StripSymbols(String* text)
{
    if (text == nullptr)
        return nullptr;
    std::u16string kept(text->View());
    bool changed = false;
    for (int32_t i = 0; i < static_cast<int32_t>(kept.size());)
    {
        if (kept[static_cast<size_t>(i)] == u'[')
        {
            Ref<String> rest = changed ? String::NewUtf16(kept.data(), static_cast<int32_t>(kept.size())) : Ref<String>(text);
            int32_t next = i;
            if (ParseMarkupTag(rest.Get(), next))
            {
                kept.erase(static_cast<size_t>(i), static_cast<size_t>(next - i));
                changed = true;
                continue;
            }
        }
        ++i;
    }
    return changed ? String::NewUtf16(kept.data(), static_cast<int32_t>(kept.size())) : Ref<String>(text);
}
