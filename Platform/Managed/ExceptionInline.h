#pragma once
// Inline part of Exception.h.

namespace managed
{
template <typename F>
bool CatchManaged(F&& body, Ref<System::Object>* exception)
{
    try
    {
        body();
        return true;
    }
    catch (...)
    {
        Ref<System::Exception> caught = ExceptionFromCurrent();
        if (exception)
            *exception = Ref<System::Object>(reinterpret_cast<System::Object*>(caught.Get()));
        return false;
    }
}
} // namespace managed
