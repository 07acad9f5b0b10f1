#include "Runtime/Memory/TLSF.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
constexpr int kSecondLevelLog2 = 5;
constexpr int kSecondLevelCount = 1 << kSecondLevelLog2;                  // 32 lists per first level
constexpr int kAlignLog2 = 3;                                            // 8-byte granule
constexpr size_t kAlignSize = size_t(1) << kAlignLog2;
constexpr int kFirstLevelShift = kSecondLevelLog2 + kAlignLog2;          // sizes below 256 use level 0
constexpr int kFirstLevelMax = 32;                                       // sizes up to 2^32
constexpr int kFirstLevelCount = kFirstLevelMax - kFirstLevelShift + 1;  // 25
constexpr size_t kSmallBlockSize = size_t(1) << kFirstLevelShift;
constexpr uint64_t kBlockSizeLimit = uint64_t(1) << kFirstLevelMax;

constexpr size_t kFreeBit = 1;
constexpr size_t kPrevFreeBit = 2;

// A block: the previous physical block (stored in the last word of that block and valid only
// while it is free), the size word with the two flags, and the free-list links, which occupy the
// start of the user area while the block is free.
struct BlockHeader
{
    BlockHeader* prevPhysical;
    size_t size;
    BlockHeader* nextFree;
    BlockHeader* prevFree;
};

constexpr size_t kBlockOverhead = sizeof(size_t);                        // a used block's size word
constexpr size_t kUserOffset = offsetof(BlockHeader, size) + sizeof(size_t);
constexpr size_t kBlockSizeMin = sizeof(BlockHeader) - sizeof(BlockHeader*);  // 24
constexpr size_t kSplitMargin = sizeof(BlockHeader);                     // 32: a split leaves >= 24

struct Control
{
    BlockHeader nullBlock; // the end marker every empty list points at
    uint32_t firstLevelBitmap;
    uint32_t secondLevelBitmap[kFirstLevelCount];
    BlockHeader* blocks[kFirstLevelCount][kSecondLevelCount];
};

constexpr size_t kPoolOverhead = 2 * kBlockOverhead;                     // first block and sentinel
constexpr size_t kAreaOverhead = sizeof(Control) + kPoolOverhead;
static_assert(sizeof(Control) == 6536 && kAreaOverhead == 6552, "heap layout is fixed");

int FindLastSet(uint64_t word) { return 63 - __builtin_clzll(word); }
int FindFirstSet(uint32_t word) { return __builtin_ctz(word); }

size_t BlockSize(const BlockHeader* block) { return block->size & ~(kFreeBit | kPrevFreeBit); }
void SetBlockSize(BlockHeader* block, size_t size)
{
    block->size = size | (block->size & (kFreeBit | kPrevFreeBit));
}
bool IsLast(const BlockHeader* block) { return BlockSize(block) == 0; }
bool IsFree(const BlockHeader* block) { return (block->size & kFreeBit) != 0; }
void SetFree(BlockHeader* block) { block->size |= kFreeBit; }
void SetUsed(BlockHeader* block) { block->size &= ~kFreeBit; }
bool IsPrevFree(const BlockHeader* block) { return (block->size & kPrevFreeBit) != 0; }
void SetPrevFree(BlockHeader* block) { block->size |= kPrevFreeBit; }
void SetPrevUsed(BlockHeader* block) { block->size &= ~kPrevFreeBit; }

BlockHeader* BlockFromPtr(const void* ptr)
{
    return reinterpret_cast<BlockHeader*>(const_cast<char*>(static_cast<const char*>(ptr)) - kUserOffset);
}
void* BlockToPtr(BlockHeader* block) { return reinterpret_cast<char*>(block) + kUserOffset; }
BlockHeader* OffsetToBlock(void* ptr, size_t offset)
{
    return reinterpret_cast<BlockHeader*>(static_cast<char*>(ptr) + offset);
}

// The next physical block's header starts in the last word of this block's user area.
BlockHeader* NextBlock(BlockHeader* block)
{
    return OffsetToBlock(BlockToPtr(block), BlockSize(block) - kBlockOverhead);
}
BlockHeader* LinkNext(BlockHeader* block)
{
    BlockHeader* next = NextBlock(block);
    next->prevPhysical = block;
    return next;
}
void MarkAsFree(BlockHeader* block)
{
    BlockHeader* next = LinkNext(block);
    SetPrevFree(next);
    SetFree(block);
}
void MarkAsUsed(BlockHeader* block)
{
    SetPrevUsed(NextBlock(block));
    SetUsed(block);
}

