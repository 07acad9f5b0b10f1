// PVRTC: every pixel blends two colours, each interpolated from the four blocks whose centres
// surround it, by a modulation weight taken from the block that holds it.
#include <cstring>

#include "Runtime/Image/BlockDecoders.h"

namespace
{
struct PVRTCBlock
{
    uint32_t modulation;
    uint32_t colors; // colour A in bits 0-15 (bit 0 the mode flag), colour B in bits 16-31
};

// Channels of a colour: R, G, B with 5 bits, alpha with 4.
struct Color5554
{
    int r, g, b, a;
};

struct Grid
{
    const uint8_t* data;
    uint32_t blocksAcross;
    uint32_t blocksDown;
    uint32_t log2Min; // log2(min(blocksAcross, blocksDown))
    bool twoBitsPerPixel;
    int blockWidth; // 8 or 4 pixels
};

uint32_t Log2(uint32_t v)
{
    return 31 - static_cast<uint32_t>(__builtin_clz(v));
}

// Twiddled order: the low bits of the row on the even bit positions, those of the column on the odd
// ones, the rest of the longer side's coordinate above them.
uint32_t BlockIndex(const Grid& grid, uint32_t column, uint32_t row)
{
    uint32_t index = 0;
    for (uint32_t bit = 0; bit < grid.log2Min; ++bit)
        index |= (((row >> bit) & 1) << (2 * bit)) | (((column >> bit) & 1) << (2 * bit + 1));
    if (grid.blocksAcross > grid.blocksDown)
        index |= (column >> grid.log2Min) << (2 * grid.log2Min);
    else if (grid.blocksDown > grid.blocksAcross)
        index |= (row >> grid.log2Min) << (2 * grid.log2Min);
    return index;
}

PVRTCBlock ReadBlock(const Grid& grid, uint32_t column, uint32_t row)
{
    const uint8_t* p = grid.data + static_cast<size_t>(BlockIndex(grid, column, row)) * 8;
    PVRTCBlock block;
    block.modulation = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    block.colors = static_cast<uint32_t>(p[4]) | (static_cast<uint32_t>(p[5]) << 8) |
                   (static_cast<uint32_t>(p[6]) << 16) | (static_cast<uint32_t>(p[7]) << 24);
    return block;
}

// Widens a value of the given bits to 5 bits by repeating its top bit.
int WidenTo5(uint32_t value, int bits)
{
    const int extra = 5 - bits;
    const uint32_t top = (value >> (bits - 1)) & 1;
    return static_cast<int>((value << extra) | (top ? (1U << extra) - 1 : 0));
}

// Colour A (16 bits with the mode flag in bit 0) or colour B.
Color5554 UnpackColor(uint32_t c, bool colorA)
{
    Color5554 out;
    if (c & 0x8000) // opaque
    {
        out.r = static_cast<int>((c >> 10) & 31);
        out.g = static_cast<int>((c >> 5) & 31);
        out.b = colorA ? WidenTo5((c >> 1) & 15, 4) : static_cast<int>(c & 31);
        out.a = 15;
    }
    else // translucent
    {
        out.r = WidenTo5((c >> 8) & 15, 4);
        out.g = WidenTo5((c >> 4) & 15, 4);
        out.b = colorA ? WidenTo5((c >> 1) & 7, 3) : WidenTo5(c & 15, 4);
        out.a = static_cast<int>(((c >> 12) & 7) << 1);
    }
    return out;
}

// One channel interpolated from the four blocks: t and b along the row, then down.
int Interpolate(int p, int q, int r, int s, int u, int v, int cellWidth)
{
    const int top = p * cellWidth + u * (q - p);
    const int bottom = r * cellWidth + u * (s - r);
    return top * 4 + (bottom - top) * v;
}

// The four blocks around a pixel, unpacked into their interpolation inputs.
struct Neighbourhood
{
    uint32_t columns[2];
    uint32_t rows[2];
    Color5554 a[4]; // P, Q, R, S
    Color5554 b[4];
};

void Unpack(const Grid& grid, Neighbourhood& n)
{
    for (int i = 0; i < 4; ++i)
    {
        const PVRTCBlock block = ReadBlock(grid, n.columns[i & 1], n.rows[i >> 1]);
        n.a[i] = UnpackColor(block.colors & 0xFFFF, true);
        n.b[i] = UnpackColor(block.colors >> 16, false);
    }
}

struct Rgba8
{
    int r, g, b, a;
};

Rgba8 InterpolateColor(const Color5554 (&c)[4], int u, int v, bool twoBitsPerPixel)
{
    const int cellWidth = twoBitsPerPixel ? 8 : 4;
    const int colorShift = twoBitsPerPixel ? 2 : 1;
    const int alphaShift = twoBitsPerPixel ? 1 : 0;
    auto channel = [&](int Color5554::*member) {
        return Interpolate(c[0].*member, c[1].*member, c[2].*member, c[3].*member, u, v, cellWidth);
    };
    const int r = channel(&Color5554::r) >> colorShift;
    const int g = channel(&Color5554::g) >> colorShift;
    const int b = channel(&Color5554::b) >> colorShift;
    const int a = channel(&Color5554::a) >> alphaShift;
    return Rgba8{r + (r >> 5), g + (g >> 5), b + (b >> 5), a + (a >> 4)};
}

const int kStandardWeights[4] = {0, 3, 5, 8};
const int kPunchThroughWeights[4] = {0, 4, 4, 8};

struct Modulation
{
    int weight;
    bool transparent; // punch-through sample 2
};

// The weight of a pixel given in grid coordinates, from the block that holds it.
Modulation DirectModulation(const Grid& grid, uint32_t x, uint32_t y)
{
    const PVRTCBlock block = ReadBlock(grid, x / grid.blockWidth, y / 4);
    const uint32_t px = x % grid.blockWidth;
    const uint32_t py = y % 4;
    const bool modeFlag = (block.colors & 1) != 0;
    if (!grid.twoBitsPerPixel)
    {
        const uint32_t sample = (block.modulation >> (2 * (py * 4 + px))) & 3;
        if (modeFlag)
            return Modulation{kPunchThroughWeights[sample], sample == 2};
        return Modulation{kStandardWeights[sample], false};
    }
    if (!modeFlag) // one bit per pixel: sample 3 or 0
        return Modulation{((block.modulation >> (py * 8 + px)) & 1) ? kStandardWeights[3] : kStandardWeights[0], false};
    // Two-bit samples for the pixels whose x and y parity agree, sixteen in row order.
    const uint32_t sample = (block.modulation >> (2 * (py * 4 + px / 2))) & 3;
    return Modulation{kStandardWeights[sample], false};
}

Modulation PixelModulation(const Grid& grid, uint32_t x, uint32_t y)
{
    if (grid.twoBitsPerPixel)
    {
        const PVRTCBlock block = ReadBlock(grid, x / 8, y / 4);
        if ((block.colors & 1) != 0 && ((x ^ y) & 1) != 0)
        {
            // No sample of its own: the average of its four neighbours' weights, wrapping over the grid.
            const uint32_t gridWidth = grid.blocksAcross * 8;
            const uint32_t gridHeight = grid.blocksDown * 4;
            const int sum = DirectModulation(grid, (x + gridWidth - 1) % gridWidth, y).weight +
                            DirectModulation(grid, (x + 1) % gridWidth, y).weight +
                            DirectModulation(grid, x, (y + gridHeight - 1) % gridHeight).weight +
                            DirectModulation(grid, x, (y + 1) % gridHeight).weight;
            return Modulation{(sum + 2) / 4, false};
        }
    }
    return DirectModulation(grid, x, y);
}
} // namespace

