#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/Serialize/SerializedFileFormat.h"

namespace
{
// Fixed-width values in a chosen byte order, and zero-terminated texts.
class ByteSink
{
public:
    ByteSink(std::vector<uint8_t>& bytes, bool bigEndian) : m_Bytes(bytes), m_BigEndian(bigEndian) {}

    void Value(uint64_t value, size_t width)
    {
        for (size_t i = 0; i < width; ++i)
        {
            const size_t shift = m_BigEndian ? 8 * (width - 1 - i) : 8 * i;
            m_Bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
    }
    void U16(uint16_t value) { Value(value, 2); }
    void U32(uint32_t value) { Value(value, 4); }
    void U64(uint64_t value) { Value(value, 8); }
    void Text(const std::string& text)
    {
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        m_Bytes.push_back(0);
    }

private:
    std::vector<uint8_t>& m_Bytes;
    bool m_BigEndian;
};

uint64_t AlignUp(uint64_t value, uint64_t alignment)
{
    if (alignment <= 1)
        return value;
    return (value + alignment - 1) / alignment * alignment;
}

template <class T>
T Override(const std::optional<T>& replacement, T value)
{
    return replacement.has_value() ? *replacement : value;
}

void PutBigEndian32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * (3 - i)));
}
} // namespace

SerializedFileWriter::SerializedFileWriter() : versionText(kOrvelVersionText) {}

FixtureObject& SerializedFileWriter::AddObject(int64_t localID, uint16_t classID, const std::vector<uint8_t>& body)
{
    FixtureObject object;
    object.localID = localID;
    object.classID = classID;
    object.typeID = classID;
    object.body = body;
    objects.push_back(object);
    return objects.back();
}

FixtureExternal& SerializedFileWriter::AddExternal(const std::string& pathName)
{
    FixtureExternal external;
    external.pathName = pathName;
    externals.push_back(external);
    return externals.back();
}

