#pragma once
// Places commands into a command buffer by the stream's rules: each field at its own alignment (a field that
// would pass the ring's end starts at offset 0), inline runs after a commit, streamed blocks in 4,096-byte
// chunks, and the half-buffer rule that picks between the two for upload data.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Threads/CommandRingBuffer.h"

class GfxCommandWriter
{
public:
    void SetStream(CommandRingBuffer* stream) { m_Stream = stream; }
    CommandRingBuffer* GetStream() const { return m_Stream; }

    // Writes the id of a command whose variable inline part (runs and copied arrays) is inlineBytes long. A
    // command whose inline part passes half the ring could never be reserved whole: it is refused with an error
    // naming the id, and nothing is written. Answers whether the id was written.
    bool BeginCommand(uint32_t id, uint64_t inlineBytes = 0);
    template <typename T> void Write(const T& value) { WriteBytes(&value, sizeof(T), alignof(T)); }
    // A field of size bytes at the given alignment (the byte run of a name or of parameter values: 1).
    void WriteBytes(const void* data, size_t size, uint32_t alignment);
    // Reserves size bytes at the alignment and answers them (null when the buffer refused).
    uint8_t* Reserve(size_t size, uint32_t alignment);
    // n bytes at alignment 4, occupying n rounded up to 4; commits first.
    void WriteInlineRun(const void* data, size_t size);
    // A u32 length, then chunks of at most 4,096 bytes each followed by the marker, committed one by one.
    void WriteStreamed(const void* data, size_t size);
    // Upload data: streamed when larger than half the buffer and no display list is recorded, else inline.
    void WriteData(const void* data, size_t size, bool recording);
    // Whether WriteData would stream size bytes.
    bool StreamsData(size_t size, bool recording) const;
    void Commit();
    // The offset of the next field of the alignment: where a record written now starts.
    uint32_t NextOffset(uint32_t alignment) const;

private:
    CommandRingBuffer* m_Stream = nullptr;
};
