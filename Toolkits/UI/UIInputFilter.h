#pragma once
// The character rules and length limits of the text-input field, on plain UTF-16 text. Limits count and
// cut whole characters: a surrogate pair is never split, and filtering never leaves half of one behind.
#include <cstdint>
#include <string>
#include <string_view>

enum class PexaInputRule : int32_t;

namespace pexainput
{
// The rule's verdict on `added` appended at `position` of `text`: the character to append, or 0.
char16_t RuleChar(PexaInputRule rule, std::u16string_view text, int32_t position, char16_t added);

// UTF-8 length of the text (an unpaired surrogate counts as the three bytes of its replacement).
int64_t Utf8Length(std::u16string_view text);
// Number of characters (code points; an unpaired surrogate is one).
int64_t CharCount(std::u16string_view text);

// Drops trailing characters while the text is longer than maxBytes in UTF-8 (maxBytes > 0), then keeps at
// most the first maxChars characters (maxChars > 0).
void ApplyLimits(std::u16string& text, int32_t maxChars, int32_t maxBytes);

// Runs `filter` (text so far, its length, unit) -> unit or 0 over every unit of `text`. A pair is kept only
// when both halves come back as a pair; a result that would leave a lone surrogate the input did not
// have is dropped.
template <class Filter>
std::u16string FilterUnits(std::u16string_view text, Filter&& filter)
{
    auto isHigh = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    auto isLow = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    std::u16string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char16_t c = text[i];
        if (isHigh(c) && i + 1 < text.size() && isLow(text[i + 1]))
        {
            const char16_t high = filter(result, c);
            if (high == 0 || !isHigh(high))
            {
                ++i;
                continue;
            }
            result.push_back(high);
            const char16_t low = filter(result, text[i + 1]);
            ++i;
            if (low == 0 || !isLow(low))
                result.pop_back();
            else
                result.push_back(low);
            continue;
        }
        const char16_t out = filter(result, c);
        if (out == 0)
            continue;
        const bool surrogate = out >= 0xD800 && out <= 0xDFFF;
        if (surrogate && out != c)
            continue;
        result.push_back(out);
    }
    return result;
}
} // namespace pexainput
