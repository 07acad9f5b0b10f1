#pragma once
// The write cursor of binary transfers: fills the locked block of a CacheWriterBase.
// The fast path needs room strictly beyond the value, so the cursor always stands inside a block.
#include <cstring>

#include "Runtime/Serialize/CacheWriterBase.h"

class CacheWriter
{
public:
    CacheWriter() : m_Current(nullptr), m_BlockBegin(nullptr), m_BlockEnd(nullptr), m_BlockIndex(-1), m_Sink(nullptr) {}
    CacheWriter(const CacheWriter&) = delete;
    CacheWriter& operator=(const CacheWriter&) = delete;

    void InitWrite(CacheWriterBase& sink);
    // Unlocks the block and completes the sink at the current position; its answer.
    bool CompleteWriting();

    template <class T>
    void Write(const T& data)
    {
        if (static_cast<size_t>(m_BlockEnd - m_Current) > sizeof(T))
        {
            memcpy(m_Current, &data, sizeof(T));
            m_Current += sizeof(T);
        }
        else
            Write(&data, sizeof(T));
    }
    void WriteByte(UInt8 data) { Write(data); }
    void Write(const void* source, size_t n);
    // Pads with zero bytes up to the next multiple of 4.
    void Align();

    UInt64 GetPosition() const
    {
        if (m_BlockIndex < 0)
            return 0;
        return static_cast<UInt64>(m_Current - m_BlockBegin) + static_cast<UInt64>(m_BlockIndex) * m_Sink->GetBlockSize();
    }

private:
    void UpdateWriteCache(const void* source, size_t n);
    void LockBlockAt(SInt32 blockIndex);

    UInt8* m_Current;
    UInt8* m_BlockBegin;
    UInt8* m_BlockEnd;
    SInt32 m_BlockIndex;
    CacheWriterBase* m_Sink;
};
