#pragma once
// A bit grid of pixel corners in 64-bit words; bit x + y * width is corner (x, y). Corners outside the grid
// test as clear, and setting, toggling or clearing them does nothing.
#include <cstdint>
#include <vector>

class CornerGrid
{
public:
    CornerGrid() = default;
    CornerGrid(int32_t width, int32_t height)
        : m_Width(width), m_Height(height), m_Bits((uint64_t(width) * uint64_t(height) + 63) / 64, 0)
    {
    }

    int32_t Width() const { return m_Width; }
    int32_t Height() const { return m_Height; }
    bool Test(int32_t x, int32_t y) const
    {
        return Inside(x, y) && ((m_Bits[Index(x, y) / 64] >> (Index(x, y) % 64)) & 1u) != 0;
    }
    void Set(int32_t x, int32_t y)
    {
        if (Inside(x, y))
            m_Bits[Index(x, y) / 64] |= uint64_t(1) << (Index(x, y) % 64);
    }
    void Toggle(int32_t x, int32_t y)
    {
        if (Inside(x, y))
            m_Bits[Index(x, y) / 64] ^= uint64_t(1) << (Index(x, y) % 64);
    }
    void Clear(int32_t x, int32_t y)
    {
        if (Inside(x, y))
            m_Bits[Index(x, y) / 64] &= ~(uint64_t(1) << (Index(x, y) % 64));
    }
    // The first set corner in index order (rows from 0, x increasing); false when none is set.
    bool FindFirst(int32_t& x, int32_t& y) const
    {
        for (size_t word = 0; word < m_Bits.size(); ++word)
            if (m_Bits[word] != 0)
            {
                const uint64_t index = word * 64 + uint64_t(__builtin_ctzll(m_Bits[word]));
                x = static_cast<int32_t>(index % uint64_t(m_Width));
                y = static_cast<int32_t>(index / uint64_t(m_Width));
                return true;
            }
        return false;
    }

private:
    bool Inside(int32_t x, int32_t y) const { return x >= 0 && x < m_Width && y >= 0 && y < m_Height; }
    uint64_t Index(int32_t x, int32_t y) const { return uint64_t(x) + uint64_t(y) * uint64_t(m_Width); }

    int32_t m_Width = 0, m_Height = 0;
    std::vector<uint64_t> m_Bits;
};
