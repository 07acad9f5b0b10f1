// The OpenGL ES 3.0 data buffers and their pool on a Mesa OpenGL ES 3.0 context.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESTestSupport.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
class DataBufferPoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_Device.IsValid())
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context on this machine";
    }
    // A buffer of the pool, used in frame usedAt and released (waiting until it is free).
    DataBufferGLES30* ReleasedBuffer(int size, int usage = kDataBufferStaticVertex)
    {
        DataBufferGLES30* buffer = m_Pool.Acquire(size, usage);
        buffer->MarkUsed();
        buffer->Release();
        return buffer;
    }
    static std::vector<uint8_t> ReadBufferBytes(DataBufferGLES30& buffer, int size)
    {
        const uint8_t* mapped = static_cast<const uint8_t*>(buffer.Map(0, size, GL_MAP_READ_BIT));
        std::vector<uint8_t> bytes;
        if (mapped != nullptr)
            bytes.assign(mapped, mapped + size);
        buffer.Unmap();
        return bytes;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Pool.NextFrame();
    }

    GLESTestDevice m_Device{kGLContextES3};
    DataBufferPoolGLES30 m_Pool;
};
} // namespace

TEST_F(DataBufferPoolTest, AcquireServesTheSmallestFreeBufferBelowTwiceTheRequest)
{
    DataBufferGLES30* b900 = ReleasedBuffer(900);
    DataBufferGLES30* b1500 = ReleasedBuffer(1500);
    DataBufferGLES30* b2500 = ReleasedBuffer(2500);
    Frames(2);
    ASSERT_EQ(m_Pool.GetFreeCount(kDataBufferStaticVertex), 3u);
    EXPECT_EQ(m_Pool.Acquire(1000, kDataBufferStaticVertex), b1500);
    // Another usage's free buffers are never handed out.
    DataBufferGLES30* other = m_Pool.Acquire(1000, kDataBufferDynamicVertex);
    EXPECT_NE(other, b2500);
    EXPECT_EQ(other->GetSize(), 1000);
    // Left free: 900 and 2,500, neither of a fitting size for 1,000 (2,500 is not below twice 1,000).
    const uint64_t made = m_Pool.GetMadeCount();
    DataBufferGLES30* again = m_Pool.Acquire(1000, kDataBufferStaticVertex);
    EXPECT_EQ(again, b900) << "the largest free buffer below the request keeps its name";
    EXPECT_EQ(again->GetSize(), 1000);
    EXPECT_FALSE(again->IsStorageAllocated()) << "its store is specified again at the new size";
    DataBufferGLES30* above = m_Pool.Acquire(1000, kDataBufferStaticVertex);
    EXPECT_EQ(above, b2500) << "then the smallest above it";
    EXPECT_EQ(above->GetSize(), 1000);
    EXPECT_EQ(m_Pool.GetMadeCount(), made);
    EXPECT_EQ(m_Pool.GetRespecifiedCount(), 2u);
    DataBufferGLES30* fresh = m_Pool.Acquire(1000, kDataBufferStaticVertex);
    EXPECT_EQ(m_Pool.GetMadeCount(), made + 1) << "none free: a new name";
    EXPECT_EQ(fresh->GetSize(), 1000);
    EXPECT_FALSE(fresh->IsStorageAllocated());
    for (DataBufferGLES30* buffer : {b1500, other, again, above, fresh})
        buffer->Release();
}

