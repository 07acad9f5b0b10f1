#pragma once
// Float to 16-bit half conversion by table look-up on the float's 8-bit exponent; mantissa bits are
// truncated, values below 2^-24 become 0 and values beyond the half range become infinity.
#include <cstdint>
#include <cstring>

struct HalfConversionTables
{
    uint16_t m_Base[256];  // half bits (exponent, or the implicit bit of a subnormal) per float exponent
    uint8_t m_Shift[256];  // right shift of the 23-bit float mantissa per float exponent
    uint8_t m_Built;       // 1 once BuildHalfConversionTable filled the tables
};

void BuildHalfConversionTable(HalfConversionTables& tables);

inline uint16_t FloatToHalf(const HalfConversionTables& tables, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    const uint32_t exponent = (bits >> 23) & 0xFF;
    return static_cast<uint16_t>(((bits >> 16) & 0x8000) | tables.m_Base[exponent] |
                                 ((bits & 0x007FFFFF) >> tables.m_Shift[exponent]));
}
