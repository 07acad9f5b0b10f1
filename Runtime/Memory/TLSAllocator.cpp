#include "Runtime/Memory/TLSAllocator.h"

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Memory/StackAllocator.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// One slot per thread for the whole process, constant-initialised so it needs no set-up before
// the first allocation.
template <class UnderlyingAllocator>
struct ThreadSlot
{
    static thread_local UnderlyingAllocator* s_Allocator;
};
template <class UnderlyingAllocator>
thread_local UnderlyingAllocator* ThreadSlot<UnderlyingAllocator>::s_Allocator = nullptr;

std::atomic<int> s_NumberOfInstances{0};
} // namespace

template <class UnderlyingAllocator>
TLSAllocator<UnderlyingAllocator>::TLSAllocator(const char* name) : BaseAllocator(name)
{
    if (s_NumberOfInstances.fetch_add(1) != 0)
        ErrorString("Only one instance of the TLS allocator is allowed because of TLS implementation");
    for (auto& entry : m_ThreadTempAllocators)
        entry.store(nullptr, std::memory_order_relaxed);
}

template <class UnderlyingAllocator>
TLSAllocator<UnderlyingAllocator>::~TLSAllocator()
{
    s_NumberOfInstances.fetch_sub(1);
}

template <class UnderlyingAllocator>
UnderlyingAllocator* TLSAllocator<UnderlyingAllocator>::GetThreadAllocator() const
{
    return ThreadSlot<UnderlyingAllocator>::s_Allocator;
}

template <class UnderlyingAllocator>
void* TLSAllocator<UnderlyingAllocator>::Allocate(size_t size, int align)
{
    UnderlyingAllocator* stack = GetThreadAllocator();
    return stack != nullptr ? stack->Allocate(size, align) : nullptr;
}

template <class UnderlyingAllocator>
void* TLSAllocator<UnderlyingAllocator>::Reallocate(void* ptr, size_t size, int align)
{
    UnderlyingAllocator* stack = GetThreadAllocator();
    if (stack == nullptr || !stack->Contains(ptr))
        return nullptr;
    return stack->Reallocate(ptr, size, align);
}

template <class UnderlyingAllocator>
void TLSAllocator<UnderlyingAllocator>::Deallocate(void* ptr)
{
    if (UnderlyingAllocator* stack = GetThreadAllocator())
        stack->Deallocate(ptr);
}

template <class UnderlyingAllocator>
bool TLSAllocator<UnderlyingAllocator>::TryDeallocate(void* ptr)
{
    UnderlyingAllocator* stack = GetThreadAllocator();
    if (stack == nullptr || !stack->Contains(ptr))
        return false;
    stack->Deallocate(ptr);
    return true;
}

template <class UnderlyingAllocator>
bool TLSAllocator<UnderlyingAllocator>::Contains(const void* ptr)
{
    UnderlyingAllocator* stack = GetThreadAllocator();
    return stack != nullptr && stack->Contains(ptr);
}

template <class UnderlyingAllocator>
bool TLSAllocator<UnderlyingAllocator>::IsActive()
{
    return GetThreadAllocator() != nullptr;
}

template <class UnderlyingAllocator>
size_t TLSAllocator<UnderlyingAllocator>::GetPtrSize(const void* ptr) const
{
    UnderlyingAllocator* stack = GetThreadAllocator();
    return stack != nullptr ? stack->GetPtrSize(ptr) : 0;
}

template <class UnderlyingAllocator>
template <typename Getter>
size_t TLSAllocator<UnderlyingAllocator>::SumOverThreads(Getter getter) const
{
    size_t total = 0;
    for (const auto& entry : m_ThreadTempAllocators)
    {
        if (UnderlyingAllocator* stack = entry.load(std::memory_order_acquire))
            total += getter(*stack);
    }
    return total;
}

template <class UnderlyingAllocator>
size_t TLSAllocator<UnderlyingAllocator>::GetUsedBytes() const
{
    return SumOverThreads([](const UnderlyingAllocator& stack) { return stack.GetUsedBytes(); });
}

template <class UnderlyingAllocator>
size_t TLSAllocator<UnderlyingAllocator>::GetUsedBytesWithOverhead() const
{
    return SumOverThreads([](const UnderlyingAllocator& stack) { return stack.GetUsedBytesWithOverhead(); });
}

template <class UnderlyingAllocator>
size_t TLSAllocator<UnderlyingAllocator>::GetReservedBytes() const
{
    return SumOverThreads([](const UnderlyingAllocator& stack) { return stack.GetReservedBytes(); });
}

template <class UnderlyingAllocator>
void TLSAllocator<UnderlyingAllocator>::ThreadInitialize(BaseAllocator* allocator)
{
    UnderlyingAllocator* stack = static_cast<UnderlyingAllocator*>(allocator);
    ThreadSlot<UnderlyingAllocator>::s_Allocator = stack;
    // A stack that finds no free entry still works; it only stays out of the statistics.
    for (auto& entry : m_ThreadTempAllocators)
    {
        UnderlyingAllocator* expected = nullptr;
        if (entry.compare_exchange_strong(expected, stack, std::memory_order_acq_rel))
            break;
    }
}

template <class UnderlyingAllocator>
void TLSAllocator<UnderlyingAllocator>::ThreadCleanup()
{
    UnderlyingAllocator* stack = GetThreadAllocator();
    if (stack == nullptr)
        return;
    ThreadSlot<UnderlyingAllocator>::s_Allocator = nullptr;
    for (auto& entry : m_ThreadTempAllocators)
    {
        UnderlyingAllocator* expected = stack;
        if (entry.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel))
            break;
    }
    ORVEL_DELETE(stack, kMemManager);
}

template class TLSAllocator<StackAllocator>;
