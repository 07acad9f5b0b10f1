#include "Toolkits/UI/UIInputFilter.h"

#include "Toolkits/UI/UIInput.h"

namespace pexainput
{
namespace
{
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsLower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsAlphanumeric(char16_t c) { return IsDigit(c) || IsLower(c) || IsUpper(c); }
bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool Contains(std::u16string_view text, char16_t c) { return text.find(c) != std::u16string_view::npos; }

char16_t ClampedAt(std::u16string_view text, int64_t index, char16_t whenEmpty)
{
    if (text.empty())
        return whenEmpty;
    if (index < 0)
        index = 0;
    if (index > static_cast<int64_t>(text.size()) - 1)
        index = static_cast<int64_t>(text.size()) - 1;
    return text[static_cast<size_t>(index)];
}

// Capitalised words, single spaces, at most one apostrophe.
char16_t PersonNameChar(std::u16string_view text, int32_t position, char16_t c)
{
    const char16_t last = ClampedAt(text, position, u' ');
    const char16_t next = ClampedAt(text, static_cast<int64_t>(position) + 1, u'\n');
    const char16_t apostrophe = UIInput::kApostrophe;
    if (IsLower(c))
        return last == u' ' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    if (IsUpper(c))
        return last == u' ' || last == apostrophe ? c : static_cast<char16_t>(c - u'A' + u'a');
    if (c == u' ')
        return last == u' ' || last == apostrophe || next == apostrophe || next == u' ' ? 0 : c;
    if (c == apostrophe)
        return last == u' ' || last == apostrophe || next == apostrophe || Contains(text, apostrophe) ? 0 : c;
    return 0;
}

// The minus only leads, once.
bool MinusAllowed(std::u16string_view text, int32_t position)
{
    return position == 0 && !Contains(text, UIInput::kMinus);
}
} // namespace

char16_t RuleChar(PexaInputRule rule, std::u16string_view text, int32_t position, char16_t c)
{
    switch (rule)
    {
    case PexaInputRule::None: return c;
    case PexaInputRule::Integer:
        return IsDigit(c) || (c == UIInput::kMinus && MinusAllowed(text, position)) ? c : 0;
    case PexaInputRule::Decimal:
        if (IsDigit(c) || (c == UIInput::kMinus && MinusAllowed(text, position)))
            return c;
        return c == UIInput::kPoint && !Contains(text, UIInput::kPoint) ? c : 0;
    case PexaInputRule::Alphanumeric: return IsAlphanumeric(c) ? c : 0;
    case PexaInputRule::LowercaseId:
        if (IsUpper(c))
            return static_cast<char16_t>(c - u'A' + u'a');
        return IsLower(c) || IsDigit(c) ? c : 0;
    case PexaInputRule::PersonName: return PersonNameChar(text, position, c);
    case PexaInputRule::HanOrAlphanumeric: return (c >= 0x4E00 && c <= 0x9FA5) || IsAlphanumeric(c) ? c : 0;
    case PexaInputRule::Digits: return IsDigit(c) ? c : 0;
    }
    return c;  // a stored value outside the rules filters nothing
}

namespace
{
// Length in UTF-16 units of the character starting at index.
size_t UnitsAt(std::u16string_view text, size_t index)
{
    return IsHigh(text[index]) && index + 1 < text.size() && IsLow(text[index + 1]) ? 2 : 1;
}

int64_t Utf8Bytes(std::u16string_view text, size_t index, size_t units)
{
    if (units == 2)
        return 4;
    const char16_t c = text[index];
    return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}
} // namespace

int64_t Utf8Length(std::u16string_view text)
{
    int64_t bytes = 0;
    for (size_t i = 0; i < text.size();)
    {
        const size_t units = UnitsAt(text, i);
        bytes += Utf8Bytes(text, i, units);
        i += units;
    }
    return bytes;
}

int64_t CharCount(std::u16string_view text)
{
    int64_t count = 0;
    for (size_t i = 0; i < text.size(); i += UnitsAt(text, i))
        ++count;
    return count;
}

void ApplyLimits(std::u16string& text, int32_t maxChars, int32_t maxBytes)
{
    if (maxBytes > 0 && Utf8Length(text) >= maxBytes)
    {
        // Keep the longest run of whole characters that fits.
        int64_t bytes = 0;
        size_t keep = 0;
        for (size_t i = 0; i < text.size();)
        {
            const size_t units = UnitsAt(text, i);
            bytes += Utf8Bytes(text, i, units);
            if (bytes > maxBytes)
                break;
            i += units;
            keep = i;
        }
        text.resize(keep);
    }
    // Both limits hold: a text cut to its bytes may still have too many characters.
    if (maxChars > 0 && CharCount(text) > maxChars)
    {
        size_t i = 0;
        for (int32_t n = 0; n < maxChars && i < text.size(); ++n)
            i += UnitsAt(text, i);
        text.resize(i);
    }
}
} // namespace pexainput
