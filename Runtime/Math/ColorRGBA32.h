#pragma once
// A 32-bit colour, one byte per channel. Serialized as one unsigned int "rgba" with r in the lowest byte.
#include <cstdint>

struct ColorRGBA32
{
    uint8_t r, g, b, a;

    constexpr ColorRGBA32() : r(0), g(0), b(0), a(0) {}
    constexpr ColorRGBA32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}

    constexpr uint32_t GetUInt32() const
    {
        return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16) |
               (static_cast<uint32_t>(a) << 24);
    }
    static constexpr ColorRGBA32 FromUInt32(uint32_t rgba)
    {
        return ColorRGBA32(static_cast<uint8_t>(rgba), static_cast<uint8_t>(rgba >> 8),
                           static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 24));
    }

    constexpr bool operator==(const ColorRGBA32& c) const { return GetUInt32() == c.GetUInt32(); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        uint32_t rgba = GetUInt32();
        transfer.Transfer(rgba, "rgba");
        if (transfer.IsReading())
            *this = FromUInt32(rgba);
    }
    static const char* GetTypeString() { return "ColorRGBA"; }
};
