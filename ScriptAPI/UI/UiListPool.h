#pragma once
// The shared pool of temporary lists of one element type: a list comes out empty and goes back cleared. Every
// caller gives its list back before leaving the operation that took it (UiListPoolLease does so in a scope).
#include <atomic>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/MakeOnce.h"
#include "ScriptAPI/UI/UiObjectPool.h"

namespace OrvelEngine::UI
{
template <typename T>
class UiListPool
{
public:
    using List = System::Collections::Generic::List<T>;
    using Pool = UiObjectPool<List>;

    static managed::Ref<List> Get() { return Instance()->Get(); }
    static void Release(List* list) { Instance()->Release(list); }

    // The one pool of this element type, made with its clearing action on first use.
    static Pool* Instance()
    {
        return managed::MakeOnce(s_Pool, [] {
            managed::Ref<typename Pool::Action> clear = Pool::Action::template Create<&ClearList>();
            return managed::New<Pool>(nullptr, clear.Get());
        });
    }

private:
    static void ClearList(List* list) { list->Clear(); }
    static inline std::atomic<Pool*> s_Pool{nullptr};
};

// A list taken from a pool for one scope and given back when the scope ends, also when an exception leaves it.
template <typename PoolType, typename ListType>
class UiPooledListLease
{
public:
    explicit UiPooledListLease(PoolType* pool) : m_Pool(pool), m_List(pool->Get()) {}
    ~UiPooledListLease() { m_Pool->Release(m_List.Get()); }
    UiPooledListLease(const UiPooledListLease&) = delete;
    UiPooledListLease& operator=(const UiPooledListLease&) = delete;
    ListType* operator->() const { return m_List.Get(); }
    ListType* Get() const { return m_List.Get(); }

private:
    PoolType* m_Pool;
    managed::Ref<ListType> m_List;
};

template <typename T>
using UiListPoolLease = UiPooledListLease<typename UiListPool<T>::Pool, typename UiListPool<T>::List>;

template <typename T>
UiListPoolLease<T> LeaseList()
{
    return UiListPoolLease<T>(UiListPool<T>::Instance());
}
} // namespace OrvelEngine::UI
