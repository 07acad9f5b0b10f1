// libFuzzer target over the text-input field's filter: the first bytes choose the rule, both limits and an
// optional character mapping standing in for a custom filter; the rest is UTF-16 text. The filtered text must
// keep within the limits and hold no unpaired surrogate the input did not have.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UIInputFilter.h"

namespace
{
bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

size_t LoneSurrogates(std::u16string_view text)
{
    size_t lone = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]))
            ++i;
        else if (IsHigh(text[i]) || IsLow(text[i]))
            ++lone;
    }
    return lone;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 7)
        return 0;
    const PexaInputRule rule = static_cast<PexaInputRule>(data[0] % 9);  // 8: a value outside the rules
    const int32_t maxChars = static_cast<int8_t>(data[1]);
    const int32_t maxBytes = static_cast<int8_t>(data[2]);
    const uint8_t mapping = data[3];
    const char16_t swapTo = static_cast<char16_t>(data[4] | (data[5] << 8));
    std::u16string text;
    for (size_t i = 6; i + 1 < size; i += 2)
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

    std::u16string result = pexainput::FilterUnits(text, [&](const std::u16string& sofar, char16_t c) -> char16_t {
        // A custom filter may refuse, replace or pass any unit, surrogates included.
        if (mapping % 4 == 1 && (c & 0xFF) == (mapping >> 2))
            return swapTo;
        if (mapping % 4 == 2 && sofar.size() % 3 == 2)
            return 0;
        return pexainput::RuleChar(rule, sofar, static_cast<int32_t>(sofar.size()), c);
    });
    const size_t loneBefore = LoneSurrogates(text);
    if (LoneSurrogates(result) > loneBefore)
        abort();
    pexainput::ApplyLimits(result, maxChars, maxBytes);
    if (maxBytes > 0 && pexainput::Utf8Length(result) > maxBytes)
        abort();
    if (maxChars > 0 && pexainput::CharCount(result) > maxChars)
        abort();
    if (LoneSurrogates(result) > loneBefore)
        abort();
    return 0;
}
