#include "Runtime/Serialize/CacheReader.h"

#include <algorithm>
#include <climits>

#include "Platform/Host/RunFailure.h"
#include "Runtime/Serialize/DamagedFileReport.h"
#include "Runtime/Serialize/SerializeLog.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const char kCorruptedFileFormat[] = "The file '%s' is corrupted! Remove it and launch orvel again!\n[%s]";
// A generated bundle is written again rather than removed: the host names how.
const char kCorruptedBundleFileFormat[] = "The file '%s' is corrupted! %s\n[%s]";

void LogCorrupted(const char* sourceName, const std::string& detail)
{
    const std::string advice = host::DamagedBundleAdvice();
    const std::string message = advice.empty()
                                    ? FormatSerializeMessage(kCorruptedFileFormat, sourceName, detail.c_str())
                                    : FormatSerializeMessage(kCorruptedBundleFileFormat, sourceName, advice.c_str(), detail.c_str());
    LogMessage(message.c_str(), 0, "", __LINE__, LogModeFatal | LogModeError);
    ReportDamagedPlayerFile(sourceName != nullptr ? sourceName : "", detail);
}
} // namespace

CacheReader::CacheReader()
    : m_Current(nullptr), m_BlockBegin(nullptr), m_BlockEnd(nullptr), m_Source(nullptr), m_BlockIndex(-1),
      m_BlockSize(0), m_RangeBegin(0), m_RangeEnd(0), m_OutOfData(false), m_ActiveResourceImage(nullptr)
{
}

CacheReader::~CacheReader() { UnlockCurrentBlock(); }

void CacheReader::InitRead(CacheReaderBase& source, UInt64 position, UInt64 size)
{
    UnlockCurrentBlock();
    m_Source = &source;
    m_BlockSize = source.GetBlockSize();
    m_RangeBegin = position;
    m_RangeEnd = size > UINT64_MAX - position ? UINT64_MAX : position + size;
    m_OutOfData = false;
    if (m_BlockSize == 0)
    {
        SetOutOfData();
        return;
    }
    SetPosition(position);
}

void CacheReader::UnlockCurrentBlock()
{
    if (m_BlockIndex >= 0 && m_Source != nullptr)
        m_Source->UnlockBlock(m_BlockIndex);
    m_BlockIndex = -1;
    m_Current = m_BlockBegin = m_BlockEnd = nullptr;
}

void CacheReader::LockBlockAt(SInt32 blockIndex)
{
    UnlockCurrentBlock();
    UInt8* begin = nullptr;
    UInt8* end = nullptr;
    m_Source->LockBlock(blockIndex, &begin, &end);
    // The block ends at the range end at the latest: bytes of the next object are never taken as this one's.
    const UInt64 blockStart = static_cast<UInt64>(blockIndex) * m_BlockSize;
    const UInt64 rangeInBlock = m_RangeEnd > blockStart ? m_RangeEnd - blockStart : 0;
    if (static_cast<UInt64>(end - begin) > rangeInBlock)
        end = begin + rangeInBlock;
    m_BlockIndex = blockIndex;
    m_BlockBegin = m_Current = begin;
    m_BlockEnd = end;
}

void CacheReader::SetPosition(UInt64 position)
{
    if (!CheckBounds(position, 0))
        return;
    const UInt64 blockIndex = position / m_BlockSize;
    if (blockIndex > static_cast<UInt64>(INT_MAX))
    {
        ReportOutOfBounds(position, ">", static_cast<UInt64>(INT_MAX) * m_BlockSize);
        return;
    }
    if (static_cast<SInt32>(blockIndex) != m_BlockIndex)
        LockBlockAt(static_cast<SInt32>(blockIndex));
    // Inside the range the block holds at least up to position, so the cursor stays within the block.
    const UInt64 offset = position - blockIndex * m_BlockSize;
    m_Current = m_BlockBegin + std::min<UInt64>(offset, static_cast<UInt64>(m_BlockEnd - m_BlockBegin));
}

UInt64 CacheReader::End()
{
    const UInt64 position = GetPosition();
    CheckBounds(position, 0);
    UnlockCurrentBlock();
    return position;
}

void CacheReader::SetOutOfData()
{
    // Every later read takes the slow path, which yields zeros.
    m_OutOfData = true;
    m_BlockEnd = m_Current;
}

void CacheReader::ReportOutOfBounds(UInt64 end, const char* relation, UInt64 limit)
{
    SetOutOfData();
    const char* name = m_Source != nullptr ? m_Source->GetSourceName() : "";
    LogCorrupted(name, FormatSerializeMessage("Position out of bounds! %zu %s %zu", static_cast<size_t>(end), relation,
                                              static_cast<size_t>(limit)));
}

bool CacheReader::CheckBounds(UInt64 position, UInt64 n)
{
    if (m_OutOfData)
        return false;
    if (m_Source == nullptr)
    {
        SetOutOfData();
        return false;
    }
    const UInt64 end = n > UINT64_MAX - position ? UINT64_MAX : position + n;
    const UInt64 sourceLength = m_Source->GetSourceLength();
    if (end > sourceLength)
        ReportOutOfBounds(end, ">", sourceLength);
    else if (end > m_RangeEnd)
        ReportOutOfBounds(end, ">", m_RangeEnd);
    else if (position < m_RangeBegin)
        ReportOutOfBounds(end, "<", m_RangeBegin);
    return !m_OutOfData;
}

