#include "Game/Data/MoneyAmount.h"

#include <algorithm>

namespace
{
int32_t MoneyAmountScale(int32_t scale)
{
    return std::clamp(scale, 0, 18);
}

int64_t MoneyAmountPowerOfTen(int32_t places)
{
    int64_t power = 1;
    for (int32_t i = 0; i < places; ++i)
        power *= 10;
    return power;
}
} // namespace

int64_t MoneyAmount::WholePart() const
{
    return units / MoneyAmountPowerOfTen(MoneyAmountScale(scale));
}

std::string MoneyAmount::ToText() const
{
    // Digits of the magnitude, built from unsigned so the smallest value has a magnitude too.
    uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    std::string digits;
    do
    {
        digits.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    const size_t places = static_cast<size_t>(MoneyAmountScale(scale));
    while (digits.size() <= places && places > 0)
        digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    if (places > 0)
        digits.insert(digits.size() - places, 1, '.');
    return units < 0 ? "-" + digits : digits;
}
