#pragma once
// Small images over byte vectors for the image library's tests.
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Image/ImageRef.h"
#include "Runtime/Image/PixelFormatDescriptor.h"

struct TestImage
{
    std::vector<uint8_t> bytes;
    ImageRef ref;

    // rowBytes 0 means packed rows; every byte starts as fill.
    TestImage(int width, int height, const PixelFormatDescriptor& format, int rowBytes = 0, uint8_t fill = 0xCD)
    {
        const int pixelSize = format.GetBytesPerPixel();
        const int pitch = rowBytes != 0 ? rowBytes : width * pixelSize;
        bytes.assign(static_cast<size_t>(pitch) * height + 16, fill);
        ref = ImageRef(width, height, pitch, format, bytes.data());
    }
    TestImage(int width, int height, TextureFormat format, int rowBytes = 0, uint8_t fill = 0xCD)
        : TestImage(width, height, GetPixelFormatDescriptor(format), rowBytes, fill)
    {
    }

    int PixelSize() const { return ref.format.GetBytesPerPixel(); }
    uint8_t* At(int x, int y) { return ref.GetRow(y) + x * PixelSize(); }
    uint32_t Get(int x, int y)
    {
        uint32_t v = 0;
        std::memcpy(&v, At(x, y), static_cast<size_t>(PixelSize()));
        return v;
    }
    void Set(int x, int y, uint32_t v) { std::memcpy(At(x, y), &v, static_cast<size_t>(PixelSize())); }
    void Randomize(uint32_t seed)
    {
        std::mt19937 random(seed);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(random());
    }
};

inline int LowestSetBit(uint32_t mask)
{
    return mask == 0 ? -1 : __builtin_ctz(mask);
}

// A channel's value moved from one contiguous mask to another: widening fills zeros below,
// narrowing keeps the top bits.
inline uint32_t MoveChannel(uint32_t pixel, uint32_t from, uint32_t to)
{
    if (from == 0 || to == 0)
        return 0;
    const int fromBits = __builtin_popcount(from), toBits = __builtin_popcount(to);
    uint32_t v = (pixel & from) >> LowestSetBit(from);
    v = toBits >= fromBits ? v << (toBits - fromBits) : v >> (fromBits - toBits);
    return (v << LowestSetBit(to)) & to;
}
