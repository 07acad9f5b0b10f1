#pragma once
// Start-up and shutdown callbacks that engine source units register from their static
// initialisers, before the process's main entry. The engine runs the initialise functions once
// at start (sorted by order key) and the cleanup functions once at shutdown, in reverse.
#include <cstdint>

typedef void (*RegisterRuntimeInitializeAndCleanupCallback)();

struct InitializeAndCleanupRecord
{
    int32_t order;
    RegisterRuntimeInitializeAndCleanupCallback initialize;
    RegisterRuntimeInitializeAndCleanupCallback cleanup;
};

// The table behind the global functions. It starts with room for 40 records and no allocation,
// so registration works during static initialisation; past that room it grows into the heap.
class InitializeAndCleanupTable
{
public:
    enum
    {
        kInlineCapacity = 40
    };

    constexpr InitializeAndCleanupTable() : m_Inline{}, m_Heap(nullptr), m_Count(0), m_Capacity(kInlineCapacity) {}
    ~InitializeAndCleanupTable();
    InitializeAndCleanupTable(const InitializeAndCleanupTable&) = delete;
    InitializeAndCleanupTable& operator=(const InitializeAndCleanupTable&) = delete;

    void Register(RegisterRuntimeInitializeAndCleanupCallback initialize,
                  RegisterRuntimeInitializeAndCleanupCallback cleanup, int32_t order);
    void RunInitialize();
    void RunCleanup();

    int32_t GetCount() const { return m_Count; }
    const InitializeAndCleanupRecord& GetRecord(int32_t index) const { return Records()[index]; }

private:
    InitializeAndCleanupRecord* Records() { return m_Heap != nullptr ? m_Heap : m_Inline; }
    const InitializeAndCleanupRecord* Records() const { return m_Heap != nullptr ? m_Heap : m_Inline; }

    InitializeAndCleanupRecord m_Inline[kInlineCapacity];
    InitializeAndCleanupRecord* m_Heap;
    int32_t m_Count;
    int32_t m_Capacity;
};

void RegisterInitializeAndCleanup(RegisterRuntimeInitializeAndCleanupCallback initialize,
                                  RegisterRuntimeInitializeAndCleanupCallback cleanup, int32_t order = 0);
void RunInitializeCallbacks();
void RunCleanupCallbacks();

// Registers a pair from a static initialiser: ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(Init, Cleanup, 0);
#define ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(initialize, cleanup, order)                  \
    static const bool s_RegisteredInitializeAndCleanup_##initialize = [] {               \
        RegisterInitializeAndCleanup((initialize), (cleanup), (order));                  \
        return true;                                                                     \
    }()
