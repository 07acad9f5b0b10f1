#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Threads/CommandRingBuffer.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
uint8_t StreamByte(uint64_t offset) { return static_cast<uint8_t>((offset * 2654435761u) >> 13); }

// What the writer announces before each data block.
struct BlockCommand
{
    uint32_t size;
    uint32_t alignment;
    uint32_t chunkSize;
    uint32_t index;
};

struct SixteenBytes
{
    uint64_t a;
    uint64_t b;
};

struct TwentyFourBytes
{
    uint64_t a;
    uint64_t b;
    uint64_t c;
};

// Blocks of varied sizes, alignments and chunk sizes, from one seed on both sides.
class BlockPlan
{
public:
    BlockCommand Next()
    {
        static const uint32_t kAlignments[] = {1, 4, 8, 16};
        // Up to the whole ring: a side must publish what it has finished before it sleeps.
        static const uint32_t kChunks[] = {64, 500, 1024, 3000, 4096};
        BlockCommand command;
        command.size = Random() % 20000;
        if (m_Index % 7 == 0)
            command.size = 0;
        command.alignment = kAlignments[Random() % 4];
        command.chunkSize = kChunks[Random() % 5];
        command.index = m_Index++;
        return command;
    }

private:
    uint32_t Random()
    {
        m_State = m_State * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(m_State >> 33);
    }
    uint64_t m_State = 12345;
    uint32_t m_Index = 0;
};

const uint64_t kStreamBytes = 8ull * 1024 * 1024;

struct Transfer
{
    CommandRingBuffer* ring;
    uint64_t bytes = 0;
    uint32_t blocks = 0;
    bool ok = false;
};

void* WriteStream(void* userData)
{
    Transfer* transfer = static_cast<Transfer*>(userData);
    CommandRingBuffer& ring = *transfer->ring;
    BlockPlan plan;
    std::vector<uint8_t> data;
    while (transfer->bytes < kStreamBytes)
    {
        const BlockCommand command = plan.Next();
        data.resize(command.size);
        for (uint32_t i = 0; i < command.size; ++i)
            data[i] = StreamByte(transfer->bytes + i);
        if (!ring.WriteValueType(command) ||
            !ring.WriteStreamingData(data.data(), command.size, command.alignment, command.chunkSize))
            return nullptr;
        transfer->bytes += command.size;
        transfer->blocks++;
    }
    const BlockCommand end = {0, 1, 0, UINT32_MAX};
    ring.WriteValueType(end);
    ring.CommitWrite();
    transfer->ok = true;
    return nullptr;
}

void* ReadStream(void* userData)
{
    Transfer* transfer = static_cast<Transfer*>(userData);
    CommandRingBuffer& ring = *transfer->ring;
    BlockPlan plan;
    std::vector<uint8_t> data;
    for (;;)
    {
        BlockCommand command;
        if (!ring.ReadValueType(command))
            return nullptr;
        if (command.index == UINT32_MAX)
            break;
        const BlockCommand expected = plan.Next();
        if (memcmp(&command, &expected, sizeof(command)) != 0)
            return nullptr;
        data.assign(command.size, 0);
        if (!ring.ReadStreamingData(data.data(), command.size, command.alignment, command.chunkSize))
            return nullptr;
        for (uint32_t i = 0; i < command.size; ++i)
            if (data[i] != StreamByte(transfer->bytes + i))
                return nullptr;
        transfer->bytes += command.size;
        transfer->blocks++;
    }
    ring.ReleaseReadData();
    transfer->ok = true;
    return nullptr;
}

// Runs the writer and the reader on two threads over the ring.
void TransferBetweenThreads(CommandRingBuffer& ring)
{
    Transfer written, read;
    written.ring = &ring;
    read.ring = &ring;
    Thread writer, reader;
    reader.Run(&ReadStream, &read);
    writer.Run(&WriteStream, &written);
    writer.WaitForExit(false);
    reader.WaitForExit(false);
    EXPECT_TRUE(written.ok);
    EXPECT_TRUE(read.ok) << "stream differs after " << read.bytes << " bytes, block " << read.blocks;
    EXPECT_GE(written.bytes, kStreamBytes);
    EXPECT_EQ(read.bytes, written.bytes);
    EXPECT_EQ(read.blocks, written.blocks);
    // Every byte went around a 4 KB ring: thousands of wraps on both sides.
    EXPECT_GT(ring.GetWriterRecord().lap, 2000u);
    EXPECT_EQ(ring.GetReaderRecord().lap, ring.GetWriterRecord().lap);
}
} // namespace

TEST(CommandRingBuffer, EightMegabytesThroughAFourKilobyteRing)
{
    LogCapture capture;
    CommandRingBuffer ring;
    ASSERT_TRUE(ring.CreateOwned(CommandRingBuffer::kModeThreadedRing, 4096));
    TransferBetweenThreads(ring);
    EXPECT_EQ(capture.Text(), "");
}

