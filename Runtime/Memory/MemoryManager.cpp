#include "Runtime/Memory/MemoryManager.h"

#include "Runtime/Memory/AddressSanitizer.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Runtime/Memory/AllocationCounter.h"
#include "Runtime/Memory/DynamicHeapAllocator.h"
#include "Runtime/Memory/IphoneNewLabelAllocator.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Memory/OrvelDefaultAllocator.h"
#include "Runtime/Memory/SpanMap.h"
#include "Runtime/Memory/StackAllocator.h"
#include "Runtime/Memory/TLSAllocator.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// The fallback heap: the manager's own early heap, serving everything before the main thread's
// set-up and after its shutdown, and the label StaticString. Pools of 1 MB, all on one pool list,
// locked, because static initialisers on any thread may allocate.
typedef DynamicHeapAllocator FallbackHeapType;
const size_t kFallbackPoolSize = 0x100000;
DynamicHeapAllocator* ConstructFallbackHeap(void* where)
{
    return new (where) FallbackHeapType(kFallbackPoolSize, 0, true, "ALLOC_FALLBACK");
}

// The per-thread temporary allocator: every TempAlloc request goes to the calling thread's stack.
typedef TLSAllocator<StackAllocator> TempAllocatorType;
TempAllocatorType* ConstructTempAllocator(void* where) { return new (where) TempAllocatorType("ALLOC_TEMP_THREAD"); }

// A full stack overflows to the allocator of the TempOverflow label of the process-wide manager.
BaseAllocator* LookupLabelAllocator(MemLabelId label) { return GetMemoryManager().GetAllocator(label); }

// The calling thread's stack of blockSize bytes. It is allocated with the Manager label through the
// process-wide entry points, because the temporary allocator frees it that way at thread clean-up.
static_assert(alignof(StackAllocator) <= kDefaultMemoryAlignment, "a stack fits the default alignment");
StackAllocator* CreateThreadStack(size_t blockSize)
{
    void* memory = MallocWithLabel(sizeof(StackAllocator), kDefaultMemoryAlignment, kMemManager,
                                   kAllocateOptionNone, "", __LINE__);
    return memory != nullptr ? new (memory) StackAllocator(blockSize, "ALLOC_TEMP_THREAD") : nullptr;
}

// The static area: the manager, then, carved one after the other, the fallback heap, the temporary
// allocator, "ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX" and "ALLOC_PROFILER".
constexpr size_t kCarveAlignment = 16;
constexpr size_t CarveSize(size_t bytes) { return (bytes + kCarveAlignment - 1) / kCarveAlignment * kCarveAlignment; }
constexpr size_t kDefaultAllocatorCount = 4;
constexpr size_t kManagerSize = CarveSize(sizeof(MemoryManager));
constexpr size_t kStaticAreaSize = kManagerSize + CarveSize(sizeof(FallbackHeapType)) +
                                   CarveSize(sizeof(TempAllocatorType)) +
                                   kDefaultAllocatorCount * CarveSize(sizeof(OrvelDefaultAllocator)) +
                                   CarveSize(sizeof(IphoneNewLabelAllocator));
static_assert(alignof(MemoryManager) <= kCarveAlignment && alignof(FallbackHeapType) <= kCarveAlignment &&
                  alignof(TempAllocatorType) <= kCarveAlignment &&
                  alignof(OrvelDefaultAllocator) <= kCarveAlignment &&
                  alignof(IphoneNewLabelAllocator) <= kCarveAlignment,
              "everything carved from the static area fits its alignment");

alignas(kCarveAlignment) unsigned char s_StaticArea[kStaticAreaSize];

// Out-of-memory report sizes.
const size_t kReportReserve = 30720;
const size_t kReportPieceLimit = 10240;
const uint32_t kReportLogMode = 0x8011;

// align rounded up to a multiple of 16 (0 to 16 give 16); false when it is beyond what any
// allocator can honour.
bool RoundAlignment(size_t align, size_t* rounded)
{
    if (align > (size_t(1) << 30))
        return false;
    *rounded = align <= 16 ? 16 : (align + 15) & ~size_t(15);
    return true;
}

void AppendFormat(TempString& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AppendFormat(TempString& text, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int needed = vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed > 0)
    {
        const size_t take = std::min(static_cast<size_t>(needed), kReportPieceLimit - 1);
        const size_t start = text.size();
        text.resize(start + take + 1);
        vsnprintf(&text[start], take + 1, format, args);
        text.resize(start + take);
    }
    va_end(args);
}

