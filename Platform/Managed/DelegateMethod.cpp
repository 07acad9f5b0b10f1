// The callee of a delegate as a method record and its reflection object.
#include "Platform/Managed/DelegateMethod.h"

#include <array>
#include <map>
#include <mutex>

#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/MethodBinder.h"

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

// A record standing for a C++ callee that was never registered: identity only, never invoked.
const MethodRecord* DelegateCalleeRecord(System::Delegate* single)
{
    using Key = std::array<uint64_t, 4>;
    static std::mutex* const lock = new std::mutex();
    static auto* const records = new std::map<Key, MethodRecord*>();
    Key key{single->m_Key[0], single->m_Key[1], single->m_Key[2], reinterpret_cast<uintptr_t>(single->m_Invoke)};
    std::lock_guard<std::mutex> hold(*lock);
    MethodRecord*& record = (*records)[key];
    if (record == nullptr)
    {
        record = new MethodRecord();
        record->name = "Invoke";
        record->klass = single->m_Class;
        bool isStatic = single->m_Key[2] == kDelegateCalleeStatic || single->m_Key[2] == kDelegateCalleeLambda;
        record->flags = isStatic ? uint32_t(kMethodStatic) : 0u;
    }
    return record;
}
} // namespace

System::Reflection::MethodInfo* DelegateMethodOf(System::Delegate* callback)
{
    System::Delegate* single = DelegateLastCallee(callback);
    if (single->m_Key[2] == kDelegateCalleeRecord)
        return MethodInfoOf(reinterpret_cast<const MethodRecord*>(static_cast<uintptr_t>(single->m_Key[0])));
    return MethodInfoOf(DelegateCalleeRecord(single));
}

bool DelegateMethodIsStatic(System::Delegate* callback)
{
    System::Delegate* single = DelegateLastCallee(callback);
    if (single->m_Key[2] == kDelegateCalleeRecord)
        return reinterpret_cast<const MethodRecord*>(static_cast<uintptr_t>(single->m_Key[0]))->IsStatic();
    return single->m_Key[2] == kDelegateCalleeStatic || single->m_Key[2] == kDelegateCalleeLambda;
}
} // namespace managed
