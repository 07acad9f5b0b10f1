#pragma once
// The Metal device's texture records: one per texture id with Metal storage, taken from pages of 255 so that
// making and dropping textures allocates nothing per record. Freed records are chained by index inside
// their page and handed out again; pages live as long as the pool.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace metal
{
class Texture;
}

struct MetalTextureRecord
{
    std::shared_ptr<metal::Texture> texture;
    // The sampler key: a word (0) and the four settings after it.
    uint32_t samplerWord = 0;
    uint8_t filter = 0;     // 0 point, 1 bilinear, 2 trilinear
    uint8_t wrap = 0;       // 0 repeat, 1 clamp
    uint8_t anisotropy = 0;
    uint8_t flags = 0;      // bit 0: has mip maps
    // The shape of the last upload: another shape makes a new texture (a larger one would be written past).
    int width = 0, height = 0, format = -1, levels = 0;
    bool registered = false; // the memory registry holds the texture's size

    uint64_t SamplerKey() const;
};

class MetalTextureRecordPool
{
public:
    static const int kRecordsPerPage = 255;

    MetalTextureRecordPool() = default;
    ~MetalTextureRecordPool();
    MetalTextureRecordPool(const MetalTextureRecordPool&) = delete;
    MetalTextureRecordPool& operator=(const MetalTextureRecordPool&) = delete;

    // A record with zero settings: from the page last used when it has room, else the first page with room,
    // else a new page at the end of the list.
    MetalTextureRecord* Take();
    // Back to its page (its texture released); null and records of another pool are ignored.
    void Give(MetalTextureRecord* record);
    size_t GetPageCount() const { return m_PageCount; }
    size_t GetFreeCount() const;

private:
    struct Page;
    Page* PageOf(const MetalTextureRecord* record) const;

    Page* m_First = nullptr;
    Page* m_LastUsed = nullptr;
    size_t m_PageCount = 0;
};
