// Each block keeps the darkest and the brightest corner of its pixels as its two colours; every pixel then
// picks the one of the four blend weights that lands nearest, with both colours interpolated from the blocks
// around it as a reader of the format does.
#include "Platform/Substance/PVRTCEncoder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace substancekit
{
namespace
{
struct EncoderColor
{
    float c[4]; // 0..255
};

struct EncoderGrid
{
    int across;
    int down;
    int width;
    int height;
};

uint32_t EncoderBlockIndex(const EncoderGrid& grid, uint32_t column, uint32_t row)
{
    const int shorter = std::min(grid.across, grid.down);
    uint32_t bits = 0;
    while ((1 << (bits + 1)) <= shorter)
        ++bits;
    uint32_t index = 0;
    for (uint32_t bit = 0; bit < bits; ++bit)
        index |= ((row >> bit) & 1u) << (2 * bit) | ((column >> bit) & 1u) << (2 * bit + 1);
    if (grid.across > grid.down)
        index |= (column >> bits) << (2 * bits);
    else if (grid.down > grid.across)
        index |= (row >> bits) << (2 * bits);
    return index;
}

// Quantises to the block colour's bits and back to 0..255 as a reader widens it.
int Widen(int value, int bits)
{
    const int five = (value << (5 - bits)) | ((value >> (bits - 1)) & 1 ? (1 << (5 - bits)) - 1 : 0);
    return five;
}

struct PackedColor
{
    uint16_t bits;
    EncoderColor decoded; // what a reader takes as the block colour, 0..255 scale
};

// Colour A has one bit less of blue; both drop to 4-4-4(3) with 3 bits of alpha when not opaque.
PackedColor PackColor(const EncoderColor& color, bool colorA, bool opaque)
{
    auto quantise = [](float v, int bits) { return std::clamp(static_cast<int>(std::lround(v * ((1 << bits) - 1) / 255.0f)), 0, (1 << bits) - 1); };
    PackedColor packed;
    int r5, g5, b5, a4;
    if (opaque)
    {
        const int r = quantise(color.c[0], 5), g = quantise(color.c[1], 5);
        const int b = quantise(color.c[2], colorA ? 4 : 5);
        packed.bits = static_cast<uint16_t>(0x8000 | r << 10 | g << 5 | (colorA ? b << 1 : b));
        r5 = r;
        g5 = g;
        b5 = colorA ? Widen(b, 4) : b;
        a4 = 15;
    }
    else
    {
        const int a = quantise(color.c[3], 3), r = quantise(color.c[0], 4), g = quantise(color.c[1], 4);
        const int b = quantise(color.c[2], colorA ? 3 : 4);
        packed.bits = static_cast<uint16_t>(a << 12 | r << 8 | g << 4 | (colorA ? b << 1 : b));
        r5 = Widen(r, 4);
        g5 = Widen(g, 4);
        b5 = colorA ? Widen(b, 3) : Widen(b, 4);
        a4 = a << 1;
    }
    packed.decoded = {{r5 * 255.0f / 31.0f, g5 * 255.0f / 31.0f, b5 * 255.0f / 31.0f, a4 * 255.0f / 15.0f}};
    return packed;
}

int Wrap(int value, int size) { return ((value % size) + size) % size; }
} // namespace

size_t PVRTC4LevelBytes(int width, int height)
{
    return size_t(std::max(width, 8)) * size_t(std::max(height, 8)) / 2;
}

void EncodePVRTC4(const uint8_t* rgba, int width, int height, uint8_t* blocks)
{
    const EncoderGrid grid{std::max(width / 4, 2), std::max(height / 4, 2), width, height};
    const size_t blockCount = size_t(grid.across) * size_t(grid.down);
    std::vector<PackedColor> low(blockCount), high(blockCount);
    auto pixel = [&](int x, int y) { return rgba + (size_t(Wrap(y, height)) * width + Wrap(x, width)) * 4; };
    for (int by = 0; by < grid.down; ++by)
        for (int bx = 0; bx < grid.across; ++bx)
        {
            EncoderColor lo{{255, 255, 255, 255}}, hi{{0, 0, 0, 0}};
            bool opaque = true;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                {
                    const uint8_t* p = pixel(bx * 4 + x, by * 4 + y);
                    for (int c = 0; c < 4; ++c)
                    {
                        lo.c[c] = std::min(lo.c[c], float(p[c]));
                        hi.c[c] = std::max(hi.c[c], float(p[c]));
                    }
                    opaque = opaque && p[3] == 255;
                }
            const size_t i = size_t(by) * grid.across + bx;
            low[i] = PackColor(lo, true, opaque);
            high[i] = PackColor(hi, false, opaque);
        }
    std::vector<uint32_t> modulation(blockCount, 0);
    static const int kWeights[4] = {0, 3, 5, 8};
    for (int y = 0; y < std::max(height, 1); ++y)
        for (int x = 0; x < std::max(width, 1); ++x)
        {
            // The four blocks whose centres surround the pixel, and the pixel's place between them.
            const int column0 = Wrap(x - 2, grid.across * 4) / 4, row0 = Wrap(y - 2, grid.down * 4) / 4;
            const int column1 = (column0 + 1) % grid.across, row1 = (row0 + 1) % grid.down;
            const float u = float((x + 2) % 4) / 4.0f, v = float((y + 2) % 4) / 4.0f;
            const size_t p = size_t(row0) * grid.across + column0, q = size_t(row0) * grid.across + column1;
            const size_t r = size_t(row1) * grid.across + column0, s = size_t(row1) * grid.across + column1;
            const uint8_t* source = pixel(x, y);
            int best = 0;
            float bestError = 1e30f;
            for (int m = 0; m < 4; ++m)
            {
                float error = 0;
                for (int c = 0; c < 4; ++c)
                {
                    auto blend = [&](const std::vector<PackedColor>& colors) {
                        const float top = colors[p].decoded.c[c] + (colors[q].decoded.c[c] - colors[p].decoded.c[c]) * u;
                        const float bottom = colors[r].decoded.c[c] + (colors[s].decoded.c[c] - colors[r].decoded.c[c]) * u;
                        return top + (bottom - top) * v;
                    };
                    const float a = blend(low), b = blend(high);
                    const float d = a + (b - a) * kWeights[m] / 8.0f - source[c];
                    error += d * d;
                }
                if (error < bestError)
                {
                    bestError = error;
                    best = m;
                }
            }
            const size_t block = size_t(y / 4) * grid.across + x / 4;
            modulation[block] |= uint32_t(best) << (2 * ((y % 4) * 4 + x % 4));
        }
    for (int by = 0; by < grid.down; ++by)
        for (int bx = 0; bx < grid.across; ++bx)
        {
            const size_t i = size_t(by) * grid.across + bx;
            uint8_t* out = blocks + size_t(EncoderBlockIndex(grid, uint32_t(bx), uint32_t(by))) * 8;
            const uint32_t colors = uint32_t(low[i].bits) | uint32_t(high[i].bits) << 16;
            for (int k = 0; k < 4; ++k)
            {
                out[k] = uint8_t(modulation[i] >> (8 * k));
                out[4 + k] = uint8_t(colors >> (8 * k));
            }
        }
}
} // namespace substancekit
