#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"

#include <cstdio>

#include "Runtime/GfxDevice/Threaded/ThreadedCommands.h"
#include "Runtime/Utilities/Log.h"

namespace
{
bool IsRing(const CommandRingBuffer& stream)
{
    return stream.GetMode() == CommandRingBuffer::kModeThreadedRing ||
           stream.GetMode() == CommandRingBuffer::kModeRingInMemory;
}
} // namespace

bool GfxCommandWriter::BeginCommand(uint32_t id, uint64_t inlineBytes)
{
    if (m_Stream == nullptr)
        return false;
    if (IsRing(*m_Stream) && inlineBytes > m_Stream->GetBufferSize() / 2)
    {
        char message[160];
        snprintf(message, sizeof(message),
                 "GfxDevice: command %u carries %llu bytes, more than half the command buffer; not written", id,
                 static_cast<unsigned long long>(inlineBytes));
        ErrorString(message);
        return false;
    }
    Write<uint32_t>(id);
    return true;
}

uint8_t* GfxCommandWriter::Reserve(size_t size, uint32_t alignment)
{
    if (m_Stream == nullptr || size > UINT32_MAX)
        return nullptr;
    return static_cast<uint8_t*>(m_Stream->GetWriteDataPointer(static_cast<uint32_t>(size), alignment));
}

void GfxCommandWriter::WriteBytes(const void* data, size_t size, uint32_t alignment)
{
    uint8_t* slot = Reserve(size, alignment);
    if (slot != nullptr && size > 0)
        memcpy(slot, data, size);
}

void GfxCommandWriter::WriteInlineRun(const void* data, size_t size)
{
    Commit();
    const size_t padded = (size + 3) & ~size_t(3);
    uint8_t* slot = Reserve(padded, 4);
    if (slot == nullptr)
        return;
    if (size > 0)
        memcpy(slot, data, size);
    memset(slot + size, 0, padded - size);
}

void GfxCommandWriter::WriteStreamed(const void* data, size_t size)
{
    if (m_Stream == nullptr || size > UINT32_MAX)
        return;
    static const uint8_t kNothing = 0;
    m_Stream->WriteStreamingData(size > 0 ? data : &kNothing, static_cast<uint32_t>(size), 4, kGfxStreamChunkSize);
}

bool GfxCommandWriter::StreamsData(size_t size, bool recording) const
{
    return !recording && m_Stream != nullptr && size > m_Stream->GetBufferSize() / 2 && IsRing(*m_Stream);
}

void GfxCommandWriter::WriteData(const void* data, size_t size, bool recording)
{
    if (StreamsData(size, recording))
        WriteStreamed(data, size);
    else
        WriteInlineRun(data, size);
}

void GfxCommandWriter::Commit()
{
    if (m_Stream != nullptr)
        m_Stream->CommitWrite();
}

uint32_t GfxCommandWriter::NextOffset(uint32_t alignment) const
{
    if (m_Stream == nullptr)
        return 0;
    const uint32_t position = m_Stream->GetWriterRecord().position;
    return (position + alignment - 1) & ~(alignment - 1);
}
