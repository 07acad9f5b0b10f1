// The callee of a delegate as a method record and its reflection object.
#include "Platform/Managed/DelegateMethod.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/MethodBinder.h"
#include "Platform/Managed/Reflection.h"

namespace managed
{
namespace
{
constexpr uint64_t kDelegateCalleeLambda = 0;
constexpr uint64_t kDelegateCalleeStatic = 2;
constexpr uint64_t kDelegateCalleeRecord = 3;

System::Delegate* DelegateLastCallee(System::Delegate* callback)
{
    NullCheck(callback);
    return callback->InvocationAt(callback->InvocationCount() - 1);
}

// A record standing for a C++ callee that was never registered: identity only, never invoked. A lambda's
// record is its closure's: it goes once no delegate holds the closure and no one its reflection object.
// Dead ones are swept whenever the table has doubled, so it stays in proportion to the live lambdas.
struct CalleeEntry
{
    MethodRecord* record;
    std::weak_ptr<void> closure;  // lambdas only
};
using CalleeKey = std::array<uint64_t, 4>;
constexpr size_t kFirstSweepSize = 64;

std::mutex& CalleeLock()
{
    static std::mutex* const lock = new std::mutex();
    return *lock;
}
std::map<CalleeKey, CalleeEntry>& CalleeRecords()
{
    static auto* const records = new std::map<CalleeKey, CalleeEntry>();
    return *records;
}
size_t s_NextSweepSize = kFirstSweepSize;

// Under the callee lock; the reflection objects dropped are released by the caller after it.
void SweepDeadLambdaRecords(std::vector<Ref<System::Reflection::MethodInfo>>& released)
{
    auto& records = CalleeRecords();
    for (auto it = records.begin(); it != records.end();)
    {
        Ref<System::Reflection::MethodInfo> info;
        if (it->first[2] != kDelegateCalleeLambda || !it->second.closure.expired() ||
            !ForgetMethodInfoIfUnused(it->second.record, info))
        {
            ++it;
            continue;
        }
        released.push_back(std::move(info));
        delete it->second.record;
        it = records.erase(it);
    }
    s_NextSweepSize = std::max(kFirstSweepSize, 2 * records.size());
}

const MethodRecord* DelegateCalleeRecord(System::Delegate* single)
{
    CalleeKey key{single->m_Key[0], single->m_Key[1], single->m_Key[2], reinterpret_cast<uintptr_t>(single->m_Invoke)};
    std::vector<Ref<System::Reflection::MethodInfo>> released;  // declared first: released after the lock
    std::lock_guard<std::mutex> hold(CalleeLock());
    if (CalleeRecords().size() >= s_NextSweepSize)
        SweepDeadLambdaRecords(released);
    CalleeEntry& entry = CalleeRecords()[key];
    if (entry.record == nullptr)
    {
        entry.record = new MethodRecord();
        entry.record->name = "Invoke";
        bool isStatic = single->m_Key[2] == kDelegateCalleeStatic || single->m_Key[2] == kDelegateCalleeLambda;
        entry.record->flags = isStatic ? uint32_t(kMethodStatic) : 0u;
    }
    entry.record->klass = single->m_Class;
    if (single->m_Key[2] == kDelegateCalleeLambda)
        entry.closure = single->m_Callable;  // a new closure at a dead one's address takes its record over
    return entry.record;
}

} // namespace

System::Reflection::MethodInfo* DelegateMethodOf(System::Delegate* callback)
{
    System::Delegate* single = DelegateLastCallee(callback);
    if (single->m_Key[2] == kDelegateCalleeRecord)
        return MethodInfoOf(reinterpret_cast<const MethodRecord*>(static_cast<uintptr_t>(single->m_Key[0])));
    return MethodInfoOf(DelegateCalleeRecord(single));
}

size_t GetDelegateCalleeRecordCount()
{
    std::lock_guard<std::mutex> hold(CalleeLock());
    return CalleeRecords().size();
}

bool DelegateMethodIsStatic(System::Delegate* callback)
{
    System::Delegate* single = DelegateLastCallee(callback);
    if (single->m_Key[2] == kDelegateCalleeRecord)
        return reinterpret_cast<const MethodRecord*>(static_cast<uintptr_t>(single->m_Key[0]))->IsStatic();
    return single->m_Key[2] == kDelegateCalleeStatic || single->m_Key[2] == kDelegateCalleeLambda;
}
} // namespace managed
