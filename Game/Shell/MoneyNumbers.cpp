#include "Game/Shell/MoneyNumbers.h"

#include <string>

#include "Platform/Bcl/Formatting.h"

namespace moneynumbers
{
namespace
{
bool IsSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}
} // namespace

bool ReadWhole(const System::String* text, int64_t& value)
{
    if (text == nullptr)
        return false;
    int32_t begin = 0, end = text->get_Length();
    while (begin < end && IsSpace(text->get_Chars(begin)))
        ++begin;
    while (end > begin && IsSpace(text->get_Chars(end - 1)))
        --end;
    bool negative = false;
    if (begin < end && (text->get_Chars(begin) == u'-' || text->get_Chars(begin) == u'+'))
        negative = text->get_Chars(begin++) == u'-';
    if (begin == end)
        return false;
    // Gathered as the magnitude below 2^63 + 1, so the most negative value reads too.
    uint64_t magnitude = 0;
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    for (int32_t i = begin; i < end; ++i)
    {
        const char16_t c = text->get_Chars(i);
        if (c < u'0' || c > u'9')
            return false;
        const uint64_t digit = static_cast<uint64_t>(c - u'0');
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    value = negative ? static_cast<int64_t>(~magnitude + 1) : static_cast<int64_t>(magnitude);
    return true;
}

bool ReadWhole32(const System::String* text, int32_t& value)
{
    int64_t wide = 0;
    if (!ReadWhole(text, wide) || wide < INT32_MIN || wide > INT32_MAX)
        return false;
    value = static_cast<int32_t>(wide);
    return true;
}

bool ReadDecimal(System::String* text, double& value)
{
    if (text == nullptr)
        return false;
    managed::Ref<System::String> plain = text->Trim()->Replace(System::String::New(",").Borrow(), System::String::New("").Borrow());
    return bcl::TryParseDouble(plain.Get(), value);
}

int64_t WrappedProduct(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
} // namespace moneynumbers
