#include "Runtime/Meshes/PackedBitVector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Math/Quaternion.h"

static_assert(std::endian::native == std::endian::little, "the bit stream is read in little-endian words");

namespace
{
uint64_t BitMask(uint32_t bits) { return bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1; }

// Appends values of up to 32 bits to a zeroed byte stream.
class BitWriter
{
public:
    explicit BitWriter(std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}
    void Write(uint32_t value, uint32_t bits)
    {
        for (uint32_t written = 0; written < bits;)
        {
            const uint32_t byte = uint32_t(m_Bit >> 3), shift = uint32_t(m_Bit & 7);
            const uint32_t take = std::min(8 - shift, bits - written);
            m_Bytes[byte] = uint8_t(m_Bytes[byte] | ((value >> written) & BitMask(take)) << shift);
            written += take;
            m_Bit += take;
        }
    }

private:
    std::vector<uint8_t>& m_Bytes;
    uint64_t m_Bit = 0;
};

class BitReader
{
public:
    BitReader(const std::vector<uint8_t>& bytes, uint64_t firstBit) : m_Bytes(bytes), m_Bit(firstBit) {}
    uint32_t Read(uint32_t bits)
    {
        // Away from the end: one little-endian 64-bit window holds the value (shift <= 7, bits <= 32).
        const uint64_t first = m_Bit >> 3;
        if (first + 8 <= m_Bytes.size())
        {
            uint64_t window;
            std::memcpy(&window, m_Bytes.data() + first, sizeof(window));
            const uint32_t value = uint32_t((window >> (m_Bit & 7)) & BitMask(bits));
            m_Bit += bits;
            return value;
        }
        uint32_t value = 0;
        for (uint32_t read = 0; read < bits;)
        {
            const uint64_t byte = m_Bit >> 3;
            const uint32_t shift = uint32_t(m_Bit & 7);
            const uint32_t take = std::min(8 - shift, bits - read);
            const uint32_t part = byte < m_Bytes.size() ? uint32_t(m_Bytes[byte] >> shift) & uint32_t(BitMask(take)) : 0;
            value |= part << read;
            read += take;
            m_Bit += take;
        }
        return value;
    }

private:
    const std::vector<uint8_t>& m_Bytes;
    uint64_t m_Bit;
};

// A float in [0, mask] to an integer; what is not a number becomes 0 (the conversion itself is undefined).
uint32_t QuantizeUnit(double unit, uint64_t mask)
{
    if (!(unit > 0.0))
        return 0;
    if (unit >= 1.0)
        return uint32_t(mask);
    return uint32_t(double(mask) * unit);
}

template <class T>
void PackIntegers(PackedBitVector& vector, const T* values, uint32_t count)
{
    uint32_t largest = 0;
    for (uint32_t i = 0; i < count; ++i)
        largest = std::max<uint32_t>(largest, values[i]);
    uint32_t bits = 0;
    while (bits < 32 && (largest >> bits) != 0)
        ++bits;
    vector.m_NumItems = count;
    vector.m_BitSize = uint8_t(bits);
    vector.m_Range = vector.m_Start = 0.0f;
    vector.m_Data.assign(size_t((uint64_t(count) * bits + 7) / 8), 0);
    BitWriter writer(vector.m_Data);
    for (uint32_t i = 0; i < count; ++i)
        writer.Write(values[i], bits);
}

template <class T>
void UnpackIntegers(const PackedBitVector& vector, T* destination)
{
    BitReader reader(vector.m_Data, 0);
    const uint32_t bits = std::min<uint32_t>(vector.m_BitSize, 32);
    for (uint32_t i = 0; i < vector.m_NumItems; ++i)
        destination[i] = T(reader.Read(bits));
}
} // namespace

void PackedBitVector::Clear()
{
    m_NumItems = 0;
    m_Range = m_Start = 0.0f;
    m_Data.clear();
    m_BitSize = 0;
}

bool PackedBitVector::IsConsistent(Form form) const
{
    const uint64_t bits = form == kQuaternionForm ? 32 : m_BitSize;
    if (bits > 32)
        return false;
    return uint64_t(m_Data.size()) >= (uint64_t(m_NumItems) * bits + 7) / 8;
}

