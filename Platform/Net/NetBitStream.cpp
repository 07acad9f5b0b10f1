#include "Platform/Net/NetBitStream.h"

#include <cstring>

NetBitStream::NetBitStream(const uint8_t* data, size_t byteCount) { SetData(data, byteCount); }

void NetBitStream::Reset()
{
    m_Data.clear();
    m_BitsUsed = 0;
    m_ReadOffset = 0;
}

void NetBitStream::SetData(const uint8_t* data, size_t byteCount)
{
    if (data != nullptr && byteCount != 0)
        m_Data.assign(data, data + byteCount);
    else
        m_Data.clear();
    m_BitsUsed = m_Data.size() * 8;
    m_ReadOffset = 0;
}

void NetBitStream::WriteBit(bool bit)
{
    if (m_BitsUsed % 8 == 0)
        m_Data.push_back(0);
    if (bit)
        m_Data[m_BitsUsed / 8] |= static_cast<uint8_t>(0x80u >> (m_BitsUsed % 8));
    ++m_BitsUsed;
}

void NetBitStream::AppendTopBits(uint8_t value, uint32_t count)
{
    // value holds the bits in its top count bits, the rest zero; data always ends in the byte being filled.
    const uint32_t offset = static_cast<uint32_t>(m_BitsUsed % 8);
    if (offset == 0)
        m_Data.push_back(value);
    else
    {
        m_Data.back() |= static_cast<uint8_t>(value >> offset);
        if (offset + count > 8)
            m_Data.push_back(static_cast<uint8_t>(value << (8 - offset)));
    }
    m_BitsUsed += count;
}

void NetBitStream::WriteBits(const uint8_t* input, uint32_t bitCount)
{
    uint32_t byteIndex = 0;
    while (bitCount > 0)
    {
        const uint32_t take = bitCount >= 8 ? 8 : bitCount;
        // A partial last byte's low bits travel most significant first: move them to the top.
        const uint8_t value = static_cast<uint8_t>(input[byteIndex++] << (8 - take));
        AppendTopBits(value, take);
        bitCount -= take;
    }
}

void NetBitStream::WriteBytes(const void* input, size_t byteCount)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(input);
    if (m_BitsUsed % 8 == 0)
    {
        m_Data.insert(m_Data.end(), bytes, bytes + byteCount);
        m_BitsUsed += byteCount * 8;
        return;
    }
    for (size_t i = 0; i < byteCount; ++i)
        WriteBits(bytes + i, 8);
}

void NetBitStream::WriteField(uint32_t value, uint32_t bitCount)
{
    if (bitCount > 32)
        bitCount = 32;
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 24)};
    WriteBits(bytes, bitCount);
}

void NetBitStream::WriteUInt16BE(uint16_t value)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    WriteBytes(bytes, 2);
}

void NetBitStream::WriteUInt32BE(uint32_t value)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value)};
    WriteBytes(bytes, 4);
}

void NetBitStream::WriteUInt64BE(uint64_t value)
{
    WriteUInt32BE(static_cast<uint32_t>(value >> 32));
    WriteUInt32BE(static_cast<uint32_t>(value));
}

void NetBitStream::WriteFloatBE(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    WriteUInt32BE(bits);
}

void NetBitStream::WriteString(const std::string& text)
{
    const size_t length = text.size() > 0xFFFF ? 0xFFFF : text.size();
    WriteUInt16BE(static_cast<uint16_t>(length));
    WriteBytes(text.data(), length);
}

bool NetBitStream::ReadBit(bool& bit)
{
    if (GetNumberOfUnreadBits() < 1)
        return false;
    bit = (m_Data[m_ReadOffset / 8] & (0x80u >> (m_ReadOffset % 8))) != 0;
    ++m_ReadOffset;
    return true;
}

uint8_t NetBitStream::TakeTopBits(uint32_t count)
{
    // The count bits at the read position, at the top of the result; the caller checked they are there.
    const size_t index = m_ReadOffset / 8;
    const uint32_t offset = static_cast<uint32_t>(m_ReadOffset % 8);
    const uint32_t word = (static_cast<uint32_t>(m_Data[index]) << 8) | (index + 1 < m_Data.size() ? m_Data[index + 1] : 0u);
    const uint8_t mask = static_cast<uint8_t>(0xFFu << (8 - count));
    m_ReadOffset += count;
    return static_cast<uint8_t>((word << offset) >> 8) & mask;
}

