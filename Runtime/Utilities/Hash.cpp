#include "Runtime/Utilities/Hash.h"

#include <cstring>

namespace
{
// Blocks are read as little-endian words whatever their alignment.
template <typename Word>
Word LoadWord(const uint8_t* bytes)
{
    Word word;
    memcpy(&word, bytes, sizeof(word));
    return word;
}

const uint32_t kMultiplier32 = 0x5bd1e995u;
const int kShift32 = 24;

void Mix32(uint32_t& hash, uint32_t block)
{
    block *= kMultiplier32;
    block ^= block >> kShift32;
    block *= kMultiplier32;
    hash *= kMultiplier32;
    hash ^= block;
}

uint32_t Finalize32(uint32_t hash)
{
    hash ^= hash >> 13;
    hash *= kMultiplier32;
    hash ^= hash >> 15;
    return hash;
}

// The last length % 4 bytes, first byte lowest.
uint32_t Tail32(const uint8_t* tail, size_t count)
{
    uint32_t value = 0;
    switch (count)
    {
    case 3: value ^= static_cast<uint32_t>(tail[2]) << 16; [[fallthrough]];
    case 2: value ^= static_cast<uint32_t>(tail[1]) << 8; [[fallthrough]];
    case 1: value ^= tail[0];
    }
    return value;
}
} // namespace

uint64_t MurmurHash64A(const void* key, size_t length, uint64_t seed)
{
    const uint64_t multiplier = 0xc6a4a7935bd1e995ull;
    const int shift = 47;
    const uint8_t* data = static_cast<const uint8_t*>(key);
    uint64_t hash = seed ^ (static_cast<uint64_t>(length) * multiplier);

    const size_t blocks = length / 8;
    for (size_t i = 0; i < blocks; ++i)
    {
        uint64_t block = LoadWord<uint64_t>(data + i * 8);
        block *= multiplier;
        block ^= block >> shift;
        block *= multiplier;
        hash ^= block;
        hash *= multiplier;
    }

    const uint8_t* tail = data + blocks * 8;
    const size_t remaining = length & 7;
    if (remaining != 0)
    {
        for (size_t i = remaining; i-- > 0;)
            hash ^= static_cast<uint64_t>(tail[i]) << (8 * i);
        hash *= multiplier;
    }

    hash ^= hash >> shift;
    hash *= multiplier;
    hash ^= hash >> shift;
    return hash;
}

uint32_t MurmurHash2(const void* key, size_t length, uint32_t seed)
{
    const uint8_t* data = static_cast<const uint8_t*>(key);
    uint32_t hash = seed ^ static_cast<uint32_t>(length);
    const size_t blocks = length / 4;
    for (size_t i = 0; i < blocks; ++i)
        Mix32(hash, LoadWord<uint32_t>(data + i * 4));
    if (length & 3)
    {
        hash ^= Tail32(data + blocks * 4, length & 3);
        hash *= kMultiplier32;
    }
    return Finalize32(hash);
}

uint32_t MurmurHash2A(const void* key, size_t length, uint32_t seed)
{
    const uint8_t* data = static_cast<const uint8_t*>(key);
    uint32_t hash = seed;
    const size_t blocks = length / 4;
    for (size_t i = 0; i < blocks; ++i)
        Mix32(hash, LoadWord<uint32_t>(data + i * 4));
    Mix32(hash, Tail32(data + blocks * 4, length & 3));
    Mix32(hash, static_cast<uint32_t>(length));
    return Finalize32(hash);
}
