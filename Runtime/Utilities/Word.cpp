#include "Runtime/Utilities/Word.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Runtime/Utilities/Format.h"

bool BeginsWith(const char* text, const char* prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

bool BeginsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

namespace
{
char FoldToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

template <bool FoldCase>
int CompareBytes(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        const char charA = FoldCase ? FoldToLower(*a) : *a;
        const char charB = FoldCase ? FoldToLower(*b) : *b;
        if (charA != charB || charA == '\0')
            return static_cast<signed char>(charA) - static_cast<signed char>(charB);
    }
}
} // namespace

int CompareStrings(const char* a, const char* b) { return CompareBytes<false>(a, b); }
int CompareStrings(const std::string& a, const std::string& b) { return CompareBytes<false>(a.c_str(), b.c_str()); }
int StrICmp(const char* a, const char* b) { return CompareBytes<true>(a, b); }
int StrICmp(const std::string& a, const std::string& b) { return CompareBytes<true>(a.c_str(), b.c_str()); }

int StringToInt(const char* text)
{
    // strtol instead of atol: out-of-range text is defined (it saturates to the long range).
    return static_cast<int>(strtol(text, nullptr, 10));
}

int StringToInt(const std::string& text) { return StringToInt(text.c_str()); }

std::string IntToString(int value) { return Format("%i", value); }

float ParseSimpleFloat(const char* text, int* consumed)
{
    const char* cursor = text;
    bool negative = false;
    if (*cursor == '+' || *cursor == '-')
        negative = *cursor++ == '-';
    double value = 0.0;
    while (*cursor >= '0' && *cursor <= '9')
        value = value * 10.0 + (*cursor++ - '0');
    if (*cursor == '.')
    {
        ++cursor;
        double weight = 0.1;
        while (*cursor >= '0' && *cursor <= '9')
        {
            value += (*cursor++ - '0') * weight;
            weight *= 0.1;
        }
    }
    if (consumed != nullptr)
        *consumed = static_cast<int>(cursor - text);
    // A finite double beyond the float range has no float value: give infinity.
    const float magnitude = value > FLT_MAX ? HUGE_VALF : static_cast<float>(value);
    return negative ? -magnitude : magnitude;
}

std::string ConcatCStrings(const char* a, const char* b) { return std::string(a) + b; }
std::string ConcatStringAndCString(const std::string& text, const char* b) { return text + b; }
std::string ConcatCharString(const char* a, const std::string& b) { return a + b; }
std::string ConcatStrings(const std::string& a, const std::string& b) { return a + b; }
