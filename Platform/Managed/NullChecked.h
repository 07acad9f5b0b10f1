#pragma once
// What a getter hands out for an object that may be missing (a panel whose prefab lacks its class): a borrowed
// pointer that a call through raises the runtime's NullReferenceException while null, as the script's caller
// gets from its own null check, its message naming what was missing. Reading it as a pointer (a null test, a
// Ref made of it) raises nothing.
#include "Platform/Managed/Ref.h"

namespace managed
{
// NullReferenceException whose message names the missing object.
[[noreturn]] void RaiseNullReferenceTo(const char* what);

template <typename T>
class NullChecked
{
public:
    using OrvelNullCheckedTarget = T;

    NullChecked(T* target, const char* what) noexcept : m_Target(target), m_What(what) {}

    T* Get() const noexcept { return m_Target; }
    const char* GetWhat() const noexcept { return m_What; }
    operator T*() const noexcept { return m_Target; }
    T* operator->() const
    {
        if (m_Target == nullptr)
            RaiseNullReferenceTo(m_What);
        return m_Target;
    }
    T& operator*() const { return *operator->(); }
    // The invoker's result when a script reaches the getter by reflection.
    Ref<System::Object> AsObject() const { return Ref<System::Object>(reinterpret_cast<System::Object*>(m_Target)); }

private:
    T* m_Target;
    const char* m_What;  // a static text
};

template <typename T>
T* NullCheck(const NullChecked<T>& pointer)
{
    return pointer.operator->();
}
} // namespace managed
