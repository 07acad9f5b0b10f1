// ETC2: 4x4 blocks of 64 big-endian bits in individual, differential, T, H or planar mode, with
// punch-through alpha or an EAC alpha block in front.
#include <algorithm>

#include "Runtime/Image/BlockDecoders.h"

namespace
{
const int kModifierTables[8][4] = {{2, 8, -2, -8},     {5, 17, -5, -17},   {9, 29, -9, -29},     {13, 42, -13, -42},
                                   {18, 60, -18, -60}, {24, 80, -24, -80}, {33, 106, -33, -106}, {47, 183, -47, -183}};
const int kDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
const int kAlphaModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11},  {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10},  {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},   {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},   {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

uint64_t ReadBigEndian64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    return v;
}

uint32_t Bits(uint64_t value, int low, int count)
{
    return static_cast<uint32_t>((value >> low) & ((uint64_t(1) << count) - 1));
}

uint8_t Clamp255(int v)
{
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

int Extend4(uint32_t v)
{
    return static_cast<int>(v * 17);
}
int Extend5(uint32_t v)
{
    return static_cast<int>((v << 3) | (v >> 2));
}
int Extend6(uint32_t v)
{
    return static_cast<int>((v << 2) | (v >> 4));
}
int Extend7(uint32_t v)
{
    return static_cast<int>((v << 1) | (v >> 6));
}

struct Rgb
{
    int r, g, b;
};

// A decoded block: pixel i = 4 * column + row, bytes R, G, B, A.
struct Block
{
    uint8_t pixels[16][4];
};

// The 2-bit index of pixel i: its most significant bit in bits 16-31, its least in bits 0-15.
uint32_t PixelIndex(uint64_t bits, int i)
{
    return (Bits(bits, 16 + i, 1) << 1) | Bits(bits, i, 1);
}

void SetPixel(Block& block, int i, int r, int g, int b, uint8_t alpha)
{
    block.pixels[i][0] = Clamp255(r);
    block.pixels[i][1] = Clamp255(g);
    block.pixels[i][2] = Clamp255(b);
    block.pixels[i][3] = alpha;
}

void SetTransparent(Block& block, int i)
{
    block.pixels[i][0] = block.pixels[i][1] = block.pixels[i][2] = block.pixels[i][3] = 0;
}

// Individual and differential modes: two base colours, each with its own modifier table, over two
// halves of the block split by the flip bit.
void DecodeSubblocks(uint64_t bits, const Rgb& base1, const Rgb& base2, bool opaque, Block& block)
{
    const int tables[2] = {static_cast<int>(Bits(bits, 37, 3)), static_cast<int>(Bits(bits, 34, 3))};
    const bool flip = Bits(bits, 32, 1) != 0;
    for (int i = 0; i < 16; ++i)
    {
        const int column = i / 4, row = i % 4;
        const int half = flip ? (row >= 2) : (column >= 2);
        const Rgb& base = half ? base2 : base1;
        const uint32_t index = PixelIndex(bits, i);
        if (!opaque && index == 2)
        {
            SetTransparent(block, i);
            continue;
        }
        const int modifier = !opaque && index == 0 ? 0 : kModifierTables[tables[half]][index];
        SetPixel(block, i, base.r + modifier, base.g + modifier, base.b + modifier, 255);
    }
}

// T and H modes: four paint colours picked directly by the pixel index.
void DecodePaintColors(uint64_t bits, const Rgb (&paint)[4], bool opaque, Block& block)
{
    for (int i = 0; i < 16; ++i)
    {
        const uint32_t index = PixelIndex(bits, i);
        if (!opaque && index == 2)
            SetTransparent(block, i);
        else
            SetPixel(block, i, paint[index].r, paint[index].g, paint[index].b, 255);
    }
}

void DecodeTMode(uint64_t bits, bool opaque, Block& block)
{
    const Rgb c1 = {Extend4((Bits(bits, 59, 2) << 2) | Bits(bits, 56, 2)), Extend4(Bits(bits, 52, 4)),
                    Extend4(Bits(bits, 48, 4))};
    const Rgb c2 = {Extend4(Bits(bits, 44, 4)), Extend4(Bits(bits, 40, 4)), Extend4(Bits(bits, 36, 4))};
    const int d = kDistances[(Bits(bits, 34, 2) << 1) | Bits(bits, 32, 1)];
    const Rgb paint[4] = {c1, {c2.r + d, c2.g + d, c2.b + d}, c2, {c2.r - d, c2.g - d, c2.b - d}};
    DecodePaintColors(bits, paint, opaque, block);
}

void DecodeHMode(uint64_t bits, bool opaque, Block& block)
{
    const uint32_t r1 = Bits(bits, 59, 4);
    const uint32_t g1 = (Bits(bits, 56, 3) << 1) | Bits(bits, 52, 1);
    const uint32_t b1 = (Bits(bits, 51, 1) << 3) | Bits(bits, 47, 3);
    const uint32_t r2 = Bits(bits, 43, 4), g2 = Bits(bits, 39, 4), b2 = Bits(bits, 35, 4);
    // The distance's lowest bit is the order of the two base colours.
    const uint32_t order = ((r1 << 8) | (g1 << 4) | b1) >= ((r2 << 8) | (g2 << 4) | b2) ? 1 : 0;
    const int d = kDistances[(Bits(bits, 34, 1) << 2) | (Bits(bits, 32, 1) << 1) | order];
    const Rgb c1 = {Extend4(r1), Extend4(g1), Extend4(b1)};
    const Rgb c2 = {Extend4(r2), Extend4(g2), Extend4(b2)};
    const Rgb paint[4] = {{c1.r + d, c1.g + d, c1.b + d},
                          {c1.r - d, c1.g - d, c1.b - d},
                          {c2.r + d, c2.g + d, c2.b + d},
                          {c2.r - d, c2.g - d, c2.b - d}};
    DecodePaintColors(bits, paint, opaque, block);
}

// Planar mode: a colour at the origin, one a block to the right and one a block down; always opaque.
void DecodePlanarMode(uint64_t bits, Block& block)
{
    const Rgb o = {Extend6(Bits(bits, 57, 6)), Extend7((Bits(bits, 56, 1) << 6) | Bits(bits, 49, 6)),
                   Extend6((Bits(bits, 48, 1) << 5) | (Bits(bits, 43, 2) << 3) | Bits(bits, 39, 3))};
    const Rgb h = {Extend6((Bits(bits, 34, 5) << 1) | Bits(bits, 32, 1)), Extend7(Bits(bits, 25, 7)),
                   Extend6(Bits(bits, 19, 6))};
    const Rgb v = {Extend6(Bits(bits, 13, 6)), Extend7(Bits(bits, 6, 7)), Extend6(Bits(bits, 0, 6))};
    for (int i = 0; i < 16; ++i)
    {
        const int x = i / 4, y = i % 4;
        SetPixel(block, i, (x * (h.r - o.r) + y * (v.r - o.r) + 4 * o.r + 2) >> 2,
                 (x * (h.g - o.g) + y * (v.g - o.g) + 4 * o.g + 2) >> 2,
                 (x * (h.b - o.b) + y * (v.b - o.b) + 4 * o.b + 2) >> 2, 255);
    }
}

int SignExtend3(uint32_t v)
{
    return v >= 4 ? static_cast<int>(v) - 8 : static_cast<int>(v);
}

void DecodeColorBlock(uint64_t bits, bool punchThrough, Block& block)
{
    const bool differential = Bits(bits, 33, 1) != 0;
    const bool opaque = !punchThrough || differential; // under punch-through the bit is the opaque flag
    if (!punchThrough && !differential)
    {
        const Rgb base1 = {Extend4(Bits(bits, 60, 4)), Extend4(Bits(bits, 52, 4)), Extend4(Bits(bits, 44, 4))};
        const Rgb base2 = {Extend4(Bits(bits, 56, 4)), Extend4(Bits(bits, 48, 4)), Extend4(Bits(bits, 40, 4))};
        DecodeSubblocks(bits, base1, base2, true, block);
        return;
    }
    const int r = static_cast<int>(Bits(bits, 59, 5)), g = static_cast<int>(Bits(bits, 51, 5)),
              b = static_cast<int>(Bits(bits, 43, 5));
    const int r2 = r + SignExtend3(Bits(bits, 56, 3));
    const int g2 = g + SignExtend3(Bits(bits, 48, 3));
    const int b2 = b + SignExtend3(Bits(bits, 40, 3));
    if (r2 < 0 || r2 > 31)
        DecodeTMode(bits, opaque, block);
    else if (g2 < 0 || g2 > 31)
        DecodeHMode(bits, opaque, block);
    else if (b2 < 0 || b2 > 31)
        DecodePlanarMode(bits, block);
    else
    {
        const Rgb base1 = {Extend5(static_cast<uint32_t>(r)), Extend5(static_cast<uint32_t>(g)),
                           Extend5(static_cast<uint32_t>(b))};
        const Rgb base2 = {Extend5(static_cast<uint32_t>(r2)), Extend5(static_cast<uint32_t>(g2)),
                           Extend5(static_cast<uint32_t>(b2))};
        DecodeSubblocks(bits, base1, base2, opaque, block);
    }
}

void DecodeAlphaBlock(uint64_t bits, Block& block)
{
    const int base = static_cast<int>(Bits(bits, 56, 8));
    const int multiplier = static_cast<int>(Bits(bits, 52, 4));
    const int* modifiers = kAlphaModifiers[Bits(bits, 48, 4)];
    for (int i = 0; i < 16; ++i)
        block.pixels[i][3] = Clamp255(base + modifiers[Bits(bits, 45 - 3 * i, 3)] * multiplier);
}
} // namespace

