// The case pairs as ranges: a run of capitals at a fixed distance from its small letters, or
// a run where capital and small letter alternate (capital on the even or on the odd unit).
#include "Platform/Managed/CaseMapping.h"

#include <cstdint>

namespace managed
{
namespace
{
enum class Kind : uint8_t
{
    Offset,       // [first, last] capitals; small = capital + delta
    PairsEven,    // capitals on even units, small letters on the following odd ones
    PairsOdd,     // capitals on odd units, small letters on the following even ones
};

struct CaseRange
{
    char16_t first;
    char16_t last;
    Kind kind;
    int32_t delta;
};

constexpr CaseRange kRanges[] = {
    {u'A', u'Z', Kind::Offset, 32},
    {0x00C0, 0x00D6, Kind::Offset, 32},
    {0x00D8, 0x00DE, Kind::Offset, 32},
    {0x0100, 0x012F, Kind::PairsEven, 1},
    {0x0132, 0x0137, Kind::PairsEven, 1},
    {0x0139, 0x0148, Kind::PairsOdd, 1},
    {0x014A, 0x0177, Kind::PairsEven, 1},
    {0x0179, 0x017E, Kind::PairsOdd, 1},
    {0x0182, 0x0185, Kind::PairsEven, 1},
    {0x01A0, 0x01A5, Kind::PairsEven, 1},
    {0x01CD, 0x01DC, Kind::PairsOdd, 1},
    {0x01DE, 0x01EF, Kind::PairsEven, 1},
    {0x01F8, 0x021F, Kind::PairsEven, 1},
    {0x0222, 0x0233, Kind::PairsEven, 1},
    {0x0246, 0x024F, Kind::PairsEven, 1},
    {0x0370, 0x0373, Kind::PairsEven, 1},
    {0x0388, 0x038A, Kind::Offset, 37},
    {0x038E, 0x038F, Kind::Offset, 63},
    {0x0391, 0x03A1, Kind::Offset, 32},
    {0x03A3, 0x03AB, Kind::Offset, 32},
    {0x03D8, 0x03EF, Kind::PairsEven, 1},
    {0x0400, 0x040F, Kind::Offset, 80},
    {0x0410, 0x042F, Kind::Offset, 32},
    {0x0460, 0x0481, Kind::PairsEven, 1},
    {0x048A, 0x04BF, Kind::PairsEven, 1},
    {0x04C1, 0x04CE, Kind::PairsOdd, 1},
    {0x04D0, 0x052F, Kind::PairsEven, 1},
    {0x0531, 0x0556, Kind::Offset, 48},
    {0x1E00, 0x1E95, Kind::PairsEven, 1},
    {0x1EA0, 0x1EFF, Kind::PairsEven, 1},
    {0x2160, 0x216F, Kind::Offset, 16},
    {0x24B6, 0x24CF, Kind::Offset, 26},
    {0x2C00, 0x2C2E, Kind::Offset, 48},
    {0xFF21, 0xFF3A, Kind::Offset, 32},
};

// Pairs that fit no run.
struct CasePair
{
    char16_t upper;
    char16_t lower;
};
constexpr CasePair kSingles[] = {
    {0x0178, 0x00FF}, {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x04C0, 0x04CF}, {0x1E9E, 0x00DF},
    {0x0130, u'i'},   // capital I with dot: its small form is plain i
};
// Small letters whose capital is shared with another small letter.
constexpr CasePair kExtraLower[] = {
    {u'I', 0x0131},    // dotless i
    {u'S', 0x017F},    // long s
    {0x03A3, 0x03C2},  // final sigma
    {0x039C, 0x00B5},  // micro sign
};
// The digraphs (DŽ Dž dž, LJ Lj lj, NJ Nj nj, DZ Dz dz) come in threes: capital, title case, small.
char16_t DigraphBase(char16_t c)
{
    if (c >= 0x01C4 && c <= 0x01CC)
        return static_cast<char16_t>(0x01C4 + (c - 0x01C4) / 3 * 3);
    if (c >= 0x01F1 && c <= 0x01F3)
        return 0x01F1;
    return 0;
}
} // namespace

char16_t ToLowerInvariant(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    if (char16_t base = DigraphBase(c))
        return static_cast<char16_t>(base + 2);
    for (const CaseRange& r : kRanges)
    {
        if (c < r.first || c > r.last)
            continue;
        switch (r.kind)
        {
        case Kind::Offset:
            return static_cast<char16_t>(c + r.delta);
        case Kind::PairsEven:
            return (c & 1) == 0 ? static_cast<char16_t>(c + 1) : c;
        case Kind::PairsOdd:
            return (c & 1) == 1 ? static_cast<char16_t>(c + 1) : c;
        }
    }
    for (const CasePair& p : kSingles)
    {
        if (c == p.upper)
            return p.lower;
    }
    return c;
}

char16_t ToUpperInvariant(char16_t c)
{
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    if (char16_t base = DigraphBase(c))
        return base;
    for (const CaseRange& r : kRanges)
    {
        switch (r.kind)
        {
        case Kind::Offset:
            if (c >= r.first + r.delta && c <= r.last + r.delta)
                return static_cast<char16_t>(c - r.delta);
            break;
        case Kind::PairsEven:
            if (c > r.first && c <= r.last && (c & 1) == 1)
                return static_cast<char16_t>(c - 1);
            break;
        case Kind::PairsOdd:
            if (c > r.first && c <= r.last && (c & 1) == 0)
                return static_cast<char16_t>(c - 1);
            break;
        }
    }
    for (const CasePair& p : kSingles)
    {
        if (c == p.lower && p.lower != u'i' && p.lower != 0x00DF)
            return p.upper;
    }
    for (const CasePair& p : kExtraLower)
    {
        if (c == p.lower)
            return p.upper;
    }
    return c;
}
} // namespace managed
