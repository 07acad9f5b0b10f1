#include "Runtime/Math/HalfConversion.h"

void BuildHalfConversionTable(HalfConversionTables& tables)
{
    for (int e = -127; e <= 128; ++e)
    {
        const int index = e + 127;
        uint16_t base;
        uint8_t shift;
        if (e < -24) // too small even for a subnormal half: zero
        {
            base = 0;
            shift = 24;
        }
        else if (e < -14) // subnormal half: the implicit bit moves into the mantissa
        {
            base = static_cast<uint16_t>(0x400 >> (-e - 14));
            shift = static_cast<uint8_t>(-e - 1);
        }
        else if (e <= 15) // normal half
        {
            base = static_cast<uint16_t>((e + 15) << 10);
            shift = 13;
        }
        else // too large: infinity; infinities and NaNs (e = 128) keep their mantissa bits
        {
            base = 0x7C00;
            shift = e < 128 ? 24 : 13;
        }
        tables.m_Base[index] = base;
        tables.m_Shift[index] = shift;
    }
    tables.m_Built = 1;
}
