#include "Runtime/Memory/ExternalAllocationRegistry.h"

#include <cstdio>
#include <map>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Utilities/Log.h"

struct ExternalAllocationRegistry::Map
    : std::map<const void*, Entry, std::less<const void*>,
               StlAllocator<std::pair<const void* const, Entry>, kMemMemoryProfiler>>
{
};

ExternalAllocationRegistry::~ExternalAllocationRegistry()
{
    if (m_Map != nullptr)
        ORVEL_DELETE(m_Map, kMemMemoryProfiler);
}

void ExternalAllocationRegistry::Register(const void* key, size_t size, const void* owner, const char* file,
                                          int line)
{
    if (file == nullptr)
        file = "";
    char message[512];
    {
        Mutex::AutoLock lock(m_Mutex);
        if (m_Map == nullptr)
            m_Map = ORVEL_NEW(Map, kMemMemoryProfiler)();
        const Entry entry = {size, owner != nullptr ? owner : key, file, line};
        const auto inserted = m_Map->emplace(key, entry);
        if (inserted.second)
            return;
        const Entry& stored = inserted.first->second;
        snprintf(message, sizeof(message),
                 "allocation 0x%p already registered @ %s:l%d size %d; now calling from %s:l%d size %d?", key,
                 stored.file, stored.line, static_cast<int>(stored.size), file, line, static_cast<int>(size));
    }
    LogMessage(message, 0, "", __LINE__, LogModeError);
}

void ExternalAllocationRegistry::Unregister(const void* key)
{
    if (key == nullptr)
        return;
    Mutex::AutoLock lock(m_Mutex);
    if (m_Map != nullptr)
        m_Map->erase(key);
}

bool ExternalAllocationRegistry::Find(const void* key, Entry* entry)
{
    Mutex::AutoLock lock(m_Mutex);
    if (m_Map == nullptr)
        return false;
    const auto found = m_Map->find(key);
    if (found == m_Map->end())
        return false;
    *entry = found->second;
    return true;
}

size_t ExternalAllocationRegistry::GetCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Map != nullptr ? m_Map->size() : 0;
}

size_t ExternalAllocationRegistry::GetTotalBytes()
{
    Mutex::AutoLock lock(m_Mutex);
    size_t total = 0;
    if (m_Map != nullptr)
        for (const auto& item : *m_Map)
            total += item.second.size;
    return total;
}