// Geometry a little larger each time it is rebuilt (a growing text, a list that gains a row) asks for a size no
// free store holds: the pool hands its free buffers out again under their names instead of making new ones, and
// the uploads of the new size read back whole.
TEST_F(DataBufferPoolTest, RequestsThatGrowEachTimeReuseTheFreeNamesAndTheirUploadsReadBack)
{
    const uint64_t made = m_Pool.GetMadeCount();
    std::vector<uint32_t> names;
    for (int pass = 0; pass < 300; ++pass)
    {
        const int size = 64 + pass * 96; // beyond twice the first request by the sixth pass
        DataBufferGLES30* buffer = m_Pool.Acquire(size, kDataBufferDynamicVertex);
        ASSERT_NE(buffer, nullptr);
        const std::vector<uint8_t> bytes(static_cast<size_t>(size), static_cast<uint8_t>(pass));
        buffer->Upload(size, bytes.data());
        EXPECT_EQ(buffer->GetSize(), size);
        if (pass % 50 == 0)
        {
            EXPECT_EQ(ReadBufferBytes(*buffer, size), bytes) << "request " << pass;
        }
        names.push_back(buffer->GetName());
        buffer->MarkUsed();
        buffer->Release();
        Frames(1);
    }
    // Two frames of waiting before a released buffer is free: three names serve every round.
    EXPECT_LE(m_Pool.GetMadeCount() - made, 3u);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    EXPECT_LE(names.size(), 3u);
}

TEST_F(DataBufferPoolTest, ABufferDrawnThisFrameWaitsTwoFrames)
{
    Frames(5);
    DataBufferGLES30* buffer = ReleasedBuffer(4096);
    EXPECT_EQ(m_Pool.GetPendingCount(), 1u);
    DataBufferGLES30* other = m_Pool.Acquire(4096, kDataBufferStaticVertex);
    EXPECT_NE(other, buffer);
    Frames(1);
    EXPECT_EQ(m_Pool.GetPendingCount(), 1u);
    Frames(1);
    EXPECT_EQ(m_Pool.GetPendingCount(), 0u);
    EXPECT_EQ(m_Pool.Acquire(4096, kDataBufferStaticVertex), buffer);
    buffer->Release();
    other->Release();
}

TEST_F(DataBufferPoolTest, TrimEveryTenthFrameFreesIdleBuffersLargestFirstWhileTheUsageKeepsTooMuch)
{
    // All made at once (a free buffer would serve the next request), used and released at the frames below.
    Frames(11);
    DataBufferGLES30* small = m_Pool.Acquire(1000, kDataBufferStaticVertex);
    DataBufferGLES30* tiny = m_Pool.Acquire(100, kDataBufferStaticVertex);
    DataBufferGLES30* large = m_Pool.Acquire(600000, kDataBufferStaticVertex);
    std::vector<DataBufferGLES30*> young;
    for (int i = 0; i < 3; ++i)
        young.push_back(m_Pool.Acquire(100000, kDataBufferStaticVertex));
    for (DataBufferGLES30* buffer : {small, tiny})
    {
        buffer->MarkUsed();
        buffer->Release();
    }
    Frames(50); // frame 61
    large->MarkUsed();
    large->Release();
    {
        GLCallCounting calls;
        Frames(8); // frame 69: nothing trimmed yet
        EXPECT_EQ(m_Pool.GetFreeCount(kDataBufferStaticVertex), 3u);
        Frames(1); // frame 70: 9 + 50 idle frames reach 59
        EXPECT_EQ(calls["glDeleteBuffers"], 1u);
    }
    // 59 idle frames each, but what is left fits the bytes a usage keeps.
    EXPECT_EQ(m_Pool.GetFreeCount(kDataBufferStaticVertex), 2u);
    for (DataBufferGLES30* buffer : young)
    {
        buffer->MarkUsed(); // at frame 70: 10 + 16.7 idle frames at 80
        buffer->Release();
    }
    GLCallCounting calls;
    Frames(10); // frame 80: over the kept bytes, the small idle ones go
    EXPECT_EQ(calls["glDeleteBuffers"], 2u);
    EXPECT_EQ(m_Pool.GetFreeCount(kDataBufferStaticVertex), 3u);
}

TEST_F(DataBufferPoolTest, TrimKeepsRecentlyUsedBuffers)
{
    Frames(15);
    ReleasedBuffer(1000);     // used at 15: 55 idle frames at 70
    ReleasedBuffer(300000);   // 55 + 50, and more than the usage keeps
    Frames(55);
    EXPECT_EQ(m_Pool.GetFrame(), 70u);
    EXPECT_EQ(m_Pool.GetFreeCount(kDataBufferStaticVertex), 1u);
}

