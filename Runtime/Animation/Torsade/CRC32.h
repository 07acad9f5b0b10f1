#pragma once
// The name hash of animation data: the standard reflected CRC-32 of a name's UTF-8 bytes. The table is
// computed at compile time, so it exists before any hash and is read-only: any thread may hash.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace CRC32
{
typedef std::array<uint32_t, 256> Table;

// For each byte value i: its most-significant-bit-first remainder by 0x04C11DB7, bit-reversed, stored at
// the bit-reversed index of i.
constexpr Table InitTable()
{
    constexpr uint32_t kPolynomial = 0x04C11DB7u;
    Table table{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t remainder = 0;
        for (int bit = 7; bit >= 0; --bit)
        {
            if ((i >> bit) & 1u)
                remainder ^= 0x80000000u;
            const bool carry = (remainder & 0x80000000u) != 0;
            remainder <<= 1;
            if (carry)
                remainder ^= kPolynomial;
        }
        uint32_t reversed = 0;
        for (int bit = 0; bit < 32; ++bit)
            reversed |= ((remainder >> bit) & 1u) << (31 - bit);
        uint32_t index = 0;
        for (int bit = 0; bit < 8; ++bit)
            index |= ((i >> bit) & 1u) << (7 - bit);
        table[index] = reversed;
    }
    return table;
}

inline constexpr Table kTable = InitTable();

// The running register: starts at 0xFFFFFFFF; the hash is its complement.
constexpr uint32_t Update(uint32_t crc, const char* bytes, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        crc = kTable[(crc ^ static_cast<uint8_t>(bytes[i])) & 0xFFu] ^ (crc >> 8);
    return crc;
}

// The hash of a name; the empty name hashes to 0.
constexpr uint32_t Hash(const char* bytes, size_t length) { return ~Update(0xFFFFFFFFu, bytes, length); }
constexpr uint32_t Hash(std::string_view name) { return Hash(name.data(), name.size()); }

// The running value of the empty path.
inline constexpr uint32_t kEmptyPath = 0xFFFFFFFFu;

// Appends one component to a running path value (not complemented): a "/" first unless the path so far
// is empty. The complement of the result is the hash of the components joined by "/".
constexpr uint32_t AppendPathComponent(uint32_t running, std::string_view component)
{
    if (running != kEmptyPath)
        running = Update(running, "/", 1);
    return Update(running, component.data(), component.size());
}
} // namespace CRC32
