#include "Runtime/Streaming/WebFileFormat.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Streaming/FileStream.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/PathNameUtility.h"

const char* const kWebFileBadHeaderText = "Invalid Orvel Web File (Can't parse header).";
const char* const kWebFileBadDirectoryText = "Invalid Orvel Web File (Can't read Directory).";
const char* const kWebFileBadLengthText = "Bad file length.";

namespace
{
// Reads big-endian words and zero-ended strings from [position, end); each read fails when cut off.
class ByteReader
{
public:
    ByteReader(const uint8_t* begin, const uint8_t* end) : m_Position(begin), m_End(end) {}

    bool ReadU32(uint32_t& value)
    {
        if (Remaining() < 4)
            return false;
        value = (uint32_t(m_Position[0]) << 24) | (uint32_t(m_Position[1]) << 16) | (uint32_t(m_Position[2]) << 8) |
                uint32_t(m_Position[3]);
        m_Position += 4;
        return true;
    }

    bool ReadString(std::string& value)
    {
        const void* zero = std::memchr(m_Position, 0, Remaining());
        if (zero == nullptr)
            return false;
        const uint8_t* stop = static_cast<const uint8_t*>(zero);
        value.assign(reinterpret_cast<const char*>(m_Position), static_cast<size_t>(stop - m_Position));
        m_Position = stop + 1;
        return true;
    }

    bool Skip(uint64_t count)
    {
        if (Remaining() < count)
            return false;
        m_Position += count;
        return true;
    }

    uint64_t Remaining() const { return static_cast<uint64_t>(m_End - m_Position); }

private:
    const uint8_t* m_Position;
    const uint8_t* m_End;
};

uint32_t ReflectBits(uint32_t value, int bits)
{
    uint32_t result = 0;
    for (int i = 0; i < bits; ++i)
        if (value & (1u << i))
            result |= 1u << (bits - 1 - i);
    return result;
}

// The byte table of the polynomial, and seven more derived from it so that eight bytes are folded per step.
struct Crc32Table
{
    uint32_t entries[8][256];
    Crc32Table()
    {
        for (uint32_t byte = 0; byte < 256; ++byte)
        {
            uint32_t value = ReflectBits(byte, 8) << 24;
            for (int round = 0; round < 8; ++round)
                value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : (value << 1);
            entries[0][byte] = ReflectBits(value, 32);
        }
        for (int k = 1; k < 8; ++k)
            for (uint32_t byte = 0; byte < 256; ++byte)
                entries[k][byte] = (entries[k - 1][byte] >> 8) ^ entries[0][entries[k - 1][byte] & 0xFFu];
    }
};
} // namespace

int ParseWebFileHeader(WebFileHeader& header, const uint8_t* begin, const uint8_t* end)
{
    header.complete = false;
    if (begin == nullptr || end < begin)
        return kWebFileHeaderNeedsMoreBytes;
    // Both signatures are 8 characters: a text whose zero is not among the first 9 bytes is neither, so a
    // long download without a zero byte is not scanned again and again.
    const size_t signatureBytes = std::min<size_t>(static_cast<size_t>(end - begin), 9);
    if (std::memchr(begin, 0, signatureBytes) == nullptr)
        return signatureBytes == 9 ? kWebFileHeaderInvalid : kWebFileHeaderNeedsMoreBytes;
    ByteReader reader(begin, end);
    if (!reader.ReadString(header.signature))
        return kWebFileHeaderNeedsMoreBytes;
    if (header.signature != "OrvelWeb" && header.signature != "OrvelRaw")
        return kWebFileHeaderInvalid;
    header.compressed = header.signature == "OrvelWeb";

    if (!reader.ReadU32(header.formatVersion) || !reader.ReadString(header.playerVersion) ||
        !reader.ReadString(header.engineVersion) || !reader.ReadU32(header.sizeWord) ||
        !reader.ReadU32(header.headerSize))
        return kWebFileHeaderNeedsMoreBytes;
    if (header.headerSize > static_cast<uint64_t>(end - begin))
        return kWebFileHeaderNeedsMoreBytes;
    if (!reader.ReadU32(header.levelsToDownload) || !reader.ReadU32(header.levelCount))
        return kWebFileHeaderNeedsMoreBytes;
    if (header.levelsToDownload > header.levelCount)
        return kWebFileHeaderInvalid;
    // The table is sized from a hostile count: it must be there before anything is allocated for it.
    if (static_cast<uint64_t>(header.levelCount) * 8u > reader.Remaining())
        return kWebFileHeaderNeedsMoreBytes;
    header.levels.resize(header.levelCount);
    for (WebFileLevelEntry& level : header.levels)
    {
        reader.ReadU32(level.compressedEnd);
        reader.ReadU32(level.contentEnd);
    }
    header.completeFileSize = 0;
    if (header.formatVersion >= 2)
    {
        if (!reader.ReadU32(header.completeFileSize))
            return kWebFileHeaderNeedsMoreBytes;
        if (header.formatVersion >= 3 && !reader.Skip(4))
            return kWebFileHeaderNeedsMoreBytes;
    }
    header.complete = true;
    return kWebFileHeaderComplete;
}

std::string NormalizeWebFileEntryName(const std::string& name) { return ResolvePathName(name, true); }

bool ReadWebFileDirectory(FileStream& stream, const uint8_t* content, size_t length, bool reportFailure)
{
    Mutex::AutoLock lock(stream.GetLock());
    stream.ClearFiles();
    ByteReader reader(content, content + length);
    uint32_t fileCount = 0;
    bool ok = content != nullptr && reader.ReadU32(fileCount);
    for (uint32_t i = 0; ok && i < fileCount; ++i)
    {
        std::string name;
        uint32_t offset = 0;
        uint32_t size = 0;
        ok = reader.ReadString(name) && reader.ReadU32(offset) && reader.ReadU32(size);
        if (ok)
            stream.AddFile(NormalizeWebFileEntryName(name), offset, static_cast<uint64_t>(offset) + size);
    }
    if (!ok && reportFailure)
        stream.SetError(kWebFileBadDirectoryText);
    return ok;
}

uint32_t Crc32Update(uint32_t crc, const void* bytes, size_t length)
{
    static const Crc32Table table;
    const auto& t = table.entries;
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    for (; length >= 8; length -= 8, p += 8)
    {
        const uint32_t low = crc ^ (uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^ t[3][p[4]] ^
              t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; length != 0; --length, ++p)
        crc = t[0][(crc ^ *p) & 0xFFu] ^ (crc >> 8);
    return crc;
}
