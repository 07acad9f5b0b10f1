#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"

#include <algorithm>

#include "Runtime/Utilities/Log.h"

DataBufferPoolGLES30::~DataBufferPoolGLES30() { Clear(); }

DataBufferGLES30* DataBufferPoolGLES30::Acquire(int size, int usage)
{
    if (size < 0)
    {
        ErrorString("DataBufferGLES30: negative buffer size refused");
        return nullptr;
    }
    if (uint32_t(usage) < kDataBufferUsageCount)
    {
        std::multimap<int64_t, DataBufferGLES30*>& free = m_Free[usage];
        auto it = free.lower_bound(int64_t(size));
        if (it != free.end() && it->first < 2 * int64_t(size))
        {
            DataBufferGLES30* buffer = it->second;
            free.erase(it);
            return buffer;
        }
        // No store of a fitting size: a free buffer of the usage still serves under its own name, its store
        // specified again at the new size (the largest one below the size, else the smallest above it).
        // Geometry that grows or shrinks a little each time would otherwise make a buffer at every change.
        if (!free.empty())
        {
            if (it != free.begin())
                --it;
            DataBufferGLES30* buffer = it->second;
            free.erase(it);
            buffer->DropStorage(size);
            ++m_Respecified;
            return buffer;
        }
    }
    ++m_Made;
    return new DataBufferGLES30(*this, size, usage);
}

void DataBufferPoolGLES30::Free(DataBufferGLES30* buffer, bool deleteName)
{
    if (deleteName)
        buffer->Destroy();
    else
        buffer->Invalidate();
    delete buffer;
    ++m_Freed;
}

void DataBufferPoolGLES30::InsertFree(DataBufferGLES30* buffer)
{
    m_Free[buffer->GetUsage()].emplace(int64_t(buffer->GetSize()), buffer);
}

void DataBufferPoolGLES30::ReleaseBuffer(DataBufferGLES30* buffer)
{
    if (buffer == nullptr)
        return;
    // A buffer of an unknown usage has no map to wait in; one whose name died with its context is no use.
    if (!buffer->HasValidUsage() || buffer->GetName() == 0)
        Free(buffer, true);
    else if (buffer->IsInUse())
        m_Pending.push_back(buffer);
    else
        InsertFree(buffer);
}

void DataBufferPoolGLES30::NextFrame()
{
    ++m_Frame;
    for (size_t i = 0; i < m_Pending.size();)
    {
        DataBufferGLES30* buffer = m_Pending[i];
        if (m_Frame - buffer->GetLastUse() >= 2u)
        {
            InsertFree(buffer);
            m_Pending[i] = m_Pending.back();
            m_Pending.pop_back();
        }
        else
            ++i;
    }
    if (m_Frame % 10 == 0)
        Trim();
}

void DataBufferPoolGLES30::Trim()
{
    // Idle buffers go, largest first, until what a usage keeps free fits kKeptFreeBytes: objects that come and go
    // every few seconds (fish, coins, nets) then find their small buffers again instead of making new ones.
    for (std::multimap<int64_t, DataBufferGLES30*>& free : m_Free)
    {
        int64_t kept = 0;
        for (const auto& entry : free)
            kept += entry.first;
        for (auto it = free.end(); it != free.begin() && kept > kKeptFreeBytes;)
        {
            --it;
            DataBufferGLES30* buffer = it->second;
            float idle = float(m_Frame - buffer->GetLastUse());
            float sizeWeight = std::min(float(buffer->GetSize()) * 0.00016666666f, 50.0f);
            if (idle + sizeWeight >= 59.0f)
            {
                kept -= it->first;
                it = free.erase(it);
                Free(buffer, true);
            }
        }
    }
}

void DataBufferPoolGLES30::Clear()
{
    for (DataBufferGLES30* buffer : m_Pending)
        Free(buffer, false);
    m_Pending.clear();
    for (std::multimap<int64_t, DataBufferGLES30*>& free : m_Free)
    {
        for (auto& entry : free)
            Free(entry.second, false);
        free.clear();
    }
}

size_t DataBufferPoolGLES30::GetFreeCount(int usage) const
{
    return uint32_t(usage) < kDataBufferUsageCount ? m_Free[usage].size() : 0;
}

DataBufferPoolGLES30& GetDataBufferPool()
{
    static DataBufferPoolGLES30* pool = new DataBufferPoolGLES30();
    return *pool;
}
