#include "Runtime/Image/HalfFloat.h"

#include "Runtime/Math/HalfConversion.h"

namespace
{
struct HalfTables
{
    uint32_t halfToFloat[65536];
    // The shared conversion tables: their base of a float exponent from 113 to 141 is the half's
    // exponent field, which the rounding fast path adds its mantissa to.
    HalfConversionTables conversion;

    HalfTables()
    {
        BuildHalfConversionTable(conversion);
        for (uint32_t h = 0; h < 65536; ++h)
        {
            const uint32_t s = h >> 15;
            const uint32_t e = (h >> 10) & 31;
            uint32_t m = h & 0x3FF;
            uint32_t bits;
            if (e == 31) // infinities and NaNs keep their payload
                bits = (s << 31) | 0x7F800000 | (m << 13);
            else if (e != 0)
                bits = (s << 31) | ((e + 112) << 23) | (m << 13);
            else if (m == 0)
                bits = s << 31;
            else // a denormal, normalised
            {
                uint32_t k = 0;
                while ((m & 0x200) == 0)
                {
                    m <<= 1;
                    ++k;
                }
                bits = (s << 31) | ((112 - k) << 23) | (((m << 1) & 0x3FE) << 13);
            }
            halfToFloat[h] = bits;
        }
    }
};

const HalfTables& GetHalfTables()
{
    static const HalfTables tables;
    return tables;
}

// Built during static initialisation, so the first blit does not pay for it.
const bool gHalfTablesBuilt = (GetHalfTables(), true);

// Raises the floating-point overflow condition; the stored value keeps the computation in the program.
void RaiseOverflow()
{
    volatile float value = 1e10F;
    for (int i = 0; i < 10; ++i)
        value = value * value;
}
} // namespace

const uint32_t* GetHalfToFloatTable()
{
    return GetHalfTables().halfToFloat;
}

uint16_t FloatToHalf(uint32_t bits)
{
    const uint32_t s = (bits >> 16) & 0x8000;
    int32_t e = static_cast<int32_t>((bits >> 23) & 0xFF);
    uint32_t mantissa = bits & 0x7FFFFF;
    if (e < 102)
        return 0;
    if (e <= 112) // a denormal, rounded half up
    {
        const uint32_t f = (mantissa | 0x800000) >> (113 - e);
        return static_cast<uint16_t>(s | ((f >> 13) + ((f >> 12) & 1)));
    }
    if (e == 255)
        return static_cast<uint16_t>(mantissa == 0 ? s | 0x7C00 : s | 0x7C00 | ((mantissa >> 13) & 0x3FF));
    if (mantissa & 0x1000)
    {
        if (mantissa < 0x7FE000)
            mantissa += 0x2000;
        else
        {
            mantissa = 0;
            ++e;
        }
    }
    if (e - 112 >= 31)
    {
        RaiseOverflow();
        return static_cast<uint16_t>(s | 0x7C00);
    }
    return static_cast<uint16_t>(s | ((e - 112) << 10) | (mantissa >> 13));
}

uint16_t FloatToHalfRounded(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    if ((bits & 0x7FFFFFFF) == 0) // the sign of a negative zero is not kept
        return 0;
    const uint32_t e = (bits >> 23) & 0xFF;
    if (e >= 113 && e <= 141)
    {
        const uint32_t base = ((bits >> 16) & 0x8000) | GetHalfTables().conversion.m_Base[e];
        return static_cast<uint16_t>(base + (((bits & 0x7FFFFF) + 0x1000) >> 13));
    }
    return FloatToHalf(bits);
}