std::vector<uint8_t> SerializedFileWriter::Build(SerializedFileLayout* layoutOut) const
{
    const bool metadataAfterHeader = version >= kMetadataAfterHeaderVersion;

    // Where the bodies go: after the header and metadata from version 9 on, right after the header before.
    // The metadata's length does not depend on the byte starts, so it is measured first.
    auto writeMetadata = [&](std::vector<uint8_t>& metadata, const std::vector<uint64_t>& storedStarts) {
        ByteSink sink(metadata, bigEndian);
        if (version >= kVersionTextVersion)
            sink.Text(versionText);
        if (version >= kBuildTargetVersion)
            sink.U32(static_cast<uint32_t>(buildTarget));
        sink.U32(typeTreeMarker);
        if (version >= kVersionTextVersion)
            sink.U32(longIDs ? 1 : 0);
        sink.U32(Override(corruption.objectCount, static_cast<uint32_t>(objects.size())));
        for (size_t i = 0; i < objects.size(); ++i)
        {
            const FixtureObject& object = objects[i];
            if (longIDs)
                sink.U64(static_cast<uint64_t>(object.localID));
            else
                sink.U32(static_cast<uint32_t>(object.localID));
            auto start = corruption.byteStart.find(i);
            sink.U32(start != corruption.byteStart.end() ? start->second : static_cast<uint32_t>(storedStarts[i]));
            auto size = corruption.byteSize.find(i);
            sink.U32(size != corruption.byteSize.end() ? size->second : static_cast<uint32_t>(object.body.size()));
            sink.U32(object.typeID);
            sink.U16(object.classID);
            sink.U16(object.destroyed);
        }
        sink.U32(Override(corruption.referenceCount, static_cast<uint32_t>(externals.size())));
        for (const FixtureExternal& external : externals)
        {
            if (version >= kExternalLeadingTextVersion)
                sink.Text(external.leadingText);
            if (version >= kExternalGUIDVersion)
            {
                for (uint32_t word : external.guid)
                    sink.U32(word);
                sink.U32(static_cast<uint32_t>(external.type));
            }
            sink.Text(external.pathName);
        }
        if (version >= kExternalGUIDVersion)
            sink.Text(trailingText);
    };

    std::vector<uint8_t> metadata;
    std::vector<uint64_t> storedStarts(objects.size(), 0);
    writeMetadata(metadata, storedStarts);

    SerializedFileLayout layout;
    const uint64_t dataOffset =
        metadataAfterHeader ? AlignUp(kSerializedFileHeaderSize + metadata.size(), dataAlignment) : 0;
    uint64_t position = metadataAfterHeader ? dataOffset : uint64_t(kSerializedFileHeaderSize);
    for (size_t i = 0; i < objects.size(); ++i)
    {
        position = AlignUp(position, objects[i].alignment);
        layout.bodyStarts.push_back(position);
        storedStarts[i] = position - dataOffset;
        position += objects[i].body.size();
    }
    const uint64_t dataEnd = position;
    metadata.clear();
    writeMetadata(metadata, storedStarts);

    // The whole file is sized first and every part copied into place.
    const uint8_t endianness = Override(corruption.endianness, static_cast<uint8_t>(bigEndian ? 1 : 0));
    uint32_t metadataSize;
    std::vector<uint8_t> file;
    if (metadataAfterHeader)
    {
        file.assign(dataEnd, 0);
        layout.metadataStart = kSerializedFileHeaderSize;
        metadataSize = static_cast<uint32_t>(metadata.size());
        file[16] = endianness;
    }
    else
    {
        file.assign(dataEnd + 1 + metadata.size(), 0);
        file[dataEnd] = endianness;
        layout.metadataStart = dataEnd + 1;
        metadataSize = static_cast<uint32_t>(metadata.size() + 1);
    }
    std::copy(metadata.begin(), metadata.end(), file.begin() + static_cast<std::ptrdiff_t>(layout.metadataStart));
    for (size_t i = 0; i < objects.size(); ++i)
        std::copy(objects[i].body.begin(), objects[i].body.end(),
                  file.begin() + static_cast<std::ptrdiff_t>(layout.bodyStarts[i]));

    layout.metadataSize = Override(corruption.metadataSize, metadataSize);
    layout.dataOffset = dataOffset;
    PutBigEndian32(file, 0, static_cast<uint32_t>(layout.metadataSize));
    PutBigEndian32(file, 4, Override(corruption.fileSize, static_cast<uint32_t>(file.size())));
    PutBigEndian32(file, 8, version);
    PutBigEndian32(file, 12, Override(corruption.dataOffset, static_cast<uint32_t>(dataOffset)));
    if (corruption.truncateTo.has_value() && *corruption.truncateTo < file.size())
        file.resize(*corruption.truncateTo);
    if (layoutOut != nullptr)
        *layoutOut = layout;
    return file;
}

// The engine finds objects by a search over their local IDs: a file whose IDs do not ascend reads back wrong, so it is
// refused here, where the mistake is made, rather than when a player reads it.
bool SerializedFileWriter::WriteToFile(const std::string& path) const
{
    for (size_t i = 1; i < objects.size(); ++i)
        if (objects[i].localID <= objects[i - 1].localID)
        {
            fprintf(stderr, "SerializedFileWriter: local ID %lld follows %lld in '%s': objects must be added in ascending local-ID order\n",
                    static_cast<long long>(objects[i].localID), static_cast<long long>(objects[i - 1].localID), path.c_str());
            return false;
        }
    return WriteBytesToFile(path, Build());
}

uint32_t ResourceFileWriter::Add(const void* data, size_t size, uint32_t alignment)
{
    const uint64_t offset = AlignUp(m_Bytes.size(), alignment);
    m_Bytes.resize(offset, 0);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
    return static_cast<uint32_t>(offset);
}

bool ResourceFileWriter::WriteToFile(const std::string& path) const { return WriteBytesToFile(path, m_Bytes); }

bool WriteBytesToFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && written;
}
