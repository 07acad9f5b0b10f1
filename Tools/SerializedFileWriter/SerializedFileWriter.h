#pragma once
// Writes serialized files for tests and sample data: the header, the metadata (version text, build target,
// object table, external references) and the object bodies at their alignment, in the layout of any format
// version the engine reads (metadata after the header from version 9, at the end of the file before), in
// either byte order, with 4- or 8-byte local IDs. Corruption switches replace any count, offset or size the
// writer would compute, and cut the file short.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct FixtureObject
{
    int64_t localID = 0;
    uint16_t classID = 0;
    uint32_t typeID = 0;
    uint16_t destroyed = 0;
    std::vector<uint8_t> body;
    uint32_t alignment = 8; // of the body's start in the file
};

struct FixtureExternal
{
    std::string pathName;
    int32_t type = 0;
    uint32_t guid[4] = {0, 0, 0, 0};
    std::string leadingText; // versions 6 and later
};

// Values written in place of the computed ones. Byte starts are the stored values: relative to the data
// offset from version 9 on, absolute before.
struct SerializedFileCorruption
{
    std::optional<uint32_t> metadataSize;
    std::optional<uint32_t> fileSize;
    std::optional<uint32_t> dataOffset;
    std::optional<uint8_t> endianness;
    std::optional<uint32_t> objectCount;
    std::optional<uint32_t> referenceCount;
    std::map<size_t, uint32_t> byteStart; // by object index
    std::map<size_t, uint32_t> byteSize;  // by object index
    std::optional<size_t> truncateTo;
};

// Where the parts of a built file lie (offsets from the file's start).
struct SerializedFileLayout
{
    uint64_t metadataStart = 0; // first byte after the endianness byte in the old layout
    uint64_t metadataSize = 0;  // as written in the header
    uint64_t dataOffset = 0;
    std::vector<uint64_t> bodyStarts;
};

class SerializedFileWriter
{
public:
    SerializedFileWriter();

    uint32_t version = 9;
    bool bigEndian = false;
    bool longIDs = false;
    std::string versionText;
    int32_t buildTarget = 9;
    uint32_t typeTreeMarker = 0;
    std::string trailingText;
    uint32_t dataAlignment = 16; // of the data area from version 9 on
    SerializedFileCorruption corruption;

    // Objects are written in the order they are added (the engine expects ascending local IDs; WriteToFile refuses a
    // file whose IDs do not ascend).
    FixtureObject& AddObject(int64_t localID, uint16_t classID, const std::vector<uint8_t>& body);
    FixtureExternal& AddExternal(const std::string& pathName);

    std::vector<uint8_t> Build(SerializedFileLayout* layout = nullptr) const;
    bool WriteToFile(const std::string& path) const;

    std::vector<FixtureObject> objects;
    std::vector<FixtureExternal> externals;
};

// A resource image: arrays appended at their alignment, addressed by offset.
class ResourceFileWriter
{
public:
    // The offset the data was placed at.
    uint32_t Add(const void* data, size_t size, uint32_t alignment = 16);
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    bool WriteToFile(const std::string& path) const;

private:
    std::vector<uint8_t> m_Bytes;
};

bool WriteBytesToFile(const std::string& path, const std::vector<uint8_t>& bytes);
