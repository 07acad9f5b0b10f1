#include "Runtime/Utilities/VersionNumber.h"

namespace
{
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
uint32_t DigitValue(char c) { return static_cast<uint32_t>(static_cast<unsigned char>(c) - '0') % 10u; }

uint32_t TypeCode(char letter)
{
    switch (letter | 0x20)
    {
    case 'd': return 1;
    case 'a': return 2;
    case 'b': return 3;
    case 'f':
    case 'r': return 4;
    case 'p': return 5;
    default: return 0;
    }
}
} // namespace

uint32_t VersionStringToNumber(const std::string& text)
{
    if (text.empty())
        return 0;
    size_t position = 0;
    auto next = [&]() -> char { return position < text.size() ? text[position] : '\0'; };

    uint32_t majorTens = 0;
    uint32_t majorUnits = DigitValue(text[position++]);
    if (IsDigit(next()))
    {
        majorTens = majorUnits;
        majorUnits = DigitValue(text[position++]);
    }
    uint32_t minor = 0;
    uint32_t patch = 0;
    // A '.' takes the next character as a digit; a '.' that ends the text ends the version.
    auto readDottedDigit = [&](uint32_t& digit) -> bool {
        if (next() != '.')
            return false;
        if (position + 1 >= text.size())
        {
            position = text.size();
            return false;
        }
        digit = DigitValue(text[position + 1]);
        position += 2;
        return true;
    };
    if (readDottedDigit(minor))
        readDottedDigit(patch);
    // A missing type letter counts as a release.
    uint32_t type = 4;
    uint32_t build = 0;
    if (position < text.size())
    {
        type = TypeCode(text[position++]);
        for (int digits = 0; digits < 3 && position < text.size(); ++digits)
            build = build * 10 + DigitValue(text[position++]);
    }
    return majorTens << 28 | majorUnits << 24 | minor << 20 | patch << 16 | type << 13 | (build / 100) << 8 |
           (build / 10 % 10) << 4 | build % 10;
}