TEST_F(DataBufferPoolTest, UsageTableAndInvalidUsage)
{
    struct Row
    {
        int usage;
        uint32_t target, hint;
    };
    const Row rows[] = {
        {0, GL_ARRAY_BUFFER, GL_STATIC_DRAW},
        {1, GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
        {2, GL_TRANSFORM_FEEDBACK_BUFFER, GL_STREAM_COPY},
        {3, GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
        {4, GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
        {5, GL_UNIFORM_BUFFER, GL_STATIC_DRAW},
        {6, GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW},
        {9, GL_COPY_WRITE_BUFFER, GL_DYNAMIC_DRAW},
        {-1, GL_COPY_WRITE_BUFFER, GL_DYNAMIC_DRAW},
    };
    for (const Row& row : rows)
    {
        LogCapture log;
        DataBufferGLES30* buffer = m_Pool.Acquire(64, row.usage);
        EXPECT_EQ(buffer->GetTarget(), row.target) << row.usage;
        EXPECT_EQ(buffer->GetUsageHint(), row.hint) << row.usage;
        bool invalid = row.usage < 0 || row.usage > 6;
        std::string value = std::to_string(row.usage);
        EXPECT_EQ(log.Contains("ERROR: Invalid DataBufferGLES30 binding: " + value), invalid);
        EXPECT_EQ(log.Contains("ERROR: Invalid DataBufferGLES30 usage: " + value), invalid);
        GLCallCounting calls;
        buffer->Release();
        // An invalid usage has no map to return to: deleted at once.
        EXPECT_EQ(calls["glDeleteBuffers"], invalid ? 1u : 0u) << row.usage;
    }
    LogCapture log;
    EXPECT_EQ(m_Pool.Acquire(-5, kDataBufferStaticVertex), nullptr);
    EXPECT_TRUE(log.Contains("negative"));
}

TEST_F(DataBufferPoolTest, UpdatesMappingsAndReadBack)
{
    DataBufferGLES30* buffer = m_Pool.Acquire(16, kDataBufferDynamicVertex);
    const uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    {
        GLCallCounting calls;
        buffer->Update(0, 16, bytes);
        EXPECT_EQ(calls["glBufferData"], 1u);
        EXPECT_EQ(calls["glBufferSubData"], 0u);
    }
    EXPECT_TRUE(buffer->IsStorageAllocated());
    {
        GLCallCounting calls;
        buffer->Update(4, 4, bytes);
        EXPECT_EQ(calls["glBufferData"], 0u);
        EXPECT_EQ(calls["glBufferSubData"], 1u);
    }
    {
        LogCapture log;
        GLCallCounting calls;
        buffer->Update(12, 8, bytes); // past the end
        EXPECT_EQ(calls["glBufferSubData"], 0u);
        EXPECT_TRUE(log.Contains("outside"));
    }
    uint8_t* mapped = static_cast<uint8_t*>(buffer->Map(0, 16, GL_MAP_READ_BIT));
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(mapped[0], 1);
    EXPECT_EQ(mapped[4], 1);
    EXPECT_EQ(mapped[8], 9);
    buffer->Unmap();
    // A partial update of a buffer without store allocates the whole store first.
    DataBufferGLES30* partial = m_Pool.Acquire(32, kDataBufferDynamicVertex);
    GLCallCounting calls;
    partial->Update(8, 8, bytes);
    EXPECT_EQ(calls["glBufferData"], 1u);
    EXPECT_EQ(calls["glBufferSubData"], 1u);
    buffer->Release();
    partial->Release();
}

TEST_F(DataBufferPoolTest, ClearForgetsNamesWithoutDeleting)
{
    ReleasedBuffer(100);
    Frames(3);
    ReleasedBuffer(200);
    GLCallCounting calls;
    m_Pool.Clear();
    EXPECT_EQ(calls["glDeleteBuffers"], 0u);
    EXPECT_EQ(m_Pool.GetPendingCount(), 0u);
    EXPECT_EQ(m_Pool.GetFreeCount(kDataBufferStaticVertex), 0u);
    EXPECT_EQ(m_Pool.GetFrame(), 3u);
}
