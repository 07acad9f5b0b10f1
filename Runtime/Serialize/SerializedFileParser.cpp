// The header and metadata parse of a serialized file. The bytes come from outside (downloaded bundles reach
// this too), so every field is read inside the metadata block, every count is checked against the bytes that
// are left before anything is sized by it, and every offset is computed in 64 bits.
#include <algorithm>
#include <cstring>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Serialize/DamagedFileReport.h"
#include "Runtime/Serialize/SerializeLog.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const char kCorruptedFile[] = "Failed to read file '%s' because it is corrupted.";

UInt32 ReadBigEndian32(const UInt8* bytes)
{
    return (static_cast<UInt32>(bytes[0]) << 24) | (static_cast<UInt32>(bytes[1]) << 16) |
           (static_cast<UInt32>(bytes[2]) << 8) | static_cast<UInt32>(bytes[3]);
}

// A cursor over the metadata block in memory: fixed-width values in the file's byte order, and texts ended
// by a zero byte or by the end of the block. A fixed-width read past the end fails the cursor.
class MetadataReader
{
public:
    MetadataReader(const UInt8* data, size_t size, bool swap) : m_Data(data), m_Size(size), m_Position(0), m_Swap(swap) {}

    bool Read(UInt32& value) { return ReadSwapped(value); }
    bool Read(UInt16& value) { return ReadSwapped(value); }
    bool Read(UInt64& value) { return ReadSwapped(value); }
    bool Read(SInt32& value)
    {
        UInt32 raw = 0;
        const bool ok = Read(raw);
        value = static_cast<SInt32>(raw);
        return ok;
    }

    std::string ReadText()
    {
        const size_t start = m_Position;
        while (m_Position < m_Size && m_Data[m_Position] != 0)
            ++m_Position;
        std::string text(reinterpret_cast<const char*>(m_Data) + start, m_Position - start);
        if (m_Position < m_Size)
            ++m_Position; // the terminating zero
        return text;
    }

    UInt64 GetBytesLeft() const { return m_Size - m_Position; }

private:
    template <class T>
    bool ReadSwapped(T& value)
    {
        if (m_Size - m_Position < sizeof(T))
        {
            m_Position = m_Size;
            value = 0;
            return false;
        }
        memcpy(&value, m_Data + m_Position, sizeof(T));
        m_Position += sizeof(T);
        if (m_Swap)
        {
            if constexpr (sizeof(T) == 2)
                value = __builtin_bswap16(value);
            else if constexpr (sizeof(T) == 4)
                value = __builtin_bswap32(value);
            else
                value = __builtin_bswap64(value);
        }
        return true;
    }

    const UInt8* m_Data;
    size_t m_Size;
    size_t m_Position;
    bool m_Swap;
};

// The version check of files with objects: a text with a line feed must have exactly "1" after the first one;
// any other text must be the engine's own.
bool IsCompatibleVersionText(const std::string& text)
{
    const size_t lineFeed = text.find('\n');
    if (lineFeed != std::string::npos)
        return text.compare(lineFeed + 1, std::string::npos, "1") == 0;
    return text == kOrvelVersionText;
}
} // namespace

// Works on the file's fields; a friend of SerializedFile.
class SerializedFileParser
{
public:
    explicit SerializedFileParser(SerializedFile& file) : m_File(file), m_Version(0), m_DataOffset(0), m_Bound(0) {}