void PackedBitVector::PackFloats(const float* source, uint32_t valuesPerChunk, uint32_t strideBytes,
                                 uint32_t chunkCount, int bitSize, bool adjustBitSize)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(source);
    auto valueAt = [&](uint32_t chunk, uint32_t index) {
        float value;
        std::memcpy(&value, bytes + size_t(strideBytes) * chunk + sizeof(float) * index, sizeof(value));
        return value;
    };
    float minimum = std::numeric_limits<float>::infinity(), maximum = -std::numeric_limits<float>::infinity();
    for (uint32_t c = 0; c < chunkCount; ++c)
        for (uint32_t i = 0; i < valuesPerChunk; ++i)
        {
            minimum = std::min(minimum, valueAt(c, i));
            maximum = std::max(maximum, valueAt(c, i));
        }
    m_Range = maximum - minimum;
    m_Start = minimum;
    double bits = bitSize;
    if (adjustBitSize && m_Range != 0.0f)
        bits += std::ceil(std::log2(double(m_Range)));
    // Too small a range for any bit, or not a number: no bits; the stored field holds at most 32.
    bits = std::isnan(bits) ? 0.0 : std::clamp(bits, 0.0, 32.0);
    m_BitSize = uint8_t(bits);
    m_NumItems = valuesPerChunk * chunkCount;
    m_Data.assign(size_t((uint64_t(m_NumItems) * m_BitSize + 7) / 8), 0);

    const uint64_t mask = BitMask(m_BitSize);
    const float scale = 1.0f / m_Range;
    BitWriter writer(m_Data);
    for (uint32_t c = 0; c < chunkCount; ++c)
        for (uint32_t i = 0; i < valuesPerChunk; ++i)
        {
            // A range of 0 makes every value 0.
            const double unit = m_Range != 0.0f ? double((valueAt(c, i) - m_Start) * scale) : 0.0;
            writer.Write(QuantizeUnit(unit, mask), m_BitSize);
        }
}

void PackedBitVector::UnpackFloats(float* destination, uint32_t valuesPerChunk, uint32_t strideBytes,
                                   uint32_t startItem, int chunkCount) const
{
    const uint32_t bits = std::min<uint32_t>(m_BitSize, 32);
    const uint32_t chunks = chunkCount < 0 ? (valuesPerChunk != 0 ? m_NumItems / valuesPerChunk : 0) : uint32_t(chunkCount);
    const float mask = float(BitMask(bits));
    const bool constant = m_Range == 0.0f || bits == 0;
    const float divisor = (1.0f / m_Range) * mask;
    BitReader reader(m_Data, uint64_t(startItem) * bits);
    uint8_t* out = reinterpret_cast<uint8_t*>(destination);
    for (uint32_t c = 0; c < chunks; ++c)
        for (uint32_t i = 0; i < valuesPerChunk; ++i)
        {
            const uint32_t q = reader.Read(bits);
            const float value = constant ? m_Start : float(q) / divisor + m_Start;
            std::memcpy(out + size_t(strideBytes) * c + sizeof(float) * i, &value, sizeof(value));
        }
}

void PackedBitVector::PackInts(const uint32_t* values, uint32_t count) { PackIntegers(*this, values, count); }
void PackedBitVector::PackInts(const uint16_t* values, uint32_t count) { PackIntegers(*this, values, count); }
void PackedBitVector::UnpackInts(uint32_t* destination) const { UnpackIntegers(*this, destination); }
void PackedBitVector::UnpackInts(uint16_t* destination) const { UnpackIntegers(*this, destination); }

void PackedBitVector::PackQuaternions(const Quaternionf* quaternions, uint32_t count)
{
    m_NumItems = count;
    m_BitSize = 32;
    m_Range = m_Start = 0.0f;
    m_Data.assign(size_t(count) * 4, 0);
    BitWriter writer(m_Data);
    for (uint32_t q = 0; q < count; ++q)
    {
        const Quaternionf& value = quaternions[q];
        int largest = 0;
        for (int i = 1; i < 4; ++i)
            if (std::fabs(value[i]) > std::fabs(value[largest]))
                largest = i;
        writer.Write(uint32_t(largest) | (value[largest] < 0.0f ? 4u : 0u), 3);
        for (int i = 0; i < 4; ++i)
        {
            if (i == largest)
                continue;
            const uint32_t bits = i == (largest + 1) % 4 ? 9 : 10;
            const double unit = (double(value[i]) + 1.0) * 0.5;
            writer.Write(QuantizeUnit(unit, BitMask(bits)), bits);
        }
    }
}

void PackedBitVector::UnpackQuaternions(Quaternionf* destination) const
{
    BitReader reader(m_Data, 0);
    for (uint32_t q = 0; q < m_NumItems; ++q)
    {
        const uint32_t header = reader.Read(3);
        const int largest = int(header & 3);
        Quaternionf value;
        double sum = 0.0;
        for (int i = 0; i < 4; ++i)
        {
            if (i == largest)
                continue;
            const uint32_t bits = i == (largest + 1) % 4 ? 9 : 10;
            const double c = double(reader.Read(bits)) / (double(BitMask(bits)) * 0.5) - 1.0;
            value[i] = float(c);
            sum += double(value[i]) * double(value[i]);
        }
        // Stored components of a unit quaternion never sum above 1; made-up ones leave the largest at 0.
        const float rest = float(std::sqrt(std::max(0.0, 1.0 - sum)));
        value[largest] = (header & 4) != 0 ? -rest : rest;
        destination[q] = value;
    }
}
