#pragma once
// The one process-wide pool of temporary render textures: rendering features borrow a render target for part
// of a frame and hand it back; a returned one keeps its surfaces until a request with the same description
// takes it again, or until the per-frame collection destroys it for not being asked for. Render textures are
// held by instance ID, so one destroyed elsewhere reads as gone. Main thread only.
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <utility>

#include "Runtime/Memory/FixedSizeAllocator.h"

class RenderTexture;

// An allocator for the pool's list and set nodes: one block of a fixed-size allocator per node.
template <class T>
struct TempPoolNodeAllocator
{
    typedef T value_type;
    FixedSizeAllocator* blocks;

    explicit TempPoolNodeAllocator(FixedSizeAllocator* allocator) : blocks(allocator) {}
    template <class U>
    TempPoolNodeAllocator(const TempPoolNodeAllocator<U>& other) : blocks(other.blocks)
    {
    }
    T* allocate(size_t count)
    {
        void* block = count == 1 ? blocks->Allocate(sizeof(T)) : nullptr;
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* pointer, size_t) { blocks->Deallocate(pointer); }
    template <class U>
    bool operator==(const TempPoolNodeAllocator<U>& other) const
    {
        return blocks == other.blocks;
    }
};

class TempRenderTexturePool
{
public:
    // Request flags.
    enum { kCube = 1, kDiscardOnReuse = 2 };
    // Read-write modes: 0 sRGB when the active colour space is linear, 1 never sRGB, 2 sRGB.
    enum { kReadWriteDefault = 0, kReadWriteLinear = 1, kReadWriteSRGB = 2 };
    // The per-frame collection's age limit.
    enum { kDefaultMaximumAge = 15 };

    TempRenderTexturePool();
    ~TempRenderTexturePool();
    TempRenderTexturePool(const TempRenderTexturePool&) = delete;
    TempRenderTexturePool& operator=(const TempRenderTexturePool&) = delete;

    // Edges below 1 take the current camera's pixel rectangle (-n: divided by n); none for invalid requests
    // (cubes not square and a power of two, anti-aliasing outside 1, 2, 4, 8, camera-sized without a camera).
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int colorFormat, uint32_t flags,
                                 int readWrite, int antiAliasing);
    // A render texture the pool did not lend is reported and ignored; none does nothing.
    void ReleaseTempBuffer(RenderTexture* texture);
    // Advances the frame count and destroys the waiting render textures older than the maximum age.
    void GarbageCollect(int maximumAge);
    // Destroys every lent and every waiting render texture.
    void DestroyAll();

    size_t GetLentCount() const { return m_Lent.size(); }
    size_t GetWaitingCount() const { return m_Free.size(); }
    int64_t GetCreationCount() const { return m_CreationCount; }

private:
    typedef std::pair<int32_t, int32_t> FreeEntry; // frame stamp, instance ID
    std::unique_ptr<FixedSizeAllocator> m_ListBlocks, m_SetBlocks;
    std::list<FreeEntry, TempPoolNodeAllocator<FreeEntry>> m_Free;
    std::set<int32_t, std::less<int32_t>, TempPoolNodeAllocator<int32_t>> m_Lent;
    int64_t m_CreationCount = 0;
    uint32_t m_FrameCount = 0;
};

void CreateTempRenderTexturePool();
void DestroyTempRenderTexturePool();
// The pool, made on demand when start-up has not made it.
TempRenderTexturePool& GetTempRenderTexturePool();
// Fills the start-up, level and frame slots of the player with the pool's operations.
void InstallTempRenderTexturePoolSlots();