    bool Parse()
    {
        CacheReaderBase& source = *m_File.m_Reader;
        const UInt64 base = m_File.m_BaseOffset;
        const UInt64 sourceLength = source.GetSourceLength();

        // Header rejections fail the open silently.
        if (base + kSerializedFileHeaderSize > sourceLength)
            return false;
        UInt8 header[kSerializedFileHeaderSize];
        ReadThroughBlocks(source, header, base, sizeof(header));
        const UInt32 metadataSize = ReadBigEndian32(header);
        const UInt64 fileSize = ReadBigEndian32(header + 4);
        m_Version = ReadBigEndian32(header + 8);
        const UInt32 dataOffset = ReadBigEndian32(header + 12);
        if (metadataSize == 0xFFFFFFFFu || m_Version == 1 || m_Version > kLatestSerializedFileVersion)
            return false;
        if (base + fileSize > sourceLength)
            return false;
        // The metadata and the header must both fit the file, without overlapping.
        if (kSerializedFileHeaderSize + static_cast<UInt64>(metadataSize) > fileSize)
            return false;

        UInt64 metadataStart;
        UInt64 metadataLength;
        UInt8 endianness;
        if (m_Version >= kMetadataAfterHeaderVersion)
        {
            if (dataOffset > fileSize)
                return false;
            endianness = header[16];
            metadataStart = kSerializedFileHeaderSize;
            metadataLength = metadataSize;
            m_DataOffset = dataOffset;
            m_Bound = fileSize;
        }
        else
        {
            if (metadataSize == 0)
                return false;
            const UInt64 endiannessPosition = fileSize - metadataSize;
            ReadThroughBlocks(source, &endianness, base + endiannessPosition, 1);
            metadataStart = endiannessPosition + 1;
            metadataLength = metadataSize - 1;
            m_DataOffset = 0;
            m_Bound = endiannessPosition;
        }
        if (endianness > 1)
            return false;
        m_File.m_BigEndian = endianness == 1;

        std::vector<UInt8, StlAllocator<UInt8, kMemTempAlloc>> metadata(static_cast<size_t>(metadataLength));
        ReadThroughBlocks(source, metadata.data(), base + metadataStart, metadata.size());
        MetadataReader reader(metadata.data(), metadata.size(), m_File.m_BigEndian);
        if (!ParseMetadata(reader))
        {
            m_File.m_Objects.clear();
            m_File.m_Externals.clear();
            ErrorString(FormatSerializeMessage(kCorruptedFile, source.GetSourceName()).c_str());
            ReportDamagedPlayerFile(source.GetSourceName(), "its table of types and objects after the header does not parse");
            return false;
        }
        return true;
    }

private:
    bool ParseMetadata(MetadataReader& reader)
    {
        std::string versionText;
        if (m_Version >= kVersionTextVersion)
            versionText = reader.ReadText();
        if (m_Version >= kBuildTargetVersion)
        {
            if (!reader.Read(m_File.m_BuildTarget))
                return false;
            if (m_File.m_BuildTarget != kRunningBuildTarget)
            {
                ErrorString(FormatSerializeMessage(
                                "The file can not be loaded because it was created for another build target that is "
                                "not compatible with this platform.\nPlease make sure to build asset bundles using "
                                "the build target platform that it is used by.\nFile's Build target is: %d\n",
                                m_File.m_BuildTarget)
                                .c_str());
                return false;
            }
        }

        UInt32 typeTreeMarker = 0;
        if (!reader.Read(typeTreeMarker))
            return false;
        if (typeTreeMarker != 0)
            ErrorString("Serialized file contains typetrees but the target can't use them. Will ignore typetrees.");

        UInt32 longIdentifiers = 0;
        if (m_Version >= kVersionTextVersion && !reader.Read(longIdentifiers))
            return false;
        if (!ReadObjectTable(reader, longIdentifiers != 0))
            return false;

        if (typeTreeMarker == 0 && !m_File.m_Objects.empty() && (m_File.m_OpenFlags & kBuiltinResourceFile) == 0 &&
            !IsCompatibleVersionText(versionText))
        {
            ErrorString((std::string("Invalid serialized file version. File: \"") + m_File.GetPathName() +
                         "\". Expected version: " + kOrvelVersionText + ". Actual version: " + versionText + ".")
                            .c_str());
            return false;
        }

        if (!ReadExternalReferences(reader))
            return false;
        if (m_Version >= kExternalGUIDVersion)
            reader.ReadText();
        return true;
    }

    bool ReadObjectTable(MetadataReader& reader, bool longIdentifiers)
    {
        SInt32 count = 0;
        if (!reader.Read(count))
            return false;
        const UInt64 entrySize = (longIdentifiers ? 8 : 4) + 4 + 4 + 4 + 2 + 2;
        if (count < 0 || static_cast<UInt64>(count) * entrySize > reader.GetBytesLeft())
            return false;
        std::vector<ObjectEntry>& objects = m_File.m_Objects;
        objects.reserve(static_cast<size_t>(count));
        for (SInt32 i = 0; i < count; ++i)
        {
            ObjectEntry entry;
            if (longIdentifiers)
            {
                UInt64 wide = 0;
                reader.Read(wide);
                entry.localID = static_cast<SInt32>(static_cast<UInt32>(wide));
            }
            else
                reader.Read(entry.localID);
            UInt32 byteStart = 0;
            reader.Read(byteStart);
            reader.Read(entry.byteSize);
            reader.Read(entry.typeID);
            reader.Read(entry.classID);
            if (!reader.Read(entry.destroyed))
                return false;

            // The body must lie inside the data area; signed 32-bit values, checked in 64 bits.
            const UInt64 start = static_cast<UInt64>(byteStart) + m_DataOffset;
            if (start > 0x7FFFFFFFu || entry.byteSize > 0x7FFFFFFFu || start + entry.byteSize > m_Bound)
                return false;
            // Lookups are binary searches: the table must ascend strictly.
            if (!objects.empty() && entry.localID <= objects.back().localID)
                return false;
            entry.byteStart = static_cast<UInt32>(start);
            if (entry.classID == kObsoleteClassID)
                entry.classID = kReplacementClassID;
            if (entry.typeID == kObsoleteClassID)
                entry.typeID = kReplacementClassID;
            if (entry.destroyed != 0)
                m_File.m_HasDestroyedObjects = true;
            objects.push_back(entry);
        }
        return true;
    }

    bool ReadExternalReferences(MetadataReader& reader)
    {
        SInt32 count = 0;
        if (!reader.Read(count))
            return false;
        // Every reference takes at least its fixed fields and the zero byte of each text.
        const UInt64 minimumSize = (m_Version >= kExternalLeadingTextVersion ? 1 : 0) +
                                   (m_Version >= kExternalGUIDVersion ? 20 : 0) + 1;
        if (count < 0 || static_cast<UInt64>(count) * minimumSize > reader.GetBytesLeft())
            return false;
        m_File.m_Externals.resize(static_cast<size_t>(count));
        for (ExternalReference& reference : m_File.m_Externals)
        {
            if (m_Version >= kExternalLeadingTextVersion)
                reader.ReadText();
            if (m_Version >= kExternalGUIDVersion)
            {
                for (UInt32& word : reference.guid)
                    reader.Read(word);
                if (!reader.Read(reference.type))
                    return false;
            }
            reference.pathName = reader.ReadText();
        }
        return true;
    }

    SerializedFile& m_File;
    UInt32 m_Version;
    UInt64 m_DataOffset;
    UInt64 m_Bound;
};

bool SerializedFile::ParseHeaderAndMetadata()
{
    SerializedFileParser parser(*this);
    return parser.Parse();
}
