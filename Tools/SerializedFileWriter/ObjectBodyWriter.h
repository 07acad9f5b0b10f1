#pragma once
// Builds one object's body the way the binary transfers lay it out: little-endian values with no tags,
// strings and arrays as a signed 32-bit count then the elements, padding to 4 where the class aligns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ObjectBodyWriter
{
public:
    ObjectBodyWriter& UInt8Value(uint8_t value);
    ObjectBodyWriter& Bool(bool value) { return UInt8Value(value ? 1 : 0); }
    ObjectBodyWriter& Int16(int16_t value);
    ObjectBodyWriter& Int32(int32_t value);
    ObjectBodyWriter& UInt32Value(uint32_t value) { return Int32(static_cast<int32_t>(value)); }
    ObjectBodyWriter& Int64(int64_t value);
    ObjectBodyWriter& Float(float value);
    // Count, bytes and padding to 4, as a string field is stored.
    ObjectBodyWriter& String(const std::string& text);
    // Count and bytes, then padding to 4: raw (typeless) data.
    ObjectBodyWriter& Typeless(const std::vector<uint8_t>& bytes);
    // A persistent reference as stored in a file.
    ObjectBodyWriter& PPtr(int32_t fileID, int32_t pathID);
    // Bytes as they are, without a count.
    ObjectBodyWriter& Raw(const void* data, size_t size);
    ObjectBodyWriter& Align();

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    size_t Size() const { return m_Bytes.size(); }

private:
    std::vector<uint8_t> m_Bytes;
};

// While one lives, references written to file 0 at these local IDs are written to the external file instead:
// a level file's objects refer to the main data's assets through the same body writers as the main data's.
class ObjectBodyExternalIDs
{
public:
    ObjectBodyExternalIDs(std::vector<int32_t> localIDs, int32_t fileID);
    ~ObjectBodyExternalIDs();
    ObjectBodyExternalIDs(const ObjectBodyExternalIDs&) = delete;
    ObjectBodyExternalIDs& operator=(const ObjectBodyExternalIDs&) = delete;

    // The file a reference to file 0 at the local ID goes to.
    static int32_t FileOf(int32_t localID);

private:
    std::vector<int32_t> m_LocalIDs;
    int32_t m_FileID;
    const ObjectBodyExternalIDs* m_Outer;
};
