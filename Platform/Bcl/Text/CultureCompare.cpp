#include "Platform/Bcl/Text/CultureCompare.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "Platform/Managed/Exception.h"

namespace bcl
{
namespace
{
bool IsCultureIgnorable(char16_t c)
{
    return c == 0 || c == 0x00ad || (c >= 0x200b && c <= 0x200f) || c == 0x2060 || c == 0xfeff;
}

// The length of text matched from start by value with ignorable characters skipped on both sides,
// or -1 when value does not match there.
int32_t CultureMatchLength(std::u16string_view text, size_t start, std::u16string_view value)
{
    size_t t = start;
    size_t v = 0;
    while (true)
    {
        while (v < value.size() && IsCultureIgnorable(value[v]))
            ++v;
        if (v == value.size())
            return static_cast<int32_t>(t - start);
        while (t < text.size() && IsCultureIgnorable(text[t]))
            ++t;
        if (t == text.size() || text[t] != value[v])
            return -1;
        ++t;
        ++v;
    }
}

char16_t FoldOrdinal(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

void CheckCultureArguments(const System::String* text, const System::String* value)
{
    if (text == nullptr)
        managed::RaiseNullReference();
    if (value == nullptr)
        managed::RaiseArgumentNull("value");
}
} // namespace

int32_t CompareCulture(const System::String* a, const System::String* b)
{
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : a == nullptr ? -1 : 1;
    auto letters = [](std::u16string_view text) {
        std::u16string kept;
        for (char16_t c : text)
            if (!IsCultureIgnorable(c))
                kept.push_back(c);
        return kept;
    };
    const std::u16string left = letters(a->View()), right = letters(b->View());
    auto sign = [](int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; };
    const size_t common = std::min(left.size(), right.size());
    for (size_t i = 0; i < common; ++i)
        if (FoldOrdinal(left[i]) != FoldOrdinal(right[i]))
            return sign(static_cast<int>(FoldOrdinal(left[i])) - static_cast<int>(FoldOrdinal(right[i])));
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    // Equal but for case: the first difference decides, lower case first.
    for (size_t i = 0; i < common; ++i)
        if (left[i] != right[i])
            return sign(static_cast<int>(right[i]) - static_cast<int>(left[i]));
    return 0;
}

bool StartsWithCulture(const System::String* text, const System::String* value)
{
    CheckCultureArguments(text, value);
    return CultureMatchLength(text->View(), 0, value->View()) >= 0;
}

int32_t IndexOfCulture(const System::String* text, const System::String* value)
{
    CheckCultureArguments(text, value);
    const std::u16string_view chars = text->View();
    for (size_t start = 0; start <= chars.size(); ++start)
    {
        if (start < chars.size() && IsCultureIgnorable(chars[start]))
            continue;
        if (CultureMatchLength(chars, start, value->View()) >= 0)
            return static_cast<int32_t>(start);
    }
    // A value made of ignorable characters only matches at the start.
    return CultureMatchLength(chars, 0, value->View()) >= 0 ? 0 : -1;
}

int32_t IndexOfOrdinalIgnoreCase(const System::String* text, const System::String* value)
{
    CheckCultureArguments(text, value);
    const std::u16string_view chars = text->View();
    const std::u16string_view wanted = value->View();
    if (wanted.size() > chars.size())
        return -1;
    for (size_t start = 0; start + wanted.size() <= chars.size(); ++start)
    {
        size_t i = 0;
        while (i < wanted.size() && FoldOrdinal(chars[start + i]) == FoldOrdinal(wanted[i]))
            ++i;
        if (i == wanted.size())
            return static_cast<int32_t>(start);
    }
    return -1;
}

managed::Ref<System::String> ToUpperCulture(const System::String* text)
{
    if (text == nullptr)
        managed::RaiseNullReference();
    return text->ToUpperInvariant();
}
} // namespace bcl