BlockHeader* FirstBlock(Control* control)
{
    return OffsetToBlock(control, sizeof(Control) - kBlockOverhead);
}

// Requests become a multiple of the granule, at least the smallest block; 0 means unusable.
size_t AdjustRequestSize(size_t size)
{
    if (size == 0 || size >= kBlockSizeLimit)
        return 0;
    const size_t aligned = (size + kAlignSize - 1) & ~(kAlignSize - 1);
    return aligned < kBlockSizeMin ? kBlockSizeMin : aligned;
}

void MappingInsert(size_t size, int* firstLevel, int* secondLevel)
{
    if (size < kSmallBlockSize)
    {
        *firstLevel = 0;
        *secondLevel = static_cast<int>(size / kAlignSize);
        return;
    }
    const int level = FindLastSet(size);
    *secondLevel = static_cast<int>((size >> (level - kSecondLevelLog2)) ^ (size_t(1) << kSecondLevelLog2));
    *firstLevel = level - (kFirstLevelShift - 1);
}

// Rounds the size up to the next list boundary so that every block of the list found fits.
void MappingSearch(size_t size, int* firstLevel, int* secondLevel)
{
    if (size >= (size_t(1) << kSecondLevelLog2))
        size += (size_t(1) << (FindLastSet(size) - kSecondLevelLog2)) - 1;
    MappingInsert(size, firstLevel, secondLevel);
}

BlockHeader* SearchSuitableBlock(Control* control, int* firstLevel, int* secondLevel)
{
    int level = *firstLevel;
    if (level >= kFirstLevelCount)
        return nullptr;
    uint32_t secondMap = control->secondLevelBitmap[level] & (~0u << *secondLevel);
    if (secondMap == 0)
    {
        const uint32_t firstMap = control->firstLevelBitmap & (~0u << (level + 1));
        if (firstMap == 0)
            return nullptr;
        level = FindFirstSet(firstMap);
        *firstLevel = level;
        secondMap = control->secondLevelBitmap[level];
    }
    const int second = FindFirstSet(secondMap);
    *secondLevel = second;
    return control->blocks[level][second];
}

void RemoveFreeBlock(Control* control, BlockHeader* block, int firstLevel, int secondLevel)
{
    BlockHeader* prev = block->prevFree;
    BlockHeader* next = block->nextFree;
    next->prevFree = prev;
    prev->nextFree = next;
    if (control->blocks[firstLevel][secondLevel] == block)
    {
        control->blocks[firstLevel][secondLevel] = next;
        if (next == &control->nullBlock)
        {
            control->secondLevelBitmap[firstLevel] &= ~(1u << secondLevel);
            if (control->secondLevelBitmap[firstLevel] == 0)
                control->firstLevelBitmap &= ~(1u << firstLevel);
        }
    }
}

void InsertFreeBlock(Control* control, BlockHeader* block, int firstLevel, int secondLevel)
{
    BlockHeader* current = control->blocks[firstLevel][secondLevel];
    block->nextFree = current;
    block->prevFree = &control->nullBlock;
    current->prevFree = block;
    control->blocks[firstLevel][secondLevel] = block;
    control->firstLevelBitmap |= 1u << firstLevel;
    control->secondLevelBitmap[firstLevel] |= 1u << secondLevel;
}

void BlockRemove(Control* control, BlockHeader* block)
{
    int firstLevel, secondLevel;
    MappingInsert(BlockSize(block), &firstLevel, &secondLevel);
    RemoveFreeBlock(control, block, firstLevel, secondLevel);
}

void BlockInsert(Control* control, BlockHeader* block)
{
    int firstLevel, secondLevel;
    MappingInsert(BlockSize(block), &firstLevel, &secondLevel);
    InsertFreeBlock(control, block, firstLevel, secondLevel);
}

bool CanSplit(const BlockHeader* block, size_t size) { return BlockSize(block) >= kSplitMargin + size; }

// Cuts the block after size bytes of user area; the remainder becomes a free block.
BlockHeader* SplitBlock(BlockHeader* block, size_t size)
{
    BlockHeader* remaining = OffsetToBlock(BlockToPtr(block), size - kBlockOverhead);
    const size_t remainingSize = BlockSize(block) - (size + kBlockOverhead);
    remaining->size = remainingSize;
    SetBlockSize(block, size);
    MarkAsFree(remaining);
    return remaining;
}

