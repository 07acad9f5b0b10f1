#pragma once
// The read cursor of binary transfers: moves through the locked block of a CacheReaderBase.
// Every primitive read is inline (one comparison and a copy); only a block change goes out of line.
// A read past the object's range sets the out-of-data state, which lasts for the read: from then on every
// read yields zeros.
// The cursor never stands past the end of its block (m_Current <= m_BlockEnd), so the fast path needs
// one comparison; every locked block ends at the range end at the latest.
#include <cstring>

#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Serialize/ResourceImage.h"

class CacheReader
{
public:
    CacheReader();
    ~CacheReader();
    CacheReader(const CacheReader&) = delete;
    CacheReader& operator=(const CacheReader&) = delete;

    // Reads the range [position, position + size) of the source.
    void InitRead(CacheReaderBase& source, UInt64 position, UInt64 size);
    // The final absolute position (after a bounds check); unlocks the block.
    UInt64 End();

    void SetPosition(UInt64 position);
    UInt64 GetPosition() const
    {
        if (m_BlockIndex < 0)
            return m_RangeBegin;
        return static_cast<UInt64>(m_Current - m_BlockBegin) + static_cast<UInt64>(m_BlockIndex) * m_BlockSize;
    }

    template <class T>
    void Read(T& data)
    {
        if (static_cast<size_t>(m_BlockEnd - m_Current) >= sizeof(T))
        {
            memcpy(&data, m_Current, sizeof(T));
            m_Current += sizeof(T);
        }
        else
            UpdateReadCache(&data, sizeof(T));
    }
    void ReadByte(UInt8& data) { Read(data); }
    // n bytes of at most one block through the cache.
    void Read(void* destination, size_t n);
    // Any number of raw bytes; whole blocks go straight to the source.
    void ReadDirect(void* destination, size_t n);
    void Skip(size_t n);
    // Moves to the next multiple of 4; padding is skipped unchecked.
    void Align();

    // Checks a count or length read from the data before anything is sized by it: a negative count, or one
    // whose elements (at least minimumElementBytes each) cannot fit in the bytes left of the range, sets the
    // out-of-data state and answers false. Once out of data every count is refused.
    bool CheckCount(SInt32 count, size_t minimumElementBytes);
    // Bytes between the cursor and the end of the range (or of the source, when that comes first).
    UInt64 GetBytesLeft() const;

    bool IsOutOfData() const { return m_OutOfData; }
    CacheReaderBase* GetSource() const { return m_Source; }

    // Resource images: a class activates one kind of its file's group just before an array stored there.
    void SetResourceImageGroup(const ResourceImageGroup& group) { m_ResourceImageGroup = group; }
    const ResourceImageGroup& GetResourceImageGroup() const { return m_ResourceImageGroup; }
    void SetActiveResourceImage(ResourceImage* image) { m_ActiveResourceImage = image; }
    void ActivateResourceImage(ResourceImageKind kind) { m_ActiveResourceImage = m_ResourceImageGroup.images[kind]; }
    ResourceImage* GetActiveResourceImage() const { return m_ActiveResourceImage; }
    // The address of size bytes at offset inside the active image; null (with an error) when no image is
    // active or the range lies outside it.
    void* GetResourceImageData(UInt32 offset, UInt64 size);
    // Reads the (count, offset) pair of a streamed array from the active image; false when none is active.
    bool GetStreamingInfo(StreamingInfo& info);

private:
    void UpdateReadCache(void* destination, size_t n);
    void LockBlockAt(SInt32 blockIndex);
    void UnlockCurrentBlock();
    // False once out of data; reports and sets the state when [position, position + n) leaves the range.
    bool CheckBounds(UInt64 position, UInt64 n);
    void ReportOutOfBounds(UInt64 end, const char* relation, UInt64 limit);
    void SetOutOfData();

    UInt8* m_Current;
    UInt8* m_BlockBegin;
    UInt8* m_BlockEnd;
    CacheReaderBase* m_Source;
    SInt32 m_BlockIndex;
    size_t m_BlockSize;
    UInt64 m_RangeBegin;
    UInt64 m_RangeEnd;
    bool m_OutOfData;
    ResourceImage* m_ActiveResourceImage;
    ResourceImageGroup m_ResourceImageGroup;
};
