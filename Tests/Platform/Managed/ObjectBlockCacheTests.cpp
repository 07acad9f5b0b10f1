// The per-thread block cache of small objects: a freed block comes back for the next object of its
// size, a thread keeps a bounded number of bytes, a cache switched off keeps nothing, and a thread's blocks go
// when it ends (the leak check at exit would name any that stayed).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Platform/Managed/ObjectBlockCache.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Threads.h"
#include "Tests/Platform/Managed/TestClasses.h"

using managed::Ref;
using namespace TestScripts;

namespace
{
class ObjectBlockCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_WasEnabled = managed::IsObjectBlockCacheEnabled();
        managed::SetObjectBlockCacheEnabled(true);
        managed::FlushObjectBlockCache();
    }
    void TearDown() override { managed::SetObjectBlockCacheEnabled(m_WasEnabled); }
    bool m_WasEnabled = false;
};
} // namespace

TEST_F(ObjectBlockCacheTest, AFreedObjectsBlockServesTheNextObjectOfItsSizeAndAThreadKeepsABoundedNumberOfBytes)
{
    const void* first = managed::New<Node>().Get();  // made and dropped at once
    EXPECT_EQ(managed::CachedObjectBlockCount(), 1u);
    Ref<Node> second = managed::New<Node>();
    EXPECT_EQ(second.Get(), first);
    EXPECT_EQ(managed::CachedObjectBlockCount(), 0u);
    second = nullptr;

    // A burst of thousands of one size (a kill's tweens) is kept whole for the next burst.
    std::vector<Ref<Node>> many;
    for (int i = 0; i < 3000; ++i)
        many.push_back(managed::New<Node>());
    many.clear();
    EXPECT_EQ(managed::CachedObjectBlockCount(), 3000u);
    for (int i = 0; i < 3000; ++i)
        many.push_back(managed::New<Node>());
    EXPECT_EQ(managed::CachedObjectBlockCount(), 0u) << "the burst came back from the cache";
    many.clear();

    // Blocks up to the limit are kept; a larger one goes back to the C library.
    managed::FlushObjectBlockCache();
    managed::Array<int32_t>::New(200);  // 800 bytes and the header
    EXPECT_EQ(managed::CachedObjectBlockCount(), 1u);
    managed::Array<int32_t>::New(static_cast<int32_t>(managed::kObjectBlockCacheLimit));
    EXPECT_EQ(managed::CachedObjectBlockCount(), 1u);

    // However many are freed, the thread keeps no more than its budget (each block is 16 bytes at least).
    managed::FlushObjectBlockCache();
    const size_t beyond = managed::kObjectBlockCacheBudget / 16 + 1000;
    many.reserve(beyond);
    for (size_t i = 0; i < beyond; ++i)
        many.push_back(managed::New<Node>());
    many.clear();
    EXPECT_GT(managed::CachedObjectBlockCount(), 0u);
    EXPECT_LT(managed::CachedObjectBlockCount(), beyond);
    EXPECT_LE(managed::CachedObjectBlockCount() * 16, managed::kObjectBlockCacheBudget);

    managed::SetObjectBlockCacheEnabled(false);
    EXPECT_EQ(managed::CachedObjectBlockCount(), 0u);
    managed::New<Node>();
    EXPECT_EQ(managed::CachedObjectBlockCount(), 0u);
}

TEST_F(ObjectBlockCacheTest, AThreadsCachedBlocksAreFreedWhenItEnds)
{
    std::thread worker([] {
        managed::ThreadAttachScope attach;
        {
            std::vector<Ref<Node>> nodes;
            for (int i = 0; i < 100; ++i)
                nodes.push_back(managed::New<Node>());
        }
        EXPECT_GT(managed::CachedObjectBlockCount(), 0u);
    });
    worker.join();
    EXPECT_EQ(managed::CachedObjectBlockCount(), 0u) << "the worker's blocks are its own";
}