void LogNotLive(const void* ptr)
{
    char message[128];
    snprintf(message, sizeof(message), "Deallocate: the block 0x%p is not live; it is left alone", ptr);
    LogMessage(message, 0, "", __LINE__, LogModeError);
}

void LogNoOwner(const void* ptr)
{
    char message[160];
    snprintf(message, sizeof(message),
             "Reallocate: the pointer 0x%p belongs to no allocator; the block is left unchanged", ptr);
    LogMessage(message, 0, "", __LINE__, LogModeError);
}
} // namespace

size_t MemoryManager::GetStaticAreaSize() { return kStaticAreaSize; }

MemoryManager* MemoryManager::CreateInArea(void* area, size_t bytes)
{
    if (area == nullptr || bytes < kStaticAreaSize || reinterpret_cast<uintptr_t>(area) % kCarveAlignment != 0)
        return nullptr;
    unsigned char* start = static_cast<unsigned char*>(area);
    return new (area) MemoryManager(start + kManagerSize, start + bytes);
}

MemoryManager::MemoryManager(unsigned char* areaAfterManager, unsigned char* areaEnd)
    : m_AllocatorCount(0), m_OwnerCount(0), m_Initialized(false), m_Active(false), m_TempAllocator(nullptr),
      m_FallbackHeap(nullptr), m_Allocators(), m_LabelTable(), m_BuiltTempAllocator(nullptr),
      m_AreaNext(areaAfterManager), m_AreaEnd(areaEnd)
{
    m_FallbackHeap = ConstructFallbackHeap(CarveFromArea(sizeof(FallbackHeapType)));
    PointAllLabelsAt(m_FallbackHeap);
}

MemoryManager::~MemoryManager()
{
    m_Active = false;
    for (int i = m_OwnerCount - 1; i >= 0; --i)
        m_Allocators[i]->~BaseAllocator();
    m_AllocatorCount = 0;
    m_OwnerCount = 0;
    m_TempAllocator = nullptr;
    if (m_BuiltTempAllocator != nullptr)
        m_BuiltTempAllocator->~TempAllocatorType();
    m_FallbackHeap->~FallbackHeapType();
}

void* MemoryManager::CarveFromArea(size_t size)
{
    // The area is sized for exactly the built-in allocators, each carved once.
    if (static_cast<size_t>(m_AreaEnd - m_AreaNext) < CarveSize(size))
    {
        fputs("The memory manager's static area is too small for its allocators\n", stderr);
        abort();
    }
    void* carved = m_AreaNext;
    m_AreaNext += CarveSize(size);
    return carved;
}

void MemoryManager::RegisterAllocator(BaseAllocator* allocator)
{
    m_Allocators[m_AllocatorCount++] = allocator;
    m_OwnerCount = m_AllocatorCount;
}

void MemoryManager::PointAllLabelsAt(BaseAllocator* allocator)
{
    for (BaseAllocator*& entry : m_LabelTable)
        entry = allocator;
}

void MemoryManager::CreateMainAllocators()
{
    m_TempAllocator = ConstructTempAllocator(CarveFromArea(sizeof(TempAllocatorType)));
    m_BuiltTempAllocator = m_TempAllocator;
    SetStackOverflowLookup(LookupLabelAllocator);

    BaseAllocator* defaultAllocator =
        new (CarveFromArea(sizeof(OrvelDefaultAllocator))) OrvelDefaultAllocator("ALLOC_DEFAULT");
    RegisterAllocator(defaultAllocator);
    PointAllLabelsAt(defaultAllocator);
    m_LabelTable[kMemTempAlloc] = m_TempAllocator;
    m_LabelTable[kMemStaticString] = m_FallbackHeap;

    BaseAllocator* newDelete =
        new (CarveFromArea(sizeof(IphoneNewLabelAllocator))) IphoneNewLabelAllocator("IOS new_delete");
    RegisterAllocator(newDelete);
    m_LabelTable[kMemNewDelete] = newDelete;

    BaseAllocator* gameObjects =
        new (CarveFromArea(sizeof(OrvelDefaultAllocator))) OrvelDefaultAllocator("ALLOC_GAMEOBJECT");
    RegisterAllocator(gameObjects);
    m_LabelTable[kMemBaseObject] = gameObjects;

    BaseAllocator* gfx = new (CarveFromArea(sizeof(OrvelDefaultAllocator))) OrvelDefaultAllocator("ALLOC_GFX");
    RegisterAllocator(gfx);
    for (MemLabelId label : {kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry,
                             kMemBatchedGeometry, kMemTexture})
        m_LabelTable[label] = gfx;

    BaseAllocator* profiler =
        new (CarveFromArea(sizeof(OrvelDefaultAllocator))) OrvelDefaultAllocator("ALLOC_PROFILER");
    RegisterAllocator(profiler);
    for (MemLabelId label : {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString})
        m_LabelTable[label] = profiler;

#if !ORVEL_ADDRESS_SANITIZER
    EnableSmallBlockCaches();
#endif
    m_Initialized = true;
    m_Active = true;
}