void DecodeETC2(ETC2Variant variant, const uint8_t* source, int width, int height, int dstWidth, int dstHeight,
                uint8_t* destination)
{
    const int blocksAcross = (width + 3) / 4;
    const int blocksDown = (height + 3) / 4;
    const size_t blockBytes = variant == kETC2EACAlpha ? 16 : 8;
    const uint8_t* p = source;
    for (int blockRow = 0; blockRow < blocksDown; ++blockRow)
        for (int blockColumn = 0; blockColumn < blocksAcross; ++blockColumn, p += blockBytes)
        {
            Block block;
            if (variant == kETC2EACAlpha)
            {
                DecodeColorBlock(ReadBigEndian64(p + 8), false, block);
                DecodeAlphaBlock(ReadBigEndian64(p), block);
            }
            else
                DecodeColorBlock(ReadBigEndian64(p), variant == kETC2PunchThrough, block);

            // Only the pixels inside dstWidth x dstHeight are written.
            const int64_t x0 = static_cast<int64_t>(blockColumn) * 4;
            const int64_t y0 = static_cast<int64_t>(blockRow) * 4;
            for (int i = 0; i < 16; ++i)
            {
                const int64_t x = x0 + i / 4, y = y0 + i % 4;
                if (x < dstWidth && y < dstHeight)
                    std::copy(block.pixels[i], block.pixels[i] + 4,
                              destination +
                                  (static_cast<size_t>(y) * static_cast<size_t>(dstWidth) + static_cast<size_t>(x)) *
                                      4);
            }
        }
}
