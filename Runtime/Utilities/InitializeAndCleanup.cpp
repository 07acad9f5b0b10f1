#include "Runtime/Utilities/InitializeAndCleanup.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"

InitializeAndCleanupTable::~InitializeAndCleanupTable()
{
    if (m_Heap != nullptr)
        ORVEL_FREE(kMemPermanent, m_Heap);
}

void InitializeAndCleanupTable::Register(RegisterRuntimeInitializeAndCleanupCallback initialize,
                                         RegisterRuntimeInitializeAndCleanupCallback cleanup, int32_t order)
{
    if (m_Count == m_Capacity)
    {
        // Out of room: move the records into a heap block twice the size instead of writing past the table.
        int32_t capacity = m_Capacity * 2;
        auto* grown = static_cast<InitializeAndCleanupRecord*>(
            ORVEL_MALLOC(kMemPermanent, sizeof(InitializeAndCleanupRecord) * static_cast<size_t>(capacity)));
        memcpy(grown, Records(), sizeof(InitializeAndCleanupRecord) * static_cast<size_t>(m_Count));
        if (m_Heap != nullptr)
            ORVEL_FREE(kMemPermanent, m_Heap);
        m_Heap = grown;
        m_Capacity = capacity;
    }
    Records()[m_Count++] = InitializeAndCleanupRecord{order, initialize, cleanup};
}

void InitializeAndCleanupTable::RunInitialize()
{
    InitializeAndCleanupRecord* records = Records();
    std::stable_sort(records, records + m_Count,
                     [](const InitializeAndCleanupRecord& a, const InitializeAndCleanupRecord& b) {
                         return a.order < b.order;
                     });
    for (int32_t i = 0; i < m_Count; i++)
        if (records[i].initialize != nullptr)
            records[i].initialize();
}

void InitializeAndCleanupTable::RunCleanup()
{
    InitializeAndCleanupRecord* records = Records();
    for (int32_t i = m_Count - 1; i >= 0; i--)
        if (records[i].cleanup != nullptr)
            records[i].cleanup();
}

namespace
{
// Constant-initialised, so units may register before any dynamic initialiser has run, and never
// destroyed: the cleanup functions run at process exit and the table must outlive them.
union RuntimeTableStorage
{
    constexpr RuntimeTableStorage() : table() {}
    ~RuntimeTableStorage() {}
    InitializeAndCleanupTable table;
};
constinit RuntimeTableStorage s_RuntimeTableStorage;
constinit InitializeAndCleanupTable& s_RuntimeTable = s_RuntimeTableStorage.table;
} // namespace

void RegisterInitializeAndCleanup(RegisterRuntimeInitializeAndCleanupCallback initialize,
                                  RegisterRuntimeInitializeAndCleanupCallback cleanup, int32_t order)
{
    s_RuntimeTable.Register(initialize, cleanup, order);
}

void RunInitializeCallbacks() { s_RuntimeTable.RunInitialize(); }
void RunCleanupCallbacks() { s_RuntimeTable.RunCleanup(); }
