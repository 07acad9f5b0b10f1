#pragma once
// Carries a byte stream from one writer to one reader.
//
// Modes:
//   kModeThreadedRing  a ring between two threads (own buffer, a mutex and two semaphores); a side
//                      sleeps only when the ring is full (writer) or empty (reader).
//   kModeReadOnly      a view of caller memory, for reading only.
//   kModeGrowable      one thread records into a buffer that grows as needed.
//   kModeRingInMemory  a ring whose two position records and data lie in a caller-given block
//                      (records in its first 40 bytes); a side waits by polling.
//
// Values are placed at the side's position rounded up to their alignment (relative to the buffer
// start). While a value ends within the side's cached limit no lock and no atomic operation is
// involved; otherwise ReserveWrite / WaitForData refresh the limit, wrapping to the buffer start
// when the value does not fit before the end. CommitWrite / ReleaseReadData publish progress.
#include <atomic>
#include <cstdint>
#include <cstring>

class Mutex;
class Semaphore;

// One side's progress. The committed pair is what the other side sees.
struct CommandRingPosition
{
    uint32_t position; // next byte to write or read
    uint32_t limit;    // how far this side may go without looking at the other side
    uint32_t lap;      // how many times this side has wrapped to the start
    std::atomic<uint32_t> committedPosition;
    std::atomic<uint32_t> committedLap;
};
static_assert(sizeof(CommandRingPosition) == 20, "two records fill the 40-byte header of a ring in memory");

class CommandRingBuffer
{
public:
    enum Mode
    {
        kModeThreadedRing = 0,
        kModeReadOnly = 1,
        kModeGrowable = 2,
        kModeRingInMemory = 3,
    };
    enum
    {
        kDefaultGrowthStep = 8192,
        kInMemoryHeaderSize = 40,
        kStreamingMarker = 1234,
    };

    CommandRingBuffer();
    ~CommandRingBuffer();
    CommandRingBuffer(const CommandRingBuffer&) = delete;
    CommandRingBuffer& operator=(const CommandRingBuffer&) = delete;

    // kModeThreadedRing or kModeGrowable with a buffer of its own (size may be 0 when growable).
    bool CreateOwned(Mode mode, uint32_t size);
    // kModeRingInMemory (or kModeThreadedRing) over block: records in its first 40 bytes, data after.
    bool CreateInMemory(Mode mode, uint32_t totalSize, void* block);
    // A read-only view of size bytes at memory.
    void Create(const void* memory, uint32_t size);
    void Reset();
    // Frees what the buffer owns and returns to the default state (an empty read-only view).
    void Destroy();

    // Writer side.
    bool ReserveWrite(uint32_t& start, uint32_t& end); // false (logged) when the range is refused
    void CommitWrite();
    bool WriteStreamingData(const void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize);
    // Growable: the bytes recorded so far; other modes: the buffer size.
    uint32_t GetWritePosition() const;
    // Room for size bytes at the next position aligned to alignment (a power of two), or null.
    void* GetWriteDataPointer(uint32_t size, uint32_t alignment);
    template <typename T>
    bool WriteValueType(const T& value)
    {
        void* slot = GetWriteDataPointer(sizeof(T), alignof(T));
        if (slot == nullptr)
            return false;
        memcpy(slot, &value, sizeof(T));
        return true;
    }

    // Reader side.
    bool WaitForData(uint32_t& start, uint32_t& end); // false (logged) when the range is refused
    void ReleaseReadData();
    // Marks the reader's position as the start of a unit (one command) whose fields are used in place: until
    // EndReadUnit, a wait for more of it hands the writer back only what lies before the unit (or what
    // ReleaseReadData released since), never a byte of the unit itself.
    void BeginReadUnit();
    void EndReadUnit() { m_HoldActive = false; }
    // Reads a block written by WriteStreamingData with the same alignment and chunk size; a null
    // destination skips the data.
    bool ReadStreamingData(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize);
    const void* GetReadDataPointer(uint32_t size, uint32_t alignment);
    template <typename T>
    bool ReadValueType(T& value)
    {
        const void* slot = GetReadDataPointer(sizeof(T), alignof(T));
        if (slot == nullptr)
            return false;
        memcpy(&value, slot, sizeof(T));
        return true;
    }

