#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/Memory/AddressSanitizer.h"
#include "Runtime/Memory/AllocationPageTable.h"

#if ORVEL_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace
{
const void* At(uint64_t address) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(address)); }
} // namespace

// The table only looks at addresses, so any address can stand for a block start.
TEST(AllocationPageTable, TracksBlockStartsInAnyNumberOfAddressRanges)
{
    AllocationPageTable table;
    uint64_t bookkeeping = 0;
    // Below 4 GB, the usual heap and mapping areas of a 64-bit process, and more distinct 4 GB
    // ranges than a fixed slot table would hold, added out of order.
    std::vector<uint64_t> starts;
    for (uint64_t high : {0x7fffull, 0x0ull, 0x55ull, 0x7f12ull, 0x1ull, 0x600ull, 0x5020ull, 0x7ffeull, 0x602ull,
                          0x10ull, 0x11ull, 0x12ull})
        starts.push_back((high << 32) | 0x12345670ull);
    for (uint64_t start : starts)
        ASSERT_TRUE(table.Add(At(start), bookkeeping));
    EXPECT_EQ(table.GetRangeCount(), starts.size());
    EXPECT_GT(bookkeeping, 0u);

    for (uint64_t start : starts)
    {
        SCOPED_TRACE(start);
        EXPECT_TRUE(table.Contains(At(start)));
        EXPECT_TRUE(table.Contains(At(start + 15)));      // same 16-byte granule
        EXPECT_FALSE(table.Contains(At(start + 16)));     // a later granule of the block
        EXPECT_FALSE(table.Contains(At(start - 16)));     // the granule before
        EXPECT_FALSE(table.Contains(At(start ^ 0x100000000000ull))); // same low half, other range
    }
    for (uint64_t start : starts)
        EXPECT_TRUE(table.Remove(At(start), bookkeeping));
    for (uint64_t start : starts)
    {
        EXPECT_FALSE(table.Contains(At(start)));
        EXPECT_FALSE(table.Remove(At(start), bookkeeping)); // a second removal finds nothing
    }
}

TEST(AllocationPageTable, ReleasesAnEmptyLeafAndCreatesItAgain)
{
    AllocationPageTable table;
    uint64_t bookkeeping = 0;
    const uint64_t first = 0x7f0012340000ull;
    const uint64_t neighbour = first + 0x40;  // same 8 KB leaf
    const uint64_t nextLeaf = first + 0x2000; // the next 8 KB leaf under the same nodes

    ASSERT_TRUE(table.Add(At(first), bookkeeping));
    const uint64_t withOneLeaf = bookkeeping;
    ASSERT_TRUE(table.Add(At(neighbour), bookkeeping));
    EXPECT_EQ(bookkeeping, withOneLeaf); // no new node for a block in the same leaf
    ASSERT_TRUE(table.Add(At(nextLeaf), bookkeeping));
    const uint64_t leafBytes = bookkeeping - withOneLeaf;
    EXPECT_GT(leafBytes, 0u);

    EXPECT_TRUE(table.Remove(At(nextLeaf), bookkeeping));
    EXPECT_EQ(bookkeeping, withOneLeaf); // its last block gone, the leaf is released
    EXPECT_TRUE(table.Remove(At(first), bookkeeping));
    EXPECT_EQ(bookkeeping, withOneLeaf); // the neighbour still keeps the first leaf
    EXPECT_TRUE(table.Contains(At(neighbour)));

    ASSERT_TRUE(table.Add(At(nextLeaf), bookkeeping));
    EXPECT_EQ(bookkeeping, withOneLeaf + leafBytes);
    EXPECT_TRUE(table.Contains(At(nextLeaf)));
    EXPECT_TRUE(table.Remove(At(nextLeaf), bookkeeping));
    EXPECT_TRUE(table.Remove(At(neighbour), bookkeeping));
}

namespace
{
size_t SystemHeapBytesInUse()
{
#if ORVEL_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}
} // namespace

// Nodes come from the table's own pages: blocks spread over a thousand address windows (a node of every level
// each) take nothing from the system heap, so an allocator's bookkeeping never looks like heap blocks that stay.
// Emptied leaves are used again, and the counts stay right through it.
TEST(AllocationPageTable, TakesItsNodesFromItsOwnPagesAndUsesEmptiedLeavesAgain)
{
    AllocationPageTable table;
    uint64_t bookkeeping = 0;
    ASSERT_TRUE(table.Add(At(0x7f0000000000ull), bookkeeping)); // the range table itself is a heap block
    std::vector<uint64_t> starts;
    for (uint64_t window = 1; window <= 1000; ++window)
        starts.push_back(0x7f0000000000ull + window * 0x40000ull + 0x1230ull); // one 256 KB window each
    const size_t heapBefore = SystemHeapBytesInUse();
    for (uint64_t start : starts)
        ASSERT_TRUE(table.Add(At(start), bookkeeping));
    EXPECT_LT(SystemHeapBytesInUse(), heapBefore + 1024);
    const uint64_t withAll = bookkeeping;

    for (uint64_t start : starts)
        ASSERT_TRUE(table.Remove(At(start), bookkeeping));
    const uint64_t emptied = bookkeeping;
    EXPECT_LT(emptied, withAll); // the leaves are off the count
    // Other windows now, on the leaves given back.
    for (uint64_t start : starts)
        ASSERT_TRUE(table.Add(At(start + 0x2000ull), bookkeeping));
    EXPECT_EQ(bookkeeping, withAll);
    for (uint64_t start : starts)
    {
        SCOPED_TRACE(start);
        EXPECT_FALSE(table.Contains(At(start)));
        EXPECT_TRUE(table.Contains(At(start + 0x2000ull)));
    }
    EXPECT_TRUE(table.Contains(At(0x7f0000000000ull)));
    EXPECT_LT(SystemHeapBytesInUse(), heapBefore + 1024);
}