TEST(CommandRingBuffer, EightMegabytesThroughARingInCallerMemory)
{
    LogCapture capture;
    std::vector<uint64_t> block((4096 + CommandRingBuffer::kInMemoryHeaderSize) / sizeof(uint64_t));
    CommandRingBuffer ring;
    ASSERT_TRUE(ring.CreateInMemory(CommandRingBuffer::kModeRingInMemory, 4096 + 40, block.data()));
    EXPECT_EQ(ring.GetBufferSize(), 4096u);
    // The records lie in the block's first 40 bytes, the data after them.
    EXPECT_EQ(static_cast<const void*>(&ring.GetReaderRecord()), static_cast<void*>(block.data()));
    EXPECT_EQ(static_cast<const void*>(&ring.GetWriterRecord()), reinterpret_cast<uint8_t*>(block.data()) + 20);
    EXPECT_EQ(ring.GetBuffer(), reinterpret_cast<uint8_t*>(block.data()) + 40);
    TransferBetweenThreads(ring);
    EXPECT_EQ(capture.Text(), "");
}

TEST(CommandRingBuffer, ValueThatDoesNotFitBeforeTheEndWrapsToTheStart)
{
    CommandRingBuffer ring;
    ASSERT_TRUE(ring.CreateOwned(CommandRingBuffer::kModeThreadedRing, 64));
    uint8_t* buffer = static_cast<uint8_t*>(ring.GetBuffer());
    for (uint64_t i = 0; i < 3; ++i)
        ASSERT_TRUE(ring.WriteValueType(SixteenBytes{i, i + 100}));
    ring.CommitWrite();
    for (uint64_t i = 0; i < 3; ++i)
    {
        SixteenBytes value;
        ASSERT_TRUE(ring.ReadValueType(value));
        EXPECT_EQ(value.a, i);
    }
    ring.ReleaseReadData();

    // Bytes 48 to 64 end exactly at the buffer end; the next value goes to the start.
    ASSERT_TRUE(ring.WriteValueType(SixteenBytes{7, 8}));
    EXPECT_EQ(ring.GetWriterRecord().lap, 0u);
    void* wrapped = ring.GetWriteDataPointer(sizeof(TwentyFourBytes), alignof(TwentyFourBytes));
    EXPECT_EQ(wrapped, buffer);
    EXPECT_EQ(ring.GetWriterRecord().lap, 1u);
    EXPECT_EQ(ring.GetWriterRecord().position, 24u);
    const TwentyFourBytes last = {1, 2, 3};
    memcpy(wrapped, &last, sizeof(last));
    ring.CommitWrite();

    SixteenBytes atEnd;
    TwentyFourBytes atStart;
    ASSERT_TRUE(ring.ReadValueType(atEnd));
    ASSERT_TRUE(ring.ReadValueType(atStart));
    EXPECT_EQ(atEnd.a, 7u);
    EXPECT_EQ(atStart.c, 3u);
    EXPECT_EQ(ring.GetReaderRecord().lap, 1u);
    ring.ReleaseReadData();
}

TEST(CommandRingBuffer, FullRingWriterSleepsUntilTheReaderReleases)
{
    CommandRingBuffer ring;
    ASSERT_TRUE(ring.CreateOwned(CommandRingBuffer::kModeThreadedRing, 64));
    for (uint64_t i = 0; i < 4; ++i)
        ring.WriteValueType(SixteenBytes{i, 0});
    ring.CommitWrite();

    struct Context
    {
        CommandRingBuffer* ring;
        std::atomic<bool> written{false};
    } context{&ring};
    Thread writer;
    writer.Run(
        [](void* userData) -> void* {
            Context* context = static_cast<Context*>(userData);
            context->ring->WriteValueType(SixteenBytes{4, 0}); // the ring is full
            context->written.store(true);
            context->ring->CommitWrite();
            return nullptr;
        },
        &context);
    Thread::Sleep(0.02);
    EXPECT_FALSE(context.written.load());

    SixteenBytes value;
    ASSERT_TRUE(ring.ReadValueType(value));
    ring.ReleaseReadData(); // frees the first 16 bytes
    writer.WaitForExit(false);
    EXPECT_TRUE(context.written.load());
    for (uint64_t i = 1; i < 5; ++i)
    {
        ASSERT_TRUE(ring.ReadValueType(value));
        EXPECT_EQ(value.a, i);
    }
    EXPECT_EQ(ring.GetWriterRecord().lap, 1u);
}

