#pragma once
// A growable stream of bits. Single bits go most significant bit first within each byte; an n-bit
// field is taken from the value as a little-endian word, its whole low bytes first, then its
// remaining n mod 8 high bits, most significant first. Numbers the engine writes whole are
// big-endian. Every read checks the bits left and reports failure instead of reading past the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class NetBitStream
{
public:
    NetBitStream() = default;
    // A stream that reads a copy of the given bytes.
    NetBitStream(const uint8_t* data, size_t byteCount);

    void Reset();
    void ResetReadPointer() { m_ReadOffset = 0; }
    void SetReadOffset(size_t offset) { m_ReadOffset = offset < m_BitsUsed ? offset : m_BitsUsed; }
    // Drops the bits past bitCount: a call's payload may end inside its last byte.
    void TruncateBits(size_t bitCount)
    {
        if (bitCount < m_BitsUsed)
            m_BitsUsed = bitCount;
    }
    // Replaces the contents by a copy of the bytes and rewinds the read position.
    void SetData(const uint8_t* data, size_t byteCount);

    void WriteBit(bool bit);
    // Appends the low bitCount bits of the little-endian bytes at input (bitCount may exceed 8).
    void WriteBits(const uint8_t* input, uint32_t bitCount);
    void WriteBytes(const void* input, size_t byteCount);
    void WriteUInt8(uint8_t value) { WriteBits(&value, 8); }
    // A 32-bit field of bitCount bits (at most 32), as the little-endian word of value.
    void WriteField(uint32_t value, uint32_t bitCount);
    void WriteUInt16BE(uint16_t value);
    void WriteUInt32BE(uint32_t value);
    void WriteInt32BE(int32_t value) { WriteUInt32BE(static_cast<uint32_t>(value)); }
    void WriteUInt64BE(uint64_t value);
    void WriteFloatBE(float value);
    // Our string encoding: a big-endian uint16 byte count (texts longer than 65535 bytes are cut),
    // then the bytes.
    void WriteString(const std::string& text);

    bool ReadBit(bool& bit);
    bool ReadBits(uint8_t* output, uint32_t bitCount);
    bool ReadBytes(void* output, size_t byteCount);
    bool ReadUInt8(uint8_t& value) { return ReadBits(&value, 8); }
    bool ReadField(uint32_t& value, uint32_t bitCount);
    bool ReadUInt16BE(uint16_t& value);
    bool ReadUInt32BE(uint32_t& value);
    bool ReadInt32BE(int32_t& value);
    bool ReadUInt64BE(uint64_t& value);
    bool ReadFloatBE(float& value);
    bool ReadString(std::string& text);
    // Skips bits; false (and no move) when fewer are left.
    bool IgnoreBits(uint32_t bitCount);
    // Moves the write position to the next byte boundary.
    void AlignWriteToByte();
    void AlignReadToByte();

    size_t GetNumberOfBitsUsed() const { return m_BitsUsed; }
    size_t GetNumberOfBytesUsed() const { return (m_BitsUsed + 7) / 8; }
    size_t GetReadOffset() const { return m_ReadOffset; }
    size_t GetNumberOfUnreadBits() const { return m_BitsUsed > m_ReadOffset ? m_BitsUsed - m_ReadOffset : 0; }
    const uint8_t* GetData() const { return m_Data.data(); }
    uint8_t* GetData() { return m_Data.data(); }

private:
    void AppendTopBits(uint8_t value, uint32_t count);
    uint8_t TakeTopBits(uint32_t count);
    // The next byteCount bytes (at most 8) as one big-endian number; the caller checked they are there.
    uint64_t TakeBigEndian(uint32_t byteCount);

    std::vector<uint8_t> m_Data;
    size_t m_BitsUsed = 0;
    size_t m_ReadOffset = 0;
};