BlockHeader* AbsorbBlock(BlockHeader* prev, BlockHeader* block)
{
    prev->size += BlockSize(block) + kBlockOverhead;
    LinkNext(prev);
    return prev;
}

BlockHeader* MergePrev(Control* control, BlockHeader* block)
{
    if (IsPrevFree(block))
    {
        BlockHeader* prev = block->prevPhysical;
        BlockRemove(control, prev);
        block = AbsorbBlock(prev, block);
    }
    return block;
}

BlockHeader* MergeNext(Control* control, BlockHeader* block)
{
    BlockHeader* next = NextBlock(block);
    if (IsFree(next))
    {
        BlockRemove(control, next);
        block = AbsorbBlock(block, next);
    }
    return block;
}

void TrimFree(Control* control, BlockHeader* block, size_t size)
{
    if (CanSplit(block, size))
    {
        BlockHeader* remaining = SplitBlock(block, size);
        LinkNext(block);
        SetPrevFree(remaining);
        BlockInsert(control, remaining);
    }
}

void TrimUsed(Control* control, BlockHeader* block, size_t size)
{
    if (CanSplit(block, size))
    {
        BlockHeader* remaining = SplitBlock(block, size);
        SetPrevUsed(remaining);
        remaining = MergeNext(control, remaining);
        BlockInsert(control, remaining);
    }
}

void* PrepareUsed(Control* control, BlockHeader* block, size_t size)
{
    TrimFree(control, block, size);
    MarkAsUsed(block);
    return BlockToPtr(block);
}

void PrintBlock(void* ptr, size_t size, int used, void*)
{
    printf("\t%p %s size: %x (%p)\n", ptr, used ? "used" : "free", static_cast<unsigned>(size),
           static_cast<void*>(BlockFromPtr(ptr)));
}

bool ListContains(Control* control, const BlockHeader* block, int firstLevel, int secondLevel)
{
    for (BlockHeader* entry = control->blocks[firstLevel][secondLevel]; entry != &control->nullBlock;
         entry = entry->nextFree)
    {
        if (entry == block)
            return true;
    }
    return false;
}
} // namespace

tlsf_t tlsf_create(void* mem, size_t bytes)
{
    const uint64_t usable = bytes < kAreaOverhead ? 0 : (bytes - kAreaOverhead) & ~uint64_t(kAlignSize - 1);
    if (usable < kBlockSizeMin || usable >= kBlockSizeLimit)
    {
        printf("tlsf_create: Pool size must be at least %d bytes.\n",
               static_cast<int>(kAreaOverhead + kBlockSizeMin));
        return nullptr;
    }

    Control* control = static_cast<Control*>(mem);
    control->nullBlock.nextFree = &control->nullBlock;
    control->nullBlock.prevFree = &control->nullBlock;
    control->firstLevelBitmap = 0;
    for (int first = 0; first < kFirstLevelCount; ++first)
    {
        control->secondLevelBitmap[first] = 0;
        for (int second = 0; second < kSecondLevelCount; ++second)
            control->blocks[first][second] = &control->nullBlock;
    }

    // One free block over the whole area; its previous-block word overlaps the control structure
    // and is never used, because nothing precedes the first block.
    BlockHeader* block = FirstBlock(control);
    block->size = static_cast<size_t>(usable);
    SetFree(block);
    SetPrevUsed(block);
    BlockInsert(control, block);

    BlockHeader* sentinel = LinkNext(block);
    sentinel->size = 0;
    SetUsed(sentinel);
    SetPrevFree(sentinel);
    return control;
}

void* tlsf_allocate(tlsf_t tlsf, size_t size)
{
    Control* control = static_cast<Control*>(tlsf);
    const size_t adjusted = AdjustRequestSize(size);
    if (adjusted == 0)
        return nullptr;
    int firstLevel, secondLevel;
    MappingSearch(adjusted, &firstLevel, &secondLevel);
    BlockHeader* block = SearchSuitableBlock(control, &firstLevel, &secondLevel);
    if (block == nullptr)
        return nullptr;
    RemoveFreeBlock(control, block, firstLevel, secondLevel);
    return PrepareUsed(control, block, adjusted);
}

