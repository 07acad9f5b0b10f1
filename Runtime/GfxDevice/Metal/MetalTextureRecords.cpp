#include "Runtime/GfxDevice/Metal/MetalTextureRecords.h"

#include "Platform/Metal/MetalObjects.h"

uint64_t MetalTextureRecord::SamplerKey() const
{
    return uint64_t(samplerWord) << 32 | uint64_t(filter) << 24 | uint64_t(wrap) << 16 | uint64_t(anisotropy) << 8 |
           uint64_t(flags);
}

struct MetalTextureRecordPool::Page
{
    MetalTextureRecord records[kRecordsPerPage];
    // The trailer: the next page, the first free record (kNone: none) and how many are free.
    Page* next = nullptr;
    uint8_t nextFree[kRecordsPerPage];
    uint8_t firstFree = 0;
    uint8_t freeCount = kRecordsPerPage;

    static const uint8_t kNone = 255;

    Page()
    {
        for (int i = 0; i < kRecordsPerPage; ++i)
            nextFree[i] = uint8_t(i + 1 < kRecordsPerPage ? i + 1 : kNone);
    }
};

MetalTextureRecordPool::~MetalTextureRecordPool()
{
    while (m_First != nullptr)
    {
        Page* next = m_First->next;
        delete m_First;
        m_First = next;
    }
}

MetalTextureRecord* MetalTextureRecordPool::Take()
{
    Page* page = m_LastUsed != nullptr && m_LastUsed->freeCount > 0 ? m_LastUsed : nullptr;
    Page* last = nullptr;
    for (Page* at = m_First; page == nullptr && at != nullptr; at = at->next)
    {
        if (at->freeCount > 0)
            page = at;
        last = at;
    }
    if (page == nullptr)
    {
        page = new Page();
        (last != nullptr ? last->next : m_First) = page;
        ++m_PageCount;
    }
    const uint8_t index = page->firstFree;
    page->firstFree = page->nextFree[index];
    --page->freeCount;
    m_LastUsed = page;
    MetalTextureRecord* record = &page->records[index];
    *record = MetalTextureRecord();
    return record;
}

MetalTextureRecordPool::Page* MetalTextureRecordPool::PageOf(const MetalTextureRecord* record) const
{
    for (Page* page = m_First; page != nullptr; page = page->next)
        if (record >= page->records && record < page->records + kRecordsPerPage)
            return page;
    return nullptr;
}

void MetalTextureRecordPool::Give(MetalTextureRecord* record)
{
    Page* page = record != nullptr ? PageOf(record) : nullptr;
    if (page == nullptr)
        return;
    *record = MetalTextureRecord();
    const uint8_t index = uint8_t(record - page->records);
    page->nextFree[index] = page->firstFree;
    page->firstFree = index;
    ++page->freeCount;
}

size_t MetalTextureRecordPool::GetFreeCount() const
{
    size_t count = 0;
    for (Page* page = m_First; page != nullptr; page = page->next)
        count += page->freeCount;
    return count;
}