bool NetBitStream::ReadBits(uint8_t* output, uint32_t bitCount)
{
    if (GetNumberOfUnreadBits() < bitCount)
        return false;
    uint32_t byteIndex = 0;
    while (bitCount > 0)
    {
        const uint32_t take = bitCount >= 8 ? 8 : bitCount;
        output[byteIndex++] = static_cast<uint8_t>(TakeTopBits(take) >> (8 - take));
        bitCount -= take;
    }
    return true;
}

bool NetBitStream::ReadBytes(void* output, size_t byteCount)
{
    if (GetNumberOfUnreadBits() / 8 < byteCount)
        return false;
    uint8_t* bytes = static_cast<uint8_t*>(output);
    if (m_ReadOffset % 8 == 0)
    {
        if (byteCount != 0)
            std::memcpy(bytes, m_Data.data() + m_ReadOffset / 8, byteCount);
        m_ReadOffset += byteCount * 8;
        return true;
    }
    // Off a byte boundary each byte is the low bits of one stored byte and the high bits of the next; the
    // check above means the last byte read has its next one stored.
    const uint32_t shift = static_cast<uint32_t>(m_ReadOffset % 8);
    const uint8_t* in = m_Data.data() + m_ReadOffset / 8;
    for (size_t i = 0; i < byteCount; ++i)
        bytes[i] = static_cast<uint8_t>((static_cast<uint32_t>(in[i]) << shift) | (static_cast<uint32_t>(in[i + 1]) >> (8 - shift)));
    m_ReadOffset += byteCount * 8;
    return true;
}

bool NetBitStream::ReadField(uint32_t& value, uint32_t bitCount)
{
    if (bitCount > 32)
        return false;
    uint8_t bytes[4] = {0, 0, 0, 0};
    if (!ReadBits(bytes, bitCount))
        return false;
    value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) | (static_cast<uint32_t>(bytes[2]) << 16) |
            (static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

uint64_t NetBitStream::TakeBigEndian(uint32_t byteCount)
{
    const uint32_t shift = static_cast<uint32_t>(m_ReadOffset % 8);
    const uint8_t* in = m_Data.data() + m_ReadOffset / 8;
    uint64_t value = 0;
    if (shift == 0)
        for (uint32_t i = 0; i < byteCount; ++i)
            value = (value << 8) | in[i];
    else
        for (uint32_t i = 0; i < byteCount; ++i)
            value = (value << 8) | static_cast<uint8_t>((static_cast<uint32_t>(in[i]) << shift) |
                                                        (static_cast<uint32_t>(in[i + 1]) >> (8 - shift)));
    m_ReadOffset += size_t(byteCount) * 8;
    return value;
}

bool NetBitStream::ReadUInt16BE(uint16_t& value)
{
    if (GetNumberOfUnreadBits() < 16)
        return false;
    value = static_cast<uint16_t>(TakeBigEndian(2));
    return true;
}

bool NetBitStream::ReadUInt32BE(uint32_t& value)
{
    if (GetNumberOfUnreadBits() < 32)
        return false;
    value = static_cast<uint32_t>(TakeBigEndian(4));
    return true;
}

bool NetBitStream::ReadInt32BE(int32_t& value)
{
    uint32_t raw = 0;
    if (!ReadUInt32BE(raw))
        return false;
    value = static_cast<int32_t>(raw);
    return true;
}

bool NetBitStream::ReadUInt64BE(uint64_t& value)
{
    if (GetNumberOfUnreadBits() < 64)
        return false;
    value = TakeBigEndian(8);
    return true;
}

bool NetBitStream::ReadFloatBE(float& value)
{
    uint32_t bits = 0;
    if (!ReadUInt32BE(bits))
        return false;
    std::memcpy(&value, &bits, sizeof(value));
    return true;
}

bool NetBitStream::ReadString(std::string& text)
{
    const size_t start = m_ReadOffset;
    uint16_t length = 0;
    if (!ReadUInt16BE(length) || GetNumberOfUnreadBits() / 8 < length)
    {
        m_ReadOffset = start;
        return false;
    }
    text.resize(length);
    return ReadBytes(text.data(), length);
}

bool NetBitStream::IgnoreBits(uint32_t bitCount)
{
    if (GetNumberOfUnreadBits() < bitCount)
        return false;
    m_ReadOffset += bitCount;
    return true;
}

void NetBitStream::AlignWriteToByte()
{
    m_BitsUsed = (m_BitsUsed + 7) / 8 * 8;
}

void NetBitStream::AlignReadToByte()
{
    m_ReadOffset = (m_ReadOffset + 7) / 8 * 8;
    if (m_ReadOffset > m_BitsUsed)
        m_ReadOffset = m_BitsUsed;
}
