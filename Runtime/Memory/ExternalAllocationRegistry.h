#pragma once
// Memory the engine holds but does not allocate itself (GPU textures and buffers), recorded by key
// so the memory figures can include it. Guarded by its own mutex; the map is made on first use and
// its nodes are taken with the MemoryProfiler label.
#include <cstddef>

#include "Runtime/Threads/Mutex.h"

class ExternalAllocationRegistry
{
public:
    struct Entry
    {
        size_t size;
        const void* owner; // the key itself when no owner was given
        const char* file;
        int line;
    };

    ExternalAllocationRegistry() = default;
    ~ExternalAllocationRegistry();
    ExternalAllocationRegistry(const ExternalAllocationRegistry&) = delete;
    ExternalAllocationRegistry& operator=(const ExternalAllocationRegistry&) = delete;

    // A key already present logs an error and keeps its first entry.
    void Register(const void* key, size_t size, const void* owner, const char* file, int line);
    // A zero key does nothing; an unknown key is ignored.
    void Unregister(const void* key);

    bool Find(const void* key, Entry* entry);
    size_t GetCount();
    size_t GetTotalBytes();

private:
    struct Map;
    Map* m_Map = nullptr;
    Mutex m_Mutex;
};