TEST(CommandRingBuffer, EmptyRingReaderSleepsUntilTheWriterCommits)
{
    CommandRingBuffer ring;
    ASSERT_TRUE(ring.CreateOwned(CommandRingBuffer::kModeThreadedRing, 256));
    struct Context
    {
        CommandRingBuffer* ring;
        std::atomic<bool> committed{false};
        bool sawCommit = false;
        uint32_t value = 0;
    } context{&ring};
    Thread reader;
    reader.Run(
        [](void* userData) -> void* {
            Context* context = static_cast<Context*>(userData);
            context->ring->ReadValueType(context->value);
            context->sawCommit = context->committed.load();
            context->ring->ReleaseReadData();
            return nullptr;
        },
        &context);
    Thread::Sleep(0.02);
    ring.WriteValueType(uint32_t{0xC0FFEE});
    Thread::Sleep(0.01); // written but not committed: still invisible
    context.committed.store(true);
    ring.CommitWrite();
    reader.WaitForExit(false);
    EXPECT_TRUE(context.sawCommit);
    EXPECT_EQ(context.value, 0xC0FFEEu);
}

// A reader that uses a unit's fields in place and waits for the rest of it hands back only what lies before the
// unit; without a unit, waiting releases everything read so far.
TEST(CommandRingBuffer, WaitingInsideAReadUnitReleasesNoByteOfTheUnit)
{
    for (const bool unit : {true, false})
    {
        CommandRingBuffer ring;
        ASSERT_TRUE(ring.CreateOwned(CommandRingBuffer::kModeThreadedRing, 256));
        ring.WriteValueType(uint32_t{1});
        ring.WriteValueType(uint32_t{2}); // the unit's first field
        ring.CommitWrite();
        struct Context
        {
            CommandRingBuffer* ring;
            bool unit;
            uint32_t first = 0, second = 0;
        } context{&ring, unit};
        Thread reader;
        reader.Run(
            [](void* userData) -> void* {
                Context* context = static_cast<Context*>(userData);
                uint32_t before = 0;
                context->ring->ReadValueType(before);
                if (context->unit)
                    context->ring->BeginReadUnit();
                const uint32_t* first = static_cast<const uint32_t*>(context->ring->GetReadDataPointer(4, 4));
                context->ring->ReadValueType(context->second); // waits: not written yet
                context->first = *first;
                context->ring->EndReadUnit();
                context->ring->ReleaseReadData();
                return nullptr;
            },
            &context);
        Thread::Sleep(0.05);
        // While the reader waits, the writer sees how much it got back.
        EXPECT_EQ(ring.GetReaderRecord().committedPosition.load(), unit ? 4u : 8u) << (unit ? "unit" : "no unit");
        ring.WriteValueType(uint32_t{3});
        ring.CommitWrite();
        reader.WaitForExit(false);
        EXPECT_EQ(context.first, 2u);
        EXPECT_EQ(context.second, 3u);
        EXPECT_EQ(ring.GetReaderRecord().committedPosition.load(), 12u);
    }
}

