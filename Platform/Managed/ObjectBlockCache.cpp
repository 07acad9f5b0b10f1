#include "Platform/Managed/ObjectBlockCache.h"

#include <malloc.h>
#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace managed
{
namespace
{
constexpr size_t kGranule = 16;
constexpr size_t kClasses = kObjectBlockCacheLimit / kGranule;
// At most 512 blocks a size: a thread keeps at most about 1 MiB, whatever bursts it had.
constexpr uint32_t kBlocksPerClass = 512;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kEnabledByDefault = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kEnabledByDefault = false;
#else
constexpr bool kEnabledByDefault = true;
#endif
#else
constexpr bool kEnabledByDefault = true;
#endif

std::atomic<bool> g_Enabled{kEnabledByDefault};

struct FreeBlock
{
    FreeBlock* next;
};

// Trivially destructible, so that reaching it costs no guard; a thread's blocks are freed at its end by
// a key destructor, set up when the thread first keeps a block.
struct BlockLists
{
    FreeBlock* heads[kClasses];
    uint32_t counts[kClasses];
    bool keyed;
    bool ended;  // the thread is ending: blocks freed from here on go straight back
};
constinit thread_local BlockLists t_Lists{};

pthread_key_t g_ThreadEndKey;
pthread_once_t g_KeyOnce = PTHREAD_ONCE_INIT;

void FreeLists(BlockLists& lists)
{
    for (size_t c = 0; c < kClasses; ++c)
    {
        while (FreeBlock* block = lists.heads[c])
        {
            lists.heads[c] = block->next;
            std::free(block);
        }
        lists.counts[c] = 0;
    }
}

void OnThreadEnd(void*)
{
    t_Lists.ended = true;
    FreeLists(t_Lists);
}

void MakeKey()
{
    pthread_key_create(&g_ThreadEndKey, &OnThreadEnd);
}

size_t ClassOf(size_t bytes)
{
    return (bytes + kGranule - 1) / kGranule - 1;
}
} // namespace

void* TakeObjectBlock(size_t bytes)
{
    if (bytes == 0 || bytes > kObjectBlockCacheLimit)
        return std::malloc(bytes);
    const size_t c = ClassOf(bytes);
    BlockLists& lists = t_Lists;
    if (FreeBlock* block = lists.heads[c])
    {
        lists.heads[c] = block->next;
        --lists.counts[c];
        return block;
    }
    // Every block of a size is allocated at the size's full width, so any of them serves any request of it.
    return std::malloc((c + 1) * kGranule);
}

void GiveBackObjectBlock(void* block)
{
    if (block == nullptr)
        return;
    // The block is filed under the largest request it serves, whatever the request it was made for.
    const size_t granules = g_Enabled.load(std::memory_order_relaxed) ? malloc_usable_size(block) / kGranule : 0;
    BlockLists& lists = t_Lists;
    if (granules == 0 || granules > kClasses || lists.ended)
    {
        std::free(block);
        return;
    }
    const size_t c = granules - 1;
    if (lists.counts[c] >= kBlocksPerClass)
    {
        std::free(block);
        return;
    }
    if (!lists.keyed)
    {
        pthread_once(&g_KeyOnce, &MakeKey);
        // Any non-null value makes the key's destructor run when the thread ends.
        pthread_setspecific(g_ThreadEndKey, &lists);
        lists.keyed = true;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[c];
    lists.heads[c] = free;
    ++lists.counts[c];
}

void SetObjectBlockCacheEnabled(bool enabled)
{
    g_Enabled.store(enabled, std::memory_order_relaxed);
    if (!enabled)
        FlushObjectBlockCache();
}

bool IsObjectBlockCacheEnabled()
{
    return g_Enabled.load(std::memory_order_relaxed);
}

size_t CachedObjectBlockCount()
{
    size_t count = 0;
    for (size_t c = 0; c < kClasses; ++c)
        count += t_Lists.counts[c];
    return count;
}

void FlushObjectBlockCache()
{
    FreeLists(t_Lists);
}
} // namespace managed
