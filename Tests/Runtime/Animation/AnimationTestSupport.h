#pragma once
// Shared by the animation tests: the engine started once, reading and writing objects and records through
// the engine's transfers, and a recorder of what is logged.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Animation/Torsade/Allocator.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"

class Object;

namespace animtest
{
struct LogEntry
{
    std::string message;
    uint32_t mode;
    int32_t instanceID;
};

// Everything logged while it lives; nothing reaches the console.
class LogRecorder
{
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    const std::vector<LogEntry>& Entries() const { return m_Entries; }
    size_t Count(const std::string& text) const;
    void Add(LogEntry entry) { m_Entries.push_back(std::move(entry)); }

private:
    std::vector<LogEntry> m_Entries;
};

// How many "OnDidModifyAnimatorController" messages clips (standing in for Animators) received.
int& ControllerChangesHeard();

std::vector<UInt8> WriteObject(Object& object);
void ReadObject(Object& object, const std::vector<UInt8>& bytes);

// A record written alone, with a blob allocator for what it references.
template <class T>
std::vector<UInt8> WriteRecord(T& record, Torsade::memory::Allocator* allocator = nullptr)
{
    std::vector<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer writer;
    writer.SetBlobAllocator(allocator);
    writer.GetCacheWriter().InitWrite(sink);
    writer.Transfer(record, "Base");
    writer.GetCacheWriter().CompleteWriting();
    return bytes;
}

// Reads the record; answers where the reader stands afterwards.
template <class T>
UInt64 ReadRecord(T& record, const std::vector<UInt8>& bytes, Torsade::memory::Allocator* allocator)
{
    MemoryCacheReader source(bytes);
    BinaryReadTransfer reader;
    reader.SetBlobAllocator(allocator);
    reader.GetCacheReader().InitRead(source, 0, bytes.size());
    reader.Transfer(record, "Base");
    return reader.GetCacheReader().GetPosition();
}

// Little-endian words as the writer lays them out.
struct Words
{
    std::vector<UInt8> data;
    Words& Int(int32_t value) { return Raw(&value, 4); }
    Words& UInt(uint32_t value) { return Raw(&value, 4); }
    Words& Float(float value) { return Raw(&value, 4); }
    Words& Raw(const void* bytes, size_t size)
    {
        const UInt8* begin = static_cast<const UInt8*>(bytes);
        data.insert(data.end(), begin, begin + size);
        return *this;
    }
};
} // namespace animtest