    Mode GetMode() const { return m_Mode; }
    void* GetBuffer() const { return m_Buffer; }
    uint32_t GetBufferSize() const { return m_BufferSize; }
    uint32_t GetGrowthStep() const { return m_GrowthStep; }
    void SetGrowthStep(uint32_t step) { m_GrowthStep = step; }
    const CommandRingPosition& GetReaderRecord() const { return *m_Reader; }
    const CommandRingPosition& GetWriterRecord() const { return *m_Writer; }
    // Seconds each side has spent waiting for the other.
    double GetReadWaitSeconds() const { return m_ReadWaitSeconds; }
    double GetWriteWaitSeconds() const { return m_WriteWaitSeconds; }
    void ResetWriteWaitSeconds() { m_WriteWaitSeconds = 0.0; }

private:
    bool ReserveWriteRange(uint64_t& start, uint64_t& end);
    bool WaitForDataRange(uint64_t& start, uint64_t& end);
    bool IsRing() const { return m_Mode == kModeThreadedRing || m_Mode == kModeRingInMemory; }
    bool CheckRangeFits(uint64_t start, uint64_t end, const char* side) const;
    bool CheckStreamingArguments(const void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize) const;
    uint32_t WriterLimit(uint32_t readerPosition, uint32_t readerLap) const;
    uint32_t ReaderLimit(uint32_t writerPosition, uint32_t writerLap) const;
    void Publish(CommandRingPosition& record, uint32_t position, uint32_t lap);
    void WaitForRingRange(bool writerSide, uint64_t& start, uint64_t& end);
    void WaitForOtherSide(bool writerSide, uint32_t seenPosition, uint32_t seenLap);
    void CreateSyncObjects();
    void ResetRecords();

    Mode m_Mode;
    uint8_t* m_Buffer;
    uint32_t m_BufferSize;
    uint32_t m_GrowthStep;
    CommandRingPosition* m_Reader;
    CommandRingPosition* m_Writer;
    Mutex* m_Mutex;
    Semaphore* m_WriterSemaphore;
    Semaphore* m_ReaderSemaphore;
    std::atomic<int32_t> m_WriterWaiting;
    std::atomic<int32_t> m_ReaderWaiting;
    double m_ReadWaitSeconds;
    double m_WriteWaitSeconds;
    bool m_OwnsBuffer;
    bool m_HoldActive = false;
    uint32_t m_HoldPosition = 0;
    uint32_t m_HoldLap = 0;
    CommandRingPosition m_Records[2]; // reader, writer (unless they lie in a caller's block)
};

inline void* CommandRingBuffer::GetWriteDataPointer(uint32_t size, uint32_t alignment)
{
    CommandRingPosition& writer = *m_Writer;
    uint64_t start = (static_cast<uint64_t>(writer.position) + alignment - 1) & ~static_cast<uint64_t>(alignment - 1);
    uint64_t end = start + size;
    if (end > writer.limit && !ReserveWriteRange(start, end))
        return nullptr;
    writer.position = static_cast<uint32_t>(end);
    return m_Buffer + start;
}

inline const void* CommandRingBuffer::GetReadDataPointer(uint32_t size, uint32_t alignment)
{
    CommandRingPosition& reader = *m_Reader;
    uint64_t start = (static_cast<uint64_t>(reader.position) + alignment - 1) & ~static_cast<uint64_t>(alignment - 1);
    uint64_t end = start + size;
    if (end > reader.limit && !WaitForDataRange(start, end))
        return nullptr;
    reader.position = static_cast<uint32_t>(end);
    return m_Buffer + start;
}