void DecodePVRTC(const uint8_t* source, int width, int height, bool twoBitsPerPixel, int dstWidth, uint8_t* destination)
{
    Grid grid;
    grid.data = source;
    grid.twoBitsPerPixel = twoBitsPerPixel;
    grid.blockWidth = twoBitsPerPixel ? 8 : 4;
    grid.blocksAcross = static_cast<uint32_t>(width / grid.blockWidth > 2 ? width / grid.blockWidth : 2);
    grid.blocksDown = static_cast<uint32_t>(height / 4 > 2 ? height / 4 : 2);
    grid.log2Min = Log2(grid.blocksAcross < grid.blocksDown ? grid.blocksAcross : grid.blocksDown);

    const uint32_t widthMask = static_cast<uint32_t>(width) - 1;
    const uint32_t heightMask = static_cast<uint32_t>(height) - 1;
    const uint32_t cellWidth = static_cast<uint32_t>(grid.blockWidth);
    const uint32_t half = cellWidth / 2;
    Neighbourhood n;
    bool unpacked = false;
    for (uint32_t y = 0; y < static_cast<uint32_t>(height); ++y)
    {
        const uint32_t row0 = ((y - 2) & heightMask) / 4;
        const uint32_t row1 = (row0 + 1) & (grid.blocksDown - 1);
        const int v = static_cast<int>((y + 2) % 4);
        uint8_t* out = destination + static_cast<size_t>(y) * static_cast<size_t>(dstWidth) * 4;
        for (uint32_t x = 0; x < static_cast<uint32_t>(width); ++x, out += 4)
        {
            const uint32_t column0 = ((x - half) & widthMask) / cellWidth;
            const uint32_t column1 = (column0 + 1) & (grid.blocksAcross - 1);
            if (!unpacked || n.columns[0] != column0 || n.columns[1] != column1 || n.rows[0] != row0 ||
                n.rows[1] != row1)
            {
                n.columns[0] = column0;
                n.columns[1] = column1;
                n.rows[0] = row0;
                n.rows[1] = row1;
                Unpack(grid, n);
                unpacked = true;
            }
            const int u = static_cast<int>((x + half) % cellWidth);
            const Rgba8 a = InterpolateColor(n.a, u, v, twoBitsPerPixel);
            const Rgba8 b = InterpolateColor(n.b, u, v, twoBitsPerPixel);
            const Modulation m = PixelModulation(grid, x, y);
            out[0] = static_cast<uint8_t>((a.r * 8 + (b.r - a.r) * m.weight) >> 3);
            out[1] = static_cast<uint8_t>((a.g * 8 + (b.g - a.g) * m.weight) >> 3);
            out[2] = static_cast<uint8_t>((a.b * 8 + (b.b - a.b) * m.weight) >> 3);
            out[3] = m.transparent ? 0 : static_cast<uint8_t>((a.a * 8 + (b.a - a.a) * m.weight) >> 3);
        }
    }
}