TEST(CommandRingBuffer, RequestsThatCanNeverBeMetAreRefused)
{
    CommandRingBuffer ring;
    ASSERT_TRUE(ring.CreateOwned(CommandRingBuffer::kModeThreadedRing, 64));
    const uint8_t data[256] = {};
    const struct
    {
        const char* name;
        bool (*call)(CommandRingBuffer&, const uint8_t*);
        const char* message;
    } cases[] = {
        {"reserve longer than the ring",
         [](CommandRingBuffer& r, const uint8_t*) {
             uint32_t start = 0, end = 65;
             return r.ReserveWrite(start, end);
         },
         "a write of 65 bytes is longer than the whole buffer (64 bytes)"},
        {"wait for more than the ring",
         [](CommandRingBuffer& r, const uint8_t*) {
             uint32_t start = 8, end = 80;
             return r.WaitForData(start, end);
         },
         "a read of 72 bytes is longer than the whole buffer (64 bytes)"},
        {"value longer than the ring",
         [](CommandRingBuffer& r, const uint8_t*) { return r.GetWriteDataPointer(100, 4) != nullptr; },
         "a write of 100 bytes is longer"},
        {"chunk longer than the ring",
         [](CommandRingBuffer& r, const uint8_t* d) { return r.WriteStreamingData(d, 256, 4, 128); },
         "a streaming chunk of 128 bytes is longer than the whole buffer"},
        {"chunk padded past the ring",
         [](CommandRingBuffer& r, const uint8_t* d) { return r.WriteStreamingData(d, 256, 128, 16); },
         "a streaming chunk of 16 bytes is longer than the whole buffer"},
        {"zero-byte chunks",
         [](CommandRingBuffer& r, const uint8_t* d) { return r.WriteStreamingData(d, 10, 4, 0); },
         "streaming 10 bytes in chunks of 0 bytes"},
        {"alignment not a power of two",
         [](CommandRingBuffer& r, const uint8_t* d) { return r.WriteStreamingData(d, 10, 3, 8); },
         "streaming alignment 3 is not a power of two"},
        {"read of a chunk longer than the ring",
         [](CommandRingBuffer& r, const uint8_t*) { return r.ReadStreamingData(nullptr, 100, 4, 100); },
         "a streaming chunk of 100 bytes is longer"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        EXPECT_FALSE(c.call(ring, data));
        EXPECT_TRUE(capture.Contains(c.message)) << capture.Text();
        // Nothing was written or read.
        EXPECT_EQ(ring.GetWriterRecord().position, 0u);
        EXPECT_EQ(ring.GetReaderRecord().position, 0u);
    }

    LogCapture capture;
    CommandRingBuffer other;
    uint64_t block[4];
    EXPECT_FALSE(other.CreateOwned(CommandRingBuffer::kModeReadOnly, 64));
    EXPECT_FALSE(other.CreateInMemory(CommandRingBuffer::kModeRingInMemory, 39, block));
    EXPECT_FALSE(other.CreateInMemory(CommandRingBuffer::kModeGrowable, sizeof(block), block));
    EXPECT_EQ(capture.Lines().size(), 3u);
}

TEST(CommandRingBuffer, GrowableBufferRecordsAndReadsBack)
{
    CommandRingBuffer ring;
    ASSERT_TRUE(ring.CreateOwned(CommandRingBuffer::kModeGrowable, 0));
    EXPECT_EQ(ring.GetGrowthStep(), 8192u);
    uint32_t lastSize = 0;
    auto checkGrowth = [&]() {
        const uint32_t size = ring.GetBufferSize();
        if (size != lastSize)
        {
            EXPECT_GE(size - lastSize, 8192u);
        }
        lastSize = size;
    };
    for (uint32_t i = 0; i < 10000; ++i)
    {
        ASSERT_TRUE(ring.WriteValueType(i));
        checkGrowth();
    }
    EXPECT_EQ(ring.GetWritePosition(), 40000u);
    EXPECT_EQ(ring.GetBufferSize(), 5u * 8192);

    // A zero-length block is its size word alone.
    ASSERT_TRUE(ring.WriteStreamingData(nullptr, 0, 16, 1024));
    EXPECT_EQ(ring.GetWritePosition(), 40004u);

    std::vector<uint8_t> block(30000);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = StreamByte(i);
    ASSERT_TRUE(ring.WriteStreamingData(block.data(), 30000, 16, 7000));
    checkGrowth();
    // A value larger than the growth step grows by its own size.
    ASSERT_NE(ring.GetWriteDataPointer(20000, 16), nullptr);
    checkGrowth();
    ring.CommitWrite();
    const uint32_t recorded = ring.GetWritePosition();
    EXPECT_LE(recorded, ring.GetBufferSize());

    // Read back from the same buffer, then through a read-only view of the recording.
    auto readAll = [&](CommandRingBuffer& reader) {
        for (uint32_t i = 0; i < 10000; ++i)
        {
            uint32_t value = 0;
            ASSERT_TRUE(reader.ReadValueType(value));
            ASSERT_EQ(value, i);
        }
        ASSERT_TRUE(reader.ReadStreamingData(nullptr, 0, 16, 1024));
        std::vector<uint8_t> copy(30000);
        ASSERT_TRUE(reader.ReadStreamingData(copy.data(), 30000, 16, 7000));
        EXPECT_EQ(copy, block);
        EXPECT_NE(reader.GetReadDataPointer(20000, 16), nullptr);
        LogCapture capture;
        EXPECT_EQ(reader.GetReadDataPointer(4, 4), nullptr);
        EXPECT_TRUE(capture.Contains("past the end of the data")) << capture.Text();
    };
    readAll(ring);
    CommandRingBuffer view;
    view.Create(ring.GetBuffer(), recorded);
    EXPECT_EQ(view.GetMode(), CommandRingBuffer::kModeReadOnly);
    readAll(view);
    {
        LogCapture capture;
        EXPECT_FALSE(view.WriteValueType(uint32_t{1}));
        EXPECT_TRUE(capture.Contains("cannot write into a read-only buffer"));
    }

    // Reset starts the recording over in the memory already grown.
    const uint32_t grown = ring.GetBufferSize();
    ring.Reset();
    EXPECT_EQ(ring.GetWritePosition(), 0u);
    ASSERT_TRUE(ring.WriteValueType(uint32_t{5}));
    EXPECT_EQ(ring.GetBufferSize(), grown);

    ring.Destroy();
    EXPECT_EQ(ring.GetMode(), CommandRingBuffer::kModeReadOnly);
    EXPECT_EQ(ring.GetBuffer(), nullptr);
    EXPECT_EQ(ring.GetBufferSize(), 0u);
}