void MemoryManager::EnableSmallBlockCaches()
{
    for (int i = 0; i < m_AllocatorCount; ++i)
        m_Allocators[i]->EnableSmallBlockCache();
}

BaseAllocator* MemoryManager::GetAllocator(MemLabelId label) const
{
    if (label < 0 || label >= kMemLabelCount)
        return nullptr; // custom labels have no allocator of their own
    return m_LabelTable[label];
}

void* MemoryManager::Refuse(size_t size, size_t align, MemLabelId label, uint32_t options, const char* file,
                            int line)
{
    if ((options & kAllocateOptionReturnNullOnFailure) == 0)
        ReportOutOfMemory(size, align, label, line, file);
    return nullptr;
}

// Per thread, so counting costs no shared cache line. By label too, with one slot for the custom ones.
static thread_local uint64_t t_AllocationRequests = 0;
static thread_local uint64_t t_LabelRequests[kMemLabelCount + 1] = {};

static void MemoryManagerCountRequest(MemLabelId label)
{
    t_AllocationRequests++;
    t_LabelRequests[label >= 0 && label < kMemLabelCount ? label : kMemLabelCount]++;
}

uint64_t GetThreadAllocationRequestCount() { return t_AllocationRequests; }

uint64_t GetThreadAllocationRequestCount(MemLabelId label)
{
    return t_LabelRequests[label >= 0 && label < kMemLabelCount ? label : kMemLabelCount];
}

void* MemoryManager::Allocate(size_t size, size_t align, MemLabelId label, uint32_t options, const char* file,
                              int line)
{
    MemoryManagerCountRequest(label);
    size_t rounded;
    if (!RoundAlignment(align, &rounded))
        return Refuse(size, align, label, options, file, line);
    const int allocatorAlign = static_cast<int>(rounded);
    if (!m_Active)
        return m_FallbackHeap->Allocate(size, allocatorAlign);

    if (label == kMemTempAlloc)
    {
        if (m_TempAllocator != nullptr)
        {
            if (void* block = m_TempAllocator->Allocate(size, allocatorAlign))
                return block;
        }
        label = kMemDefault; // no stack on this thread, or it could not serve
    }
    BaseAllocator* allocator = GetAllocator(label);
    if (allocator != nullptr)
    {
        if (void* block = allocator->Allocate(size, allocatorAlign))
            return block;
    }
    return Refuse(size, rounded, label, options, file, line);
}

