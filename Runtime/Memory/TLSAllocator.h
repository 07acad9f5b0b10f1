#pragma once
// Routes every request to the calling thread's own allocator (its temporary-memory stack),
// found through a thread-local slot. Only one instance may exist, because the slot is shared.
#include <atomic>

#include "Runtime/Memory/BaseAllocator.h"

template <class UnderlyingAllocator>
class TLSAllocator : public BaseAllocator
{
public:
    enum
    {
        kMaxThreadTempAllocators = 128 // threads whose stacks count towards the statistics
    };

    explicit TLSAllocator(const char* name);
    ~TLSAllocator() override;

    void* Allocate(size_t size, int align) override;
    // Null when the calling thread has no stack or its stack does not own the pointer.
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    bool Contains(const void* ptr) override;
    bool IsActive() override; // the calling thread has a stack
    size_t GetUsedBytes() const override;
    size_t GetUsedBytesWithOverhead() const override;
    size_t GetReservedBytes() const override;
    size_t GetPtrSize(const void* ptr) const override;
    // Makes allocator (an UnderlyingAllocator) the calling thread's stack.
    void ThreadInitialize(BaseAllocator* allocator) override;
    // Destroys the calling thread's stack, which the memory manager made with the label Manager.
    void ThreadCleanup() override;

    // Releases the pointer when the calling thread's stack owns it; false otherwise.
    bool TryDeallocate(void* ptr) override;
    UnderlyingAllocator* GetThreadAllocator() const;

private:
    template <typename Getter>
    size_t SumOverThreads(Getter getter) const;

    // Written at thread start and end from any thread, read for the statistics.
    std::atomic<UnderlyingAllocator*> m_ThreadTempAllocators[kMaxThreadTempAllocators];
};

class StackAllocator;
extern template class TLSAllocator<StackAllocator>;
