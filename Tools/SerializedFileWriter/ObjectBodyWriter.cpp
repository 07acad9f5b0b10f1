#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
thread_local const ObjectBodyExternalIDs* t_BodyExternalIDs = nullptr;

void AppendLittleEndian(std::vector<uint8_t>& bytes, uint64_t value, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
} // namespace

ObjectBodyWriter& ObjectBodyWriter::UInt8Value(uint8_t value)
{
    m_Bytes.push_back(value);
    return *this;
}

ObjectBodyWriter& ObjectBodyWriter::Int16(int16_t value)
{
    AppendLittleEndian(m_Bytes, static_cast<uint16_t>(value), 2);
    return *this;
}

ObjectBodyWriter& ObjectBodyWriter::Int32(int32_t value)
{
    AppendLittleEndian(m_Bytes, static_cast<uint32_t>(value), 4);
    return *this;
}

ObjectBodyWriter& ObjectBodyWriter::Int64(int64_t value)
{
    AppendLittleEndian(m_Bytes, static_cast<uint64_t>(value), 8);
    return *this;
}

ObjectBodyWriter& ObjectBodyWriter::Float(float value)
{
    uint32_t bits;
    memcpy(&bits, &value, sizeof(bits));
    AppendLittleEndian(m_Bytes, bits, 4);
    return *this;
}

ObjectBodyWriter& ObjectBodyWriter::String(const std::string& text)
{
    Int32(static_cast<int32_t>(text.size()));
    Raw(text.data(), text.size());
    return Align();
}

ObjectBodyWriter& ObjectBodyWriter::Typeless(const std::vector<uint8_t>& bytes)
{
    Int32(static_cast<int32_t>(bytes.size()));
    Raw(bytes.data(), bytes.size());
    return Align();
}

ObjectBodyExternalIDs::ObjectBodyExternalIDs(std::vector<int32_t> localIDs, int32_t fileID)
    : m_LocalIDs(std::move(localIDs)), m_FileID(fileID), m_Outer(t_BodyExternalIDs)
{
    t_BodyExternalIDs = this;
}

ObjectBodyExternalIDs::~ObjectBodyExternalIDs()
{
    t_BodyExternalIDs = m_Outer;
}

int32_t ObjectBodyExternalIDs::FileOf(int32_t localID)
{
    for (const ObjectBodyExternalIDs* scope = t_BodyExternalIDs; scope != nullptr; scope = scope->m_Outer)
        if (std::find(scope->m_LocalIDs.begin(), scope->m_LocalIDs.end(), localID) != scope->m_LocalIDs.end())
            return scope->m_FileID;
    return 0;
}

ObjectBodyWriter& ObjectBodyWriter::PPtr(int32_t fileID, int32_t pathID)
{
    Int32(fileID == 0 && pathID != 0 ? ObjectBodyExternalIDs::FileOf(pathID) : fileID);
    return Int32(pathID);
}

ObjectBodyWriter& ObjectBodyWriter::Raw(const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
    return *this;
}

ObjectBodyWriter& ObjectBodyWriter::Align()
{
    while (m_Bytes.size() % 4 != 0)
        m_Bytes.push_back(0);
    return *this;
}
