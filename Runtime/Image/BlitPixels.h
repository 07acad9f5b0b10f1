#pragma once
// Pixel access shared by the blitter's routines: pixels of 1, 2 and 4 bytes are native little-endian
// words, a 3-byte pixel is b0 | b1 << 8 | b2 << 16. Loads and stores go through memcpy, so rows may
// start at any address.
#include <cstdint>
#include <cstring>

template <int Bytes>
inline uint32_t LoadPixel(const uint8_t* p)
{
    if constexpr (Bytes == 1)
        return p[0];
    else if constexpr (Bytes == 2)
    {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    else if constexpr (Bytes == 3)
        return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16);
    else
    {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
}

template <int Bytes>
inline void StorePixel(uint8_t* p, uint32_t v)
{
    if constexpr (Bytes == 1)
        p[0] = static_cast<uint8_t>(v);
    else if constexpr (Bytes == 2)
    {
        const uint16_t w = static_cast<uint16_t>(v);
        std::memcpy(p, &w, 2);
    }
    else if constexpr (Bytes == 3)
    {
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v >> 16);
    }
    else
        std::memcpy(p, &v, 4);
}

// A pixel of any of the four integer sizes.
inline uint32_t LoadPixelOfSize(const uint8_t* p, int bytes)
{
    switch (bytes)
    {
    case 1:
        return LoadPixel<1>(p);
    case 2:
        return LoadPixel<2>(p);
    case 3:
        return LoadPixel<3>(p);
    default:
        return LoadPixel<4>(p);
    }
}

inline void StorePixelOfSize(uint8_t* p, int bytes, uint32_t v)
{
    switch (bytes)
    {
    case 1:
        StorePixel<1>(p, v);
        break;
    case 2:
        StorePixel<2>(p, v);
        break;
    case 3:
        StorePixel<3>(p, v);
        break;
    default:
        StorePixel<4>(p, v);
        break;
    }
}

// The channel term ((p >> right) << left) & mask.
inline uint32_t ChannelBits(uint32_t p, uint32_t right, uint32_t left, uint32_t mask)
{
    return ((p >> right) << left) & mask;
}