void tlsf_release(tlsf_t tlsf, void* ptr)
{
    if (ptr == nullptr)
        return;
    Control* control = static_cast<Control*>(tlsf);
    BlockHeader* block = BlockFromPtr(ptr);
    MarkAsFree(block);
    block = MergePrev(control, block);
    block = MergeNext(control, block);
    BlockInsert(control, block);
}

namespace
{
// The check reads the link of a block that may only claim to be free (a damaged heap): that word can lie in a
// used block's tail, which the address sanitizer build marks unaddressable.
__attribute__((no_sanitize("address"))) BlockHeader* ReadPrevPhysical(const BlockHeader* block)
{
    return block->prevPhysical;
}
} // namespace

size_t tlsf_block_size(const void* ptr) { return ptr != nullptr ? BlockSize(BlockFromPtr(ptr)) : 0; }

void* tlsf_resize(tlsf_t tlsf, void* ptr, size_t size)
{
    if (ptr != nullptr && size == 0)
    {
        tlsf_release(tlsf, ptr);
        return nullptr;
    }
    if (ptr == nullptr)
        return tlsf_allocate(tlsf, size);

    Control* control = static_cast<Control*>(tlsf);
    const size_t adjusted = AdjustRequestSize(size);
    if (adjusted == 0)
        return nullptr;
    BlockHeader* block = BlockFromPtr(ptr);
    BlockHeader* next = NextBlock(block);
    const size_t currentSize = BlockSize(block);
    const size_t combined = currentSize + BlockSize(next) + kBlockOverhead;

    if (adjusted > currentSize && (!IsFree(next) || adjusted > combined))
    {
        void* moved = tlsf_allocate(tlsf, size);
        if (moved != nullptr)
        {
            memcpy(moved, ptr, currentSize < size ? currentSize : size);
            tlsf_release(tlsf, ptr);
        }
        return moved;
    }

    if (adjusted > currentSize)
    {
        MergeNext(control, block);
        MarkAsUsed(block);
    }
    TrimUsed(control, block, adjusted);
    return ptr;
}

void tlsf_walk_pool(tlsf_t tlsf, tlsf_walker walker, void* user)
{
    if (walker == nullptr)
        walker = PrintBlock;
    for (BlockHeader* block = FirstBlock(static_cast<Control*>(tlsf)); !IsLast(block); block = NextBlock(block))
        walker(BlockToPtr(block), BlockSize(block), !IsFree(block), user);
}

int tlsf_check_pool(tlsf_t tlsf)
{
    Control* control = static_cast<Control*>(tlsf);
    int problems = 0;

    // Bitmaps against the lists, and every listed block against its list.
    for (int first = 0; first < kFirstLevelCount; ++first)
    {
        const bool firstBit = (control->firstLevelBitmap & (1u << first)) != 0;
        if (firstBit != (control->secondLevelBitmap[first] != 0))
            ++problems;
        for (int second = 0; second < kSecondLevelCount; ++second)
        {
            const bool secondBit = (control->secondLevelBitmap[first] & (1u << second)) != 0;
            BlockHeader* head = control->blocks[first][second];
            if (secondBit != (head != &control->nullBlock))
                ++problems;
            for (BlockHeader* block = head; block != &control->nullBlock; block = block->nextFree)
            {
                int mappedFirst, mappedSecond;
                MappingInsert(BlockSize(block), &mappedFirst, &mappedSecond);
                if (!IsFree(block) || mappedFirst != first || mappedSecond != second)
                    ++problems;
            }
        }
    }

    // Physical walk: flags of neighbours agree, free blocks are listed, large enough and never
    // adjacent to another free block.
    bool previousFree = false;
    BlockHeader* block = FirstBlock(control);
    for (;; block = NextBlock(block))
    {
        if (IsPrevFree(block) != previousFree)
            ++problems;
        if (IsLast(block))
            break;
        if (IsFree(block))
        {
            int first, second;
            MappingInsert(BlockSize(block), &first, &second);
            if (!ListContains(control, block, first, second))
                ++problems;
            if (BlockSize(block) < kBlockSizeMin)
                ++problems;
            if (previousFree)
                ++problems;
            if (ReadPrevPhysical(NextBlock(block)) != block)
                ++problems;
        }
        previousFree = IsFree(block);
    }
    return -problems;
}
