#pragma once
// The base of shared, reference-counted objects (property sheets, programs, display lists) that may be handed
// between threads: the count starts at 1 and changes atomically; the last Release deletes the object.
#include <atomic>
#include <cstdint>

class ThreadSharedObject
{
public:
    ThreadSharedObject() = default;
    virtual ~ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) = delete;
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;

    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_seq_cst); }
    // Drops one reference; the last one deletes the object (which must have been made with new).
    void Release()
    {
        if (DropReference())
            delete this;
    }
    int32_t GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }
    // True while another holder has a reference; false also orders this thread after every other holder's
    // last use, so the one holder left may change the object.
    bool IsShared() const { return m_RefCount.load(std::memory_order_acquire) > 1; }

protected:
    // True when this call dropped the last reference.
    bool DropReference() { return m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1; }

private:
    std::atomic<int32_t> m_RefCount{1};
};