void* MemoryManager::Reallocate(void* ptr, size_t size, size_t align, MemLabelId label, uint32_t options,
                                const char* file, int line)
{
    if (ptr == nullptr)
        return Allocate(size, align, label, options, file, line);
    MemoryManagerCountRequest(label);
    size_t rounded;
    if (!RoundAlignment(align, &rounded))
        return Refuse(size, align, label, options, file, line);
    const int allocatorAlign = static_cast<int>(rounded);
    if (!m_Active)
    {
        if (m_FallbackHeap->Contains(ptr))
            return m_FallbackHeap->Reallocate(ptr, size, allocatorAlign);
        // A block from before shutdown moves to the fallback heap; its retired owner releases it.
        BaseAllocator* owner = FindOwningAllocator(ptr);
        if (owner == nullptr)
        {
            LogNoOwner(ptr);
            return nullptr;
        }
        void* moved = m_FallbackHeap->Allocate(size, allocatorAlign);
        if (moved == nullptr)
            return Refuse(size, rounded, label, options, file, line);
        memcpy(moved, ptr, std::min(size, owner->GetPtrSize(ptr)));
        owner->Deallocate(ptr);
        return moved;
    }

    if (label == kMemTempAlloc)
    {
        // Acts only when the calling thread's stack owns the block; otherwise Default serves it.
        if (m_TempAllocator != nullptr)
        {
            if (void* block = m_TempAllocator->Reallocate(ptr, size, allocatorAlign))
                return block;
        }
        label = kMemDefault;
    }
    BaseAllocator* allocator = GetAllocator(label);
    if (allocator != nullptr && allocator->Contains(ptr))
    {
        if (void* block = allocator->Reallocate(ptr, size, allocatorAlign))
            return block;
        return Refuse(size, rounded, label, options, file, line);
    }

    // Another allocator owns the block: move it into a block of the label's allocator, copying what
    // the owner says the block holds.
    BaseAllocator* owner = FindOwningAllocator(ptr);
    if (owner == nullptr)
    {
        LogNoOwner(ptr);
        return nullptr;
    }
    void* moved = Allocate(size, rounded, label, options, file, line);
    if (moved == nullptr)
        return nullptr;
    memcpy(moved, ptr, std::min(size, owner->GetPtrSize(ptr)));
    owner->Deallocate(ptr);
    return moved;
}

void MemoryManager::Deallocate(void* ptr, MemLabelId label)
{
    if (ptr == nullptr)
        return;
    if (!m_Active)
    {
        DeallocateAnywhere(ptr);
        return;
    }
    if (label == kMemTempAlloc)
    {
        if (m_TempAllocator != nullptr && m_TempAllocator->TryDeallocate(ptr))
            return;
        label = kMemDefault;
    }
    BaseAllocator* allocator = GetAllocator(label);
    if (allocator == nullptr || !allocator->TryDeallocate(ptr))
        DeallocateAnywhere(ptr);
}

BaseAllocator* MemoryManager::FindOwningAllocator(const void* ptr) const
{
    // Retired allocators count too: blocks they handed out are released by them even after shutdown.
    for (int i = 0; i < m_OwnerCount; ++i)
    {
        BaseAllocator* allocator = m_Allocators[i];
        if (allocator->IsActive() && allocator->Contains(ptr))
            return allocator;
    }
    if (m_FallbackHeap->Contains(ptr))
        return m_FallbackHeap;
    if (m_TempAllocator != nullptr && m_TempAllocator->Contains(ptr))
        return m_TempAllocator;
    return nullptr;
}

void MemoryManager::DeallocateAnywhere(void* ptr)
{
    if (BaseAllocator* owner = FindOwningAllocator(ptr))
        owner->Deallocate(ptr);
    else if (SpanMap::Lookup(ptr) != 0)
        LogNotLive(ptr); // a small block released twice: the system heap never handed it out
    else if (m_Active)
        free(ptr); // memory the system heap handed out directly
}

void MemoryManager::ThreadInitialize(size_t stackSize)
{
    size_t defaultStackSize = kThreadStackSize;
    if (!m_Initialized && Thread::CurrentThreadIsMainThread())
    {
        CreateMainAllocators();
        defaultStackSize = kMainThreadStackSize;
    }
    // No temporary allocator before the main thread's set-up or after shutdown; a thread that has
    // a stack already keeps it (a second stack would strand the blocks of the first).
    if (m_TempAllocator == nullptr || m_TempAllocator->IsActive())
        return;
    if (StackAllocator* stack = CreateThreadStack(stackSize != 0 ? stackSize : defaultStackSize))
        m_TempAllocator->ThreadInitialize(stack);
}

void MemoryManager::SetTempAllocatorSize(size_t size)
{
    if (m_TempAllocator == nullptr)
        return;
    if (StackAllocator* stack = m_TempAllocator->GetThreadAllocator())
        stack->SetBlockSize(size);
}

void MemoryManager::ThreadCleanup()
{
    for (int i = 0; i < m_OwnerCount; ++i)
        m_Allocators[i]->ThreadCleanup();
    if (m_TempAllocator != nullptr)
        m_TempAllocator->ThreadCleanup();
    if (!Thread::CurrentThreadIsMainThread())
        return;

    // The main thread's clean-up shuts the manager down: from now on the fallback heap serves
    // every request. The allocators are retired rather than destroyed: static objects destroyed
    // after this still free blocks they allocated, and those blocks must go back to the system heap
    // (a dropped free would leave them unreferenced, which the leak checker reports). The
    // destructor of the manager ends them.
    m_TempAllocator = nullptr;
    m_Active = false;
    m_AllocatorCount = 0;
    PointAllLabelsAt(m_FallbackHeap);
}

