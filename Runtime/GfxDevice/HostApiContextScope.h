#pragma once
// Host work that calls the API itself (surface builds, context checks) holds the API context for its lifetime:
// when the threaded device's worker thread owns the context and the calling thread is not the render thread, the
// scope takes the context over (the device's TakeApiContext) and hands it back at its end; otherwise it does
// nothing.
class HostApiContextScope
{
public:
    HostApiContextScope();
    ~HostApiContextScope();
    HostApiContextScope(const HostApiContextScope&) = delete;
    HostApiContextScope& operator=(const HostApiContextScope&) = delete;

private:
    bool m_Borrowed;
};
