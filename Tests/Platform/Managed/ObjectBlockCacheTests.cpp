// The per-thread block cache of small objects: a freed block comes back for the next object of its
// size, each size keeps a bounded number, a cache switched off keeps nothing, and a thread's blocks go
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

TEST_F(ObjectBlockCacheTest, AFreedObjectsBlockServesTheNextObjectOfItsSizeAndEachSizeKeepsABoundedNumber)
{
    const void* first = managed::New<Node>().Get();  // made and dropped at once
    EXPECT_EQ(managed::CachedObjectBlockCount(), 1u);
    Ref<Node> second = managed::New<Node>();
    EXPECT_EQ(second.Get(), first);
    EXPECT_EQ(managed::CachedObjectBlockCount(), 0u);
    second = nullptr;

    std::vector<Ref<Node>> many;
    for (int i = 0; i < 2000; ++i)
        many.push_back(managed::New<Node>());
    many.clear();
    EXPECT_GT(managed::CachedObjectBlockCount(), 0u);
    EXPECT_LE(managed::CachedObjectBlockCount(), 512u);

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
