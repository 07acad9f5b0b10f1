#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "Runtime/Memory/TLSF.h"

namespace
{
struct WalkedBlock
{
    void* ptr;
    size_t size;
    bool used;
};

std::vector<WalkedBlock> Walk(tlsf_t heap)
{
    std::vector<WalkedBlock> blocks;
    tlsf_walk_pool(
        heap,
        [](void* ptr, size_t size, int used, void* user) {
            static_cast<std::vector<WalkedBlock>*>(user)->push_back({ptr, size, used != 0});
        },
        &blocks);
    return blocks;
}

// An 8-aligned area for one heap.
struct Area
{
    explicit Area(size_t bytes) : words((bytes + 7) / 8), bytes(bytes) {}
    void* data() { return words.data(); }
    std::vector<uint64_t> words;
    size_t bytes;
};
} // namespace

TEST(TLSF, CreateNeedsTheMinimumPoolSize)
{
    Area tooSmall(6575);
    testing::internal::CaptureStdout();
    EXPECT_EQ(tlsf_create(tooSmall.data(), tooSmall.bytes), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "tlsf_create: Pool size must be at least 6576 bytes.\n");

    Area smallest(6576);
    tlsf_t heap = tlsf_create(smallest.data(), smallest.bytes);
    ASSERT_NE(heap, nullptr);
    const std::vector<WalkedBlock> blocks = Walk(heap);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, 24u);
    EXPECT_FALSE(blocks[0].used);
    EXPECT_EQ(tlsf_check_pool(heap), 0);
    void* block = tlsf_allocate(heap, 24);
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(tlsf_allocate(heap, 8), nullptr);
}

TEST(TLSF, RejectsEmptyAndHugeRequests)
{
    Area area(64 * 1024);
    tlsf_t heap = tlsf_create(area.data(), area.bytes);
    for (size_t size : {size_t(0), size_t(1) << 32, SIZE_MAX, size_t(area.bytes)})
        EXPECT_EQ(tlsf_allocate(heap, size), nullptr) << size;
    EXPECT_EQ(tlsf_check_pool(heap), 0);
}

TEST(TLSF, ReleasingThreeNeighboursInAnyOrderLeavesOneFreeBlock)
{
    const int orders[][3] = {{0, 2, 1}, {1, 0, 2}, {2, 1, 0}, {0, 1, 2}};
    for (const auto& order : orders)
    {
        Area area(64 * 1024);
        tlsf_t heap = tlsf_create(area.data(), area.bytes);
        void* blocks[3];
        for (void*& block : blocks)
            block = tlsf_allocate(heap, 40);
        void* guard = tlsf_allocate(heap, 40); // keeps the right block away from the free tail
        ASSERT_NE(guard, nullptr);
        for (int index : order)
            tlsf_release(heap, blocks[index]);

        EXPECT_EQ(tlsf_check_pool(heap), 0);
        const std::vector<WalkedBlock> walked = Walk(heap);
        ASSERT_EQ(walked.size(), 3u); // merged block, guard, free tail
        EXPECT_EQ(walked[0].ptr, blocks[0]);
        EXPECT_FALSE(walked[0].used);
        EXPECT_EQ(walked[0].size, 3 * 40u + 2 * 8u); // two size words absorbed
        EXPECT_EQ(walked[1].ptr, guard);
    }
}

TEST(TLSF, ResizeGrowsInPlaceWhenTheNeighbourIsFreeAndMovesOtherwise)
{
    Area area(64 * 1024);
    tlsf_t heap = tlsf_create(area.data(), area.bytes);
    char* block = static_cast<char*>(tlsf_allocate(heap, 64));
    memset(block, 0x5A, 64);

    EXPECT_EQ(tlsf_resize(heap, block, 512), block); // the free tail follows
    void* neighbour = tlsf_allocate(heap, 64);
    ASSERT_NE(neighbour, nullptr);
    EXPECT_EQ(tlsf_resize(heap, block, 128), block); // shrinking splits the tail off
    EXPECT_EQ(tlsf_check_pool(heap), 0);

    char* moved = static_cast<char*>(tlsf_resize(heap, block, 4096));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, block);
    for (int index = 0; index < 64; ++index)
        ASSERT_EQ(moved[index], 0x5A);
    EXPECT_EQ(tlsf_check_pool(heap), 0);

    EXPECT_EQ(tlsf_resize(heap, moved, size_t(1) << 32), nullptr); // too large: the block stays
    EXPECT_EQ(moved[0], 0x5A);
    EXPECT_EQ(tlsf_resize(heap, moved, 0), nullptr); // size 0 releases
    tlsf_release(heap, neighbour);
    EXPECT_EQ(Walk(heap).size(), 1u);
}

TEST(TLSF, RandomTrafficMatchesAShadowModelAndStaysConsistent)
{
    Area area(512 * 1024);
    tlsf_t heap = tlsf_create(area.data(), area.bytes);
    std::mt19937 random(1234);
    struct Live
    {
        size_t size;
        uint8_t fill;
    };
    std::map<char*, Live> shadow;
    auto verify = [](char* ptr, const Live& live) {
        for (size_t index = 0; index < live.size; ++index)
        {
            if (static_cast<uint8_t>(ptr[index]) != live.fill)
                return false;
        }
        return true;
    };

    for (int step = 0; step < 3000; ++step)
    {
        const int action = static_cast<int>(random() % 3);
        const size_t size = 1 + random() % 6000;
        const uint8_t fill = static_cast<uint8_t>(step);
        if (action == 0 || shadow.empty())
        {
            char* ptr = static_cast<char*>(tlsf_allocate(heap, size));
            if (ptr != nullptr)
            {
                ASSERT_EQ(reinterpret_cast<uintptr_t>(ptr) % 8, 0u);
                memset(ptr, fill, size);
                shadow[ptr] = {size, fill};
            }
        }
        else
        {
            auto it = shadow.begin();
            std::advance(it, random() % shadow.size());
            char* ptr = it->first;
            const Live live = it->second;
            ASSERT_TRUE(verify(ptr, live)) << "step " << step;
            shadow.erase(it);
            if (action == 1)
            {
                tlsf_release(heap, ptr);
            }
            else
            {
                char* resized = static_cast<char*>(tlsf_resize(heap, ptr, size));
                if (resized == nullptr)
                {
                    shadow[ptr] = live; // a failed resize leaves the block alone
                }
                else
                {
                    ASSERT_TRUE(verify(resized, {size < live.size ? size : live.size, live.fill})) << "step " << step;
                    memset(resized, fill, size);
                    shadow[resized] = {size, fill};
                }
            }
        }
        ASSERT_EQ(tlsf_check_pool(heap), 0) << "step " << step;
    }

    // Live blocks never overlap and keep their contents; the walk sees exactly them as used.
    char* previousEnd = nullptr;
    for (const auto& [ptr, live] : shadow)
    {
        EXPECT_GE(ptr, previousEnd);
        EXPECT_TRUE(verify(ptr, live));
        previousEnd = ptr + live.size;
    }
    size_t used = 0;
    for (const WalkedBlock& block : Walk(heap))
        used += block.used ? 1 : 0;
    EXPECT_EQ(used, shadow.size());
}