void CacheReader::UpdateReadCache(void* destination, size_t n)
{
    const UInt64 position = GetPosition();
    if (!CheckBounds(position, n))
    {
        memset(destination, 0, n);
        return;
    }
    SetPosition(position);
    UInt8* out = static_cast<UInt8*>(destination);
    const size_t inBlock = std::min<size_t>(n, static_cast<size_t>(m_BlockEnd - m_Current));
    memcpy(out, m_Current, inBlock);
    m_Current += inBlock;
    size_t done = inBlock;
    // The rest continues in the following blocks (one, unless n exceeds a block).
    while (done < n && !m_OutOfData)
    {
        SetPosition(position + done);
        const size_t part = std::min<size_t>(n - done, static_cast<size_t>(m_BlockEnd - m_Current));
        if (part == 0)
            break;
        memcpy(out + done, m_Current, part);
        m_Current += part;
        done += part;
    }
    if (done < n)
        memset(out + done, 0, n - done);
}

void CacheReader::Read(void* destination, size_t n)
{
    if (static_cast<size_t>(m_BlockEnd - m_Current) >= n)
    {
        memcpy(destination, m_Current, n);
        m_Current += n;
    }
    else
        UpdateReadCache(destination, n);
}

void CacheReader::ReadDirect(void* destination, size_t n)
{
    if (static_cast<size_t>(m_BlockEnd - m_Current) >= n)
    {
        memcpy(destination, m_Current, n);
        m_Current += n;
        return;
    }
    UInt64 position = GetPosition();
    if (!CheckBounds(position, n))
    {
        memset(destination, 0, n);
        return;
    }
    UInt8* out = static_cast<UInt8*>(destination);
    size_t done = 0;
    // The rest of the current block through the cache.
    if (position % m_BlockSize != 0)
    {
        const size_t head = std::min<size_t>(n, m_BlockSize - position % m_BlockSize);
        UpdateReadCache(out, head);
        done = head;
        position += head;
    }
    // Whole blocks straight from the source, bypassing the cache.
    const size_t whole = (n - done) / m_BlockSize * m_BlockSize;
    if (whole != 0)
    {
        m_Source->ReadDirect(out + done, position, whole);
        done += whole;
        position += whole;
        SetPosition(position);
    }
    // The remainder through the cache.
    if (done < n)
        UpdateReadCache(out + done, n - done);
}

void CacheReader::Skip(size_t n)
{
    if (static_cast<size_t>(m_BlockEnd - m_Current) >= n)
        m_Current += n;
    else
        SetPosition(GetPosition() + n);
}

void CacheReader::Align()
{
    // Counted from the start of the read range: a body at an offset that is not a multiple of 4 in its
    // source (a file at such a base offset in downloaded data) pads as it was written. For bodies at
    // multiples of 4 this is the same as counting from the source's start.
    const UInt64 position = GetPosition() - m_RangeBegin;
    const size_t padding = static_cast<size_t>((4 - position % 4) % 4);
    if (padding != 0)
        Skip(padding);
}

UInt64 CacheReader::GetBytesLeft() const
{
    if (m_Source == nullptr)
        return 0;
    const UInt64 end = std::min(m_RangeEnd, m_Source->GetSourceLength());
    const UInt64 position = GetPosition();
    return end > position ? end - position : 0;
}

bool CacheReader::CheckCount(SInt32 count, size_t minimumElementBytes)
{
    if (m_OutOfData)
        return false;
    if (count < 0)
    {
        SetOutOfData();
        LogCorrupted(m_Source != nullptr ? m_Source->GetSourceName() : "",
                     FormatSerializeMessage("Negative count %d at position %zu", count,
                                            static_cast<size_t>(GetPosition())));
        return false;
    }
    const UInt64 needed = static_cast<UInt64>(count) * std::max<size_t>(minimumElementBytes, 1);
    const UInt64 left = GetBytesLeft();
    if (count != 0 && needed > left)
    {
        ReportOutOfBounds(GetPosition() + needed, ">", GetPosition() + left);
        return false;
    }
    return true;
}

void* CacheReader::GetResourceImageData(UInt32 offset, UInt64 size)
{
    ResourceImage* image = m_ActiveResourceImage;
    if (image == nullptr)
    {
        const char* name = m_Source != nullptr ? m_Source->GetSourceName() : "";
        ErrorString((std::string("Resource image for '") + name + "' couldn't be loaded!").c_str());
        return nullptr;
    }
    if (image->data == nullptr || size > image->size || offset > image->size - size)
    {
        ErrorString(FormatSerializeMessage("Resource image '%s' holds %u bytes; data at offset %u of size %llu is "
                                           "out of range",
                                           image->path.c_str(), image->size, offset,
                                           static_cast<unsigned long long>(size))
                        .c_str());
        return nullptr;
    }
    return image->data + offset;
}

bool CacheReader::GetStreamingInfo(StreamingInfo& info)
{
    ResourceImage* image = m_ActiveResourceImage;
    if (image == nullptr)
        return false;
    m_ActiveResourceImage = nullptr;
    UInt32 size = 0;
    UInt32 offset = 0;
    Read(size);
    Read(offset);
    if (size > image->size || offset > image->size - size)
    {
        ErrorString(FormatSerializeMessage("Streamed data at offset %u of size %u lies outside '%s'", offset, size,
                                           image->path.c_str())
                        .c_str());
        return false;
    }
    info.offset = offset;
    info.size = size;
    info.path = image->path;
    return true;
}
