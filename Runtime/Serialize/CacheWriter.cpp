#include "Runtime/Serialize/CacheWriter.h"

#include <algorithm>

void CacheWriter::InitWrite(CacheWriterBase& sink)
{
    m_Sink = &sink;
    m_BlockIndex = -1;
    LockBlockAt(0);
}

void CacheWriter::LockBlockAt(SInt32 blockIndex)
{
    if (m_BlockIndex >= 0)
        m_Sink->UnlockBlock(m_BlockIndex);
    m_Sink->LockBlock(blockIndex, &m_BlockBegin, &m_BlockEnd);
    m_BlockIndex = blockIndex;
    m_Current = m_BlockBegin;
}

void CacheWriter::UpdateWriteCache(const void* source, size_t n)
{
    const size_t blockSize = m_Sink->GetBlockSize();
    const UInt64 position = GetPosition();
    const size_t inBlock = std::min<size_t>(n, static_cast<size_t>(m_BlockEnd - m_Current));
    memcpy(m_Current, source, inBlock);
    m_Current += inBlock;
    const UInt64 next = position + n;
    const SInt32 nextBlock = static_cast<SInt32>(next / blockSize);
    if (nextBlock != m_BlockIndex)
    {
        LockBlockAt(nextBlock);
        const size_t rest = n - inBlock;
        memcpy(m_BlockBegin, static_cast<const UInt8*>(source) + inBlock, rest);
        m_Current = m_BlockBegin + (next - static_cast<UInt64>(nextBlock) * blockSize);
    }
}

void CacheWriter::Write(const void* source, size_t n)
{
    if (static_cast<size_t>(m_BlockEnd - m_Current) > n)
    {
        memcpy(m_Current, source, n);
        m_Current += n;
        return;
    }
    // In pieces of at most one block.
    const size_t blockSize = m_Sink->GetBlockSize();
    const UInt8* bytes = static_cast<const UInt8*>(source);
    while (n != 0)
    {
        const size_t piece = std::min(n, blockSize);
        UpdateWriteCache(bytes, piece);
        bytes += piece;
        n -= piece;
    }
}

void CacheWriter::Align()
{
    static const UInt8 kZeros[4] = {0, 0, 0, 0};
    const size_t padding = static_cast<size_t>((4 - GetPosition() % 4) % 4);
    if (padding != 0)
        Write(kZeros, padding);
}

bool CacheWriter::CompleteWriting()
{
    const UInt64 position = GetPosition();
    if (m_BlockIndex >= 0)
        m_Sink->UnlockBlock(m_BlockIndex);
    m_BlockIndex = -1;
    m_Current = m_BlockBegin = m_BlockEnd = nullptr;
    return m_Sink->CompleteWriting(static_cast<size_t>(position));
}
