#include "Runtime/Objects/GlobalCallbacks.h"

#include "Runtime/Utilities/Log.h"

namespace
{
// Zero-initialised before any static initialiser runs: every slot starts free.
GlobalCallbacks s_GlobalCallbacks;
} // namespace

bool CallbackArray::Register(Callback callback)
{
    if (callback == nullptr)
        return false;
    for (Callback& slot : m_Callbacks)
    {
        if (slot == nullptr)
        {
            slot = callback;
            return true;
        }
    }
    ErrorString("CallbackArray: all callback slots are taken; the callback is not registered");
    return false;
}

void CallbackArray::Unregister(Callback callback)
{
    for (Callback& slot : m_Callbacks)
        if (slot == callback)
            slot = nullptr;
}

void CallbackArray::Invoke()
{
    for (Callback slot : m_Callbacks)
        if (slot != nullptr)
            slot();
}

void CallbackArray::Clear()
{
    for (Callback& slot : m_Callbacks)
        slot = nullptr;
}

GlobalCallbacks& GetGlobalCallbacks() { return s_GlobalCallbacks; }
