#pragma once
// The process-wide memory manager: maps every memory label to one allocator and routes allocation,
// reallocation and release to it. It is built on the first allocation of the process, in a static
// area and without any heap; until the main thread's memory set-up every request goes to the
// fallback heap, and again after the main thread's clean-up. Routing takes no lock: the label table
// changes only during that set-up and clean-up. Each allocator locks itself.
#include <cstddef>
#include <cstdint>

#include "Runtime/Memory/ExternalAllocationRegistry.h"
#include "Runtime/Memory/MemoryLabels.h"
#include "Runtime/Utilities/TempString.h"

class BaseAllocator;
class DynamicHeapAllocator;
class StackAllocator;
template <class UnderlyingAllocator>
class TLSAllocator;

class MemoryManager
{
public:
    enum
    {
        kMaxAllocators = 16,
        kMainThreadStackSize = 0x80000,
        kThreadStackSize = 0x10000,
    };

    // The bytes the manager and its built-in allocators take, carved one after the other.
    static size_t GetStaticAreaSize();
    // Builds a manager at the start of an area of GetStaticAreaSize() bytes (16-aligned); its
    // allocators are carved after it. The process-wide one lives in a static area (GetMemoryManager);
    // tests build private ones the same way. Null when the area is too small.
    static MemoryManager* CreateInArea(void* area, size_t bytes);
    ~MemoryManager(); // destroys what the area holds; blocks still live are not released

    // align is rounded up to a multiple of 16. A refused request prints the out-of-memory report and
    // answers null, unless options has kAllocateOptionReturnNullOnFailure.
    void* Allocate(size_t size, size_t align, MemLabelId label, uint32_t options, const char* file, int line);
    // A null pointer is an Allocate. On failure null is returned and the old block stays valid.
    void* Reallocate(void* ptr, size_t size, size_t align, MemLabelId label, uint32_t options, const char* file,
                     int line);
    // The owning allocator releases the block, whatever label is named.
    void Deallocate(void* ptr, MemLabelId label);

    BaseAllocator* GetAllocator(MemLabelId label) const; // null for labels outside 0..86
    BaseAllocator* FindOwningAllocator(const void* ptr) const;
    void DeallocateAnywhere(void* ptr);

    // The calling thread's memory set-up and clean-up; stackSize 0 means the default (512 KB for the
    // main thread's first call, 64 KB otherwise). The call gives the thread its own temporary-memory
    // stack; the main thread's first call also creates the built-in allocators, and its clean-up
    // shuts the manager down.
    void ThreadInitialize(size_t stackSize);
    void ThreadCleanup();
    // Resizes the calling thread's temporary-memory stack (refused while blocks live in it).
    void SetTempAllocatorSize(size_t size);
    void FrameMaintenance(bool cleanup);
    // Puts per-thread caches of small blocks in front of the registered allocators that have them.
    // The main-thread set-up does so, except in address-sanitized builds, whose leak checker sees
    // blocks of the system heap only; their tests of the caches call it themselves.
    void EnableSmallBlockCaches();
    void EnterHeapWalk() {}
    void LeaveHeapWalk() {}

    void RegisterAllocation(const void* key, size_t size, const void* owner, const char* file, int line);
    void UnregisterAllocation(const void* key, const char* file = "", int line = 0);
    ExternalAllocationRegistry& GetExternalAllocations() { return m_ExternalAllocations; }

    void ReportOutOfMemory(size_t size, size_t align, MemLabelId label, int line, const char* file);
    void PrintMemoryOverview(TempString& text);

    bool IsInitialized() const { return m_Initialized; }
    bool IsActive() const { return m_Active; }
    int GetAllocatorCount() const { return m_AllocatorCount; }
    BaseAllocator* GetAllocatorAt(int index) const { return m_Allocators[index]; }
    DynamicHeapAllocator* GetFallbackHeap() const { return m_FallbackHeap; }
    TLSAllocator<StackAllocator>* GetTempAllocator() const { return m_TempAllocator; }

private:
    MemoryManager(unsigned char* areaAfterManager, unsigned char* areaEnd);
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    void CreateMainAllocators();
    void* CarveFromArea(size_t size);
    void RegisterAllocator(BaseAllocator* allocator);
    void PointAllLabelsAt(BaseAllocator* allocator);
    void* Refuse(size_t size, size_t align, MemLabelId label, uint32_t options, const char* file, int line);

    int m_AllocatorCount; // serving requests; 0 after shutdown
    int m_OwnerCount;     // still releasing their blocks: the registered ones, retired at shutdown too
    bool m_Initialized; // the built-in allocators exist
    bool m_Active;      // labels are routed; while clear every request goes to the fallback heap
    TLSAllocator<StackAllocator>* m_TempAllocator;
    DynamicHeapAllocator* m_FallbackHeap;
    BaseAllocator* m_Allocators[kMaxAllocators];
    BaseAllocator* m_LabelTable[kMemLabelCount];
    // The temporary allocator as built; shutdown forgets m_TempAllocator, the destructor still ends it.
    TLSAllocator<StackAllocator>* m_BuiltTempAllocator;
    unsigned char* m_AreaNext; // bump pointer into the static area
    unsigned char* m_AreaEnd;
    ExternalAllocationRegistry m_ExternalAllocations;
};

MemoryManager& GetMemoryManager();

// The calling thread's temporary-memory stack gets size bytes (a thread that needs more or less
// scratch memory than the default calls it right after its memory set-up).
void SetTempAllocatorSize(size_t size);
