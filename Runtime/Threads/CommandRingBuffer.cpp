#include "Runtime/Threads/CommandRingBuffer.h"

#include <sched.h>
#include <time.h>

#include <cinttypes>
#include <cstdio>
#include <new>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Threads/CpuRelax.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Log.h"
#include "Runtime/Utilities/SystemUtility.h"

namespace
{
bool IsPowerOfTwo(uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

uint64_t RoundUp(uint64_t value, uint32_t alignment)
{
    return (value + alignment - 1) & ~static_cast<uint64_t>(alignment - 1);
}

void ZeroRecord(CommandRingPosition& record)
{
    record.position = 0;
    record.limit = 0;
    record.lap = 0;
    record.committedPosition.store(0);
    record.committedLap.store(0);
}

// Reads a committed pair whose lap did not change while it was read. The owner stores the
// position before the lap, so a pair read this way never shows more than the owner has published.
void LoadCommitted(const CommandRingPosition& record, uint32_t& position, uint32_t& lap)
{
    uint32_t lapAfter = record.committedLap.load();
    do
    {
        lap = lapAfter;
        position = record.committedPosition.load();
        lapAfter = record.committedLap.load();
    } while (lap != lapAfter);
}

bool CommittedPairDiffers(const CommandRingPosition& record, uint32_t position, uint32_t lap)
{
    uint32_t nowPosition, nowLap;
    LoadCommitted(record, nowPosition, nowLap);
    return nowPosition != position || nowLap != lap;
}

const int kSpinRounds = 64;

// Clears a side's waiting flag; only the caller that cleared it signals, so every sleep is
// matched by exactly one signal.
void Wake(std::atomic<int32_t>& waiting, Semaphore* semaphore)
{
    int32_t expected = 1;
    if (waiting.compare_exchange_strong(expected, 0))
        semaphore->Signal();
}
} // namespace

CommandRingBuffer::CommandRingBuffer()
    : m_Mode(kModeReadOnly)
    , m_Buffer(nullptr)
    , m_BufferSize(0)
    , m_GrowthStep(kDefaultGrowthStep)
    , m_Reader(&m_Records[0])
    , m_Writer(&m_Records[1])
    , m_Mutex(nullptr)
    , m_WriterSemaphore(nullptr)
    , m_ReaderSemaphore(nullptr)
    , m_WriterWaiting(0)
    , m_ReaderWaiting(0)
    , m_ReadWaitSeconds(0.0)
    , m_WriteWaitSeconds(0.0)
    , m_OwnsBuffer(false)
{
    ZeroRecord(m_Records[0]);
    ZeroRecord(m_Records[1]);
}

CommandRingBuffer::~CommandRingBuffer() { Destroy(); }

void CommandRingBuffer::Destroy()
{
    if (m_OwnsBuffer && m_Buffer != nullptr)
        ORVEL_FREE(kMemUtility, m_Buffer);
    if (m_Mutex != nullptr)
    {
        ORVEL_DELETE(m_Mutex, kMemUtility);
        ORVEL_DELETE(m_WriterSemaphore, kMemUtility);
        ORVEL_DELETE(m_ReaderSemaphore, kMemUtility);
    }
    m_Mode = kModeReadOnly;
    m_Buffer = nullptr;
    m_BufferSize = 0;
    m_GrowthStep = kDefaultGrowthStep;
    // A caller's block may already be gone: only the records held here are cleared.
    m_Reader = &m_Records[0];
    m_Writer = &m_Records[1];
    ZeroRecord(m_Records[0]);
    ZeroRecord(m_Records[1]);
    m_Mutex = nullptr;
    m_WriterSemaphore = nullptr;
    m_ReaderSemaphore = nullptr;
    m_WriterWaiting.store(0);
    m_ReaderWaiting.store(0);
    m_ReadWaitSeconds = 0.0;
    m_WriteWaitSeconds = 0.0;
    m_OwnsBuffer = false;
}

void CommandRingBuffer::CreateSyncObjects()
{
    m_Mutex = ORVEL_NEW(Mutex, kMemUtility)();
    m_WriterSemaphore = ORVEL_NEW(Semaphore, kMemUtility)();
    m_ReaderSemaphore = ORVEL_NEW(Semaphore, kMemUtility)();
}

void CommandRingBuffer::ResetRecords()
{
    m_HoldActive = false;
    ZeroRecord(*m_Reader);
    ZeroRecord(*m_Writer);
    m_Writer->limit = m_BufferSize;
}

bool CommandRingBuffer::CreateOwned(Mode mode, uint32_t size)
{
    Destroy();
    if (mode != kModeThreadedRing && mode != kModeGrowable)
    {
        char message[96];
        snprintf(message, sizeof(message), "CommandRingBuffer: mode %d needs memory from the caller", mode);
        ErrorString(message);
        return false;
    }
    if (size > 0)
    {
        m_Buffer = static_cast<uint8_t*>(ORVEL_MALLOC_NULL(kMemUtility, size));
        if (m_Buffer == nullptr)
        {
            char message[96];
            snprintf(message, sizeof(message), "CommandRingBuffer: out of memory for %u bytes", size);
            ErrorString(message);
            return false;
        }
        m_OwnsBuffer = true;
    }
    m_Mode = mode;
    m_BufferSize = size;
    ResetRecords();
    if (mode == kModeThreadedRing)
        CreateSyncObjects();
    return true;
}

bool CommandRingBuffer::CreateInMemory(Mode mode, uint32_t totalSize, void* block)
{
    Destroy();
    if (mode != kModeThreadedRing && mode != kModeRingInMemory)
    {
        char message[96];
        snprintf(message, sizeof(message), "CommandRingBuffer: mode %d cannot lie in caller memory", mode);
        ErrorString(message);
        return false;
    }
    if (block == nullptr || totalSize < kInMemoryHeaderSize ||
        reinterpret_cast<uintptr_t>(block) % alignof(CommandRingPosition) != 0)
    {
        char message[128];
        snprintf(message, sizeof(message),
                 "CommandRingBuffer: a block of %u bytes cannot hold a ring (at least %d bytes, 4-aligned)", totalSize,
                 static_cast<int>(kInMemoryHeaderSize));
        ErrorString(message);
        return false;
    }
    uint8_t* bytes = static_cast<uint8_t*>(block);
    m_Reader = new (bytes) CommandRingPosition();
    m_Writer = new (bytes + sizeof(CommandRingPosition)) CommandRingPosition();
    m_Buffer = bytes + kInMemoryHeaderSize;
    m_BufferSize = totalSize - kInMemoryHeaderSize;
    m_Mode = mode;
    ResetRecords();
    if (mode == kModeThreadedRing)
        CreateSyncObjects();
    return true;
}

void CommandRingBuffer::Create(const void* memory, uint32_t size)
{
    Destroy();
    m_Buffer = static_cast<uint8_t*>(const_cast<void*>(memory));
    m_BufferSize = memory != nullptr ? size : 0;
    m_Reader->limit = m_BufferSize;
}

void CommandRingBuffer::Reset()
{
    ResetRecords();
    if (m_Mode == kModeReadOnly)
    {
        m_Writer->limit = 0;
        m_Reader->limit = m_BufferSize;
    }
}

uint32_t CommandRingBuffer::GetWritePosition() const
{
    return m_Mode == kModeGrowable ? m_Writer->position : m_BufferSize;
}

uint32_t CommandRingBuffer::WriterLimit(uint32_t readerPosition, uint32_t readerLap) const
{
    if (readerLap == m_Writer->lap)
        return m_BufferSize;
    if (m_Writer->lap == readerLap + 1)
        return readerPosition;
    return 0;
}

uint32_t CommandRingBuffer::ReaderLimit(uint32_t writerPosition, uint32_t writerLap) const
{
    if (writerLap == m_Reader->lap)
        return writerPosition;
    if (writerLap == m_Reader->lap + 1)
        return m_BufferSize;
    return 0;
}

bool CommandRingBuffer::CheckRangeFits(uint64_t start, uint64_t end, const char* side) const
{
    if (end >= start && end - start <= m_BufferSize)
        return true;
    // Waiting for it would never end: the other side can never free that much.
    char message[160];
    snprintf(message, sizeof(message),
             "CommandRingBuffer: a %s of %" PRIu64 " bytes is longer than the whole buffer (%u bytes)", side,
             end - start, m_BufferSize);
    ErrorString(message);
    return false;
}

void CommandRingBuffer::WaitForOtherSide(bool writerSide, uint32_t seenPosition, uint32_t seenLap)
{
    const CommandRingPosition& other = writerSide ? *m_Reader : *m_Writer;
    const double start = SecondsSinceStart();
    if (m_Mutex != nullptr)
        m_Mutex->Unlock();

    // The other side usually moves on within microseconds: look for a while before sleeping,
    // which costs far more. A ring in a caller's block has nothing to sleep on and only looks.
    const bool canSleep = m_Mode == kModeThreadedRing;
    bool changed = false;
    for (int round = 0; !changed && (round < kSpinRounds || !canSleep); ++round)
    {
        if (round < kSpinRounds)
            CpuRelax(32);
        else if (round < 2 * kSpinRounds)
            sched_yield();
        else
            Thread::Sleep(0.00005);
        changed = CommittedPairDiffers(other, seenPosition, seenLap);
    }

    if (!changed)
    {
        std::atomic<int32_t>& ownWaiting = writerSide ? m_WriterWaiting : m_ReaderWaiting;
        Semaphore* ownSemaphore = writerSide ? m_WriterSemaphore : m_ReaderSemaphore;
        // Announce the sleep first; a change published since the pair was read wakes this side
        // at once, the other side's next publication wakes it otherwise.
        ownWaiting.fetch_add(1);
        if (CommittedPairDiffers(other, seenPosition, seenLap))
            Wake(ownWaiting, ownSemaphore);
        if (writerSide)
            Wake(m_ReaderWaiting, m_ReaderSemaphore);
        else
            Wake(m_WriterWaiting, m_WriterSemaphore);
        ownSemaphore->Wait();
    }
    (writerSide ? m_WriteWaitSeconds : m_ReadWaitSeconds) += SecondsSinceStart() - start;
    if (m_Mutex != nullptr)
        m_Mutex->Lock();
}

void CommandRingBuffer::WaitForRingRange(bool writerSide, uint64_t& start, uint64_t& end)
{
    CommandRingPosition& own = writerSide ? *m_Writer : *m_Reader;
    const CommandRingPosition& other = writerSide ? *m_Reader : *m_Writer;
    if (m_Mutex != nullptr)
        m_Mutex->Lock();
    // Everything before this value is finished, on the lap it lies in.
    const uint32_t finishedPosition = own.position;
    const uint32_t finishedLap = own.lap;
    if (end > m_BufferSize)
    {
        end -= start;
        start = 0;
        own.position = 0;
        own.lap++;
    }
    for (;;)
    {
        uint32_t otherPosition, otherLap;
        LoadCommitted(other, otherPosition, otherLap);
        const uint32_t limit = writerSide ? WriterLimit(otherPosition, otherLap) : ReaderLimit(otherPosition, otherLap);
        if (limit >= end)
        {
            own.limit = limit;
            break;
        }
        // The other side may need this side's finished progress to move on: publish it before
        // sleeping. The writer publishes it as of the lap it lies in (publishing its wrap could
        // put it two laps ahead of the reader's view); the reader releases its wrap as well,
        // since the writer cannot reuse the start of the buffer before it sees it.
        if (writerSide)
        {
            Publish(own, finishedPosition, finishedLap);
            if (m_Mode == kModeThreadedRing)
                Wake(m_ReaderWaiting, m_ReaderSemaphore);
        }
        else if (m_HoldActive)
        {
            Publish(own, m_HoldPosition, m_HoldLap);
            if (m_Mode == kModeThreadedRing)
                Wake(m_WriterWaiting, m_WriterSemaphore);
        }
        else
        {
            ReleaseReadData();
        }
        WaitForOtherSide(writerSide, otherPosition, otherLap);
    }
    if (m_Mutex != nullptr)
        m_Mutex->Unlock();
}

bool CommandRingBuffer::ReserveWrite(uint32_t& start, uint32_t& end)
{
    uint64_t start64 = start, end64 = end;
    if (!ReserveWriteRange(start64, end64))
        return false;
    start = static_cast<uint32_t>(start64);
    end = static_cast<uint32_t>(end64);
    return true;
}

bool CommandRingBuffer::ReserveWriteRange(uint64_t& start, uint64_t& end)
{
    if (m_Mode == kModeGrowable)
    {
        uint64_t newSize =
            static_cast<uint64_t>(m_BufferSize) + (end - start > m_GrowthStep ? end - start : m_GrowthStep);
        if (newSize < end)
            newSize = end; // alignment padding past the old end
        if (end < start || newSize > UINT32_MAX)
        {
            char message[128];
            snprintf(message, sizeof(message), "CommandRingBuffer: cannot grow to %" PRIu64 " bytes", newSize);
            ErrorString(message);
            return false;
        }
        void* grown = ReallocWithLabel(m_Buffer, newSize, kDefaultMemoryAlignment, kMemUtility,
                                       kAllocateOptionReturnNullOnFailure, "", __LINE__);
        if (grown == nullptr)
        {
            char message[128];
            snprintf(message, sizeof(message), "CommandRingBuffer: out of memory growing to %" PRIu64 " bytes",
                     newSize);
            ErrorString(message);
            return false;
        }
        m_Buffer = static_cast<uint8_t*>(grown);
        m_BufferSize = static_cast<uint32_t>(newSize);
        m_OwnsBuffer = true;
        m_Writer->limit = m_BufferSize;
        return true;
    }
    if (m_Mode == kModeReadOnly)
    {
        ErrorString("CommandRingBuffer: cannot write into a read-only buffer");
        return false;
    }
    if (!CheckRangeFits(start, end, "write"))
        return false;

    WaitForRingRange(true, start, end);
    return true;
}

void CommandRingBuffer::Publish(CommandRingPosition& record, uint32_t position, uint32_t lap)
{
    if (lap == record.committedLap.load(std::memory_order_relaxed))
    {
        record.committedPosition.store(position);
        return;
    }
    // A change of lap goes out with its position: the position first, the lap last.
    if (m_Mutex != nullptr)
        m_Mutex->Lock();
    record.committedPosition.store(position);
    record.committedLap.store(lap);
    if (m_Mutex != nullptr)
        m_Mutex->Unlock();
}

void CommandRingBuffer::CommitWrite()
{
    if (m_Mode == kModeReadOnly)
        return;
    Publish(*m_Writer, m_Writer->position, m_Writer->lap);
    if (m_Mode == kModeThreadedRing)
        Wake(m_ReaderWaiting, m_ReaderSemaphore);
}

bool CommandRingBuffer::WaitForData(uint32_t& start, uint32_t& end)
{
    uint64_t start64 = start, end64 = end;
    if (!WaitForDataRange(start64, end64))
        return false;
    start = static_cast<uint32_t>(start64);
    end = static_cast<uint32_t>(end64);
    return true;
}

bool CommandRingBuffer::WaitForDataRange(uint64_t& start, uint64_t& end)
{
    if (!CheckRangeFits(start, end, "read"))
        return false;
    if (!IsRing())
    {
        // One thread only: what is not there now never arrives while this call waits.
        uint32_t available = m_BufferSize;
        if (m_Mode == kModeGrowable)
        {
            uint32_t lap;
            LoadCommitted(*m_Writer, available, lap);
        }
        if (end > available)
        {
            char message[160];
            snprintf(message, sizeof(message),
                     "CommandRingBuffer: reading bytes %" PRIu64 " to %" PRIu64 " past the end of the data (%u bytes)",
                     start, end, available);
            ErrorString(message);
            return false;
        }
        m_Reader->limit = available;
        return true;
    }

    WaitForRingRange(false, start, end);
    return true;
}

void CommandRingBuffer::ReleaseReadData()
{
    if (m_HoldActive)
    {
        m_HoldPosition = m_Reader->position;
        m_HoldLap = m_Reader->lap;
    }
    Publish(*m_Reader, m_Reader->position, m_Reader->lap);
    if (m_Mode == kModeThreadedRing)
        Wake(m_WriterWaiting, m_WriterSemaphore);
}

void CommandRingBuffer::BeginReadUnit()
{
    m_HoldActive = true;
    m_HoldPosition = m_Reader->position;
    m_HoldLap = m_Reader->lap;
}

bool CommandRingBuffer::CheckStreamingArguments(const void* data, uint32_t size, uint32_t alignment,
                                                uint32_t chunkSize) const
{
    char message[160];
    if (!IsPowerOfTwo(alignment))
        snprintf(message, sizeof(message), "CommandRingBuffer: streaming alignment %u is not a power of two",
                 alignment);
    else if (size > 0 && chunkSize == 0)
        snprintf(message, sizeof(message), "CommandRingBuffer: streaming %u bytes in chunks of 0 bytes", size);
    else if (size > 0 && data == nullptr)
        snprintf(message, sizeof(message), "CommandRingBuffer: streaming %u bytes from no data", size);
    else if (size > 0 && IsRing() && RoundUp(chunkSize < size ? chunkSize : size, alignment) > m_BufferSize)
        snprintf(message, sizeof(message),
                 "CommandRingBuffer: a streaming chunk of %u bytes is longer than the whole buffer (%u bytes)",
                 chunkSize < size ? chunkSize : size, m_BufferSize);
    else
        return true;
    ErrorString(message);
    return false;
}

bool CommandRingBuffer::WriteStreamingData(const void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize)
{
    if (!CheckStreamingArguments(data, size, alignment, chunkSize) || !WriteValueType<uint32_t>(size))
        return false;
    const uint8_t* source = static_cast<const uint8_t*>(data);
    uint32_t left = size;
    while (left > 0)
    {
        const uint32_t count = chunkSize < left ? chunkSize : left;
        void* chunk = GetWriteDataPointer(static_cast<uint32_t>(RoundUp(count, alignment)), alignment);
        if (chunk == nullptr)
            return false;
        memcpy(chunk, source, count);
        if (!WriteValueType<uint32_t>(kStreamingMarker))
            return false;
        CommitWrite();
        source += count;
        left -= count;
    }
    CommitWrite();
    return true;
}

bool CommandRingBuffer::ReadStreamingData(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize)
{
    // A null destination only skips, so it needs no data pointer check.
    if (!CheckStreamingArguments(destination != nullptr ? destination : this, size, alignment, chunkSize) ||
        GetReadDataPointer(sizeof(uint32_t), alignof(uint32_t)) == nullptr)
        return false;
    uint8_t* target = static_cast<uint8_t*>(destination);
    uint32_t left = size;
    while (left > 0)
    {
        const uint32_t count = chunkSize < left ? chunkSize : left;
        const void* chunk = GetReadDataPointer(static_cast<uint32_t>(RoundUp(count, alignment)), alignment);
        if (chunk == nullptr)
            return false;
        if (target != nullptr)
        {
            memcpy(target, chunk, count);
            target += count;
        }
        if (GetReadDataPointer(sizeof(uint32_t), alignof(uint32_t)) == nullptr)
            return false;
        ReleaseReadData();
        left -= count;
    }
    ReleaseReadData();
    return true;
}