void MemoryManager::FrameMaintenance(bool cleanup)
{
    if (m_TempAllocator != nullptr)
        m_TempAllocator->FrameMaintenance(cleanup);
    for (int i = 0; i < m_AllocatorCount; ++i)
        m_Allocators[i]->FrameMaintenance(cleanup);
}

void MemoryManager::RegisterAllocation(const void* key, size_t size, const void* owner, const char* file, int line)
{
    m_ExternalAllocations.Register(key, size, owner, file, line);
}

void MemoryManager::UnregisterAllocation(const void* key, const char* /*file*/, int /*line*/)
{
    m_ExternalAllocations.Unregister(key);
}

void MemoryManager::PrintMemoryOverview(TempString& text)
{
    AppendFormat(text, "Memory overview\n\n");
    for (int i = 0; i < m_AllocatorCount; ++i)
    {
        BaseAllocator* allocator = m_Allocators[i];
        AppendFormat(text, "\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->GetName(),
                     allocator->GetUsedBytes(), allocator->GetPeakUsedBytes(), allocator->GetReservedBytes());
    }
}

void MemoryManager::ReportOutOfMemory(size_t size, size_t align, MemLabelId label, int line, const char* file)
{
    // The report allocates its text; when that fails too, the inner report is skipped rather than
    // recursing, and the outer one prints what it can without memory.
    static thread_local bool s_Reporting = false;
    if (s_Reporting)
        return;
    s_Reporting = true;
    if (file == nullptr)
        file = "";
    const int shownAlign = static_cast<int>(std::min(align, static_cast<size_t>(INT_MAX)));
    try
    {
        TempString text;
        text.reserve(kReportReserve);
        AppendFormat(text, "Could not allocate memory: System out of memory!\n");
        AppendFormat(text, "Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size, shownAlign,
                     GetMemoryLabelName(label));
        AppendFormat(text, "Allocation happend at: Line:%d in %s\n", line, file);
        PrintMemoryOverview(text);
        LogToConsole("%s", text.c_str());
        LogMessage(text.c_str(), 0, "", __LINE__, kReportLogMode);
    }
    catch (const std::bad_alloc&)
    {
        LogToConsole("Could not allocate memory: System out of memory!\n"
                     "Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n"
                     "Allocation happend at: Line:%d in %s\n",
                     size, shownAlign, GetMemoryLabelName(label), line, file);
    }
    s_Reporting = false;
}

MemoryManager& GetMemoryManager()
{
    // Built by the first allocation of the process, from whatever thread or static initialiser
    // makes it; the construction itself allocates nothing.
    static MemoryManager* const s_Manager = MemoryManager::CreateInArea(s_StaticArea, sizeof(s_StaticArea));
    return *s_Manager;
}

void* MallocWithLabel(size_t size, size_t align, MemLabelId label, uint32_t options, const char* file, int line)
{
    return GetMemoryManager().Allocate(size, align, label, options, file, line);
}

void* OperatorNewWithLabel(size_t size, MemLabelId label, bool /*ignored*/, size_t align, const char* file, int line)
{
    return GetMemoryManager().Allocate(size, align, label, kAllocateOptionNone, file, line);
}

void* ReallocWithLabel(void* ptr, size_t size, size_t align, MemLabelId label, uint32_t options, const char* file,
                       int line)
{
    return GetMemoryManager().Reallocate(ptr, size, align, label, options, file, line);
}

void FreeWithLabel(void* ptr, MemLabelId label) { GetMemoryManager().Deallocate(ptr, label); }

void DeleteWithLabel(void* ptr, MemLabelId label) { GetMemoryManager().Deallocate(ptr, label); }

void FreeTempMemory(void* ptr) { GetMemoryManager().Deallocate(ptr, kMemTempAlloc); }

void InitializeThreadMemory() { GetMemoryManager().ThreadInitialize(0); }

void CleanupThreadMemory() { GetMemoryManager().ThreadCleanup(); }

void SetTempAllocatorSize(size_t size) { GetMemoryManager().SetTempAllocatorSize(size); }
