#pragma once
// System.Threading.ManualResetEvent: stays signalled from Set until Reset; every waiter passes
// while it is signalled. Waiting is a safe region for the collector.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Object.h"

namespace System::Threading
{
class ManualResetEvent : public System::Object
{
    ORVEL_CLASS(ManualResetEvent)
public:
    struct Impl;
    Impl* m_Impl;

    ~ManualResetEvent();
    void Ctor(bool initialState);
    ORVEL_EXPOSE_CONSTRUCTOR(bool);
    bool Set();
    ORVEL_EXPOSE(Set);
    bool Reset();
    ORVEL_EXPOSE(Reset);
    bool WaitOne();
    ORVEL_EXPOSE_AS(WaitOne, bool (ManualResetEvent::*)(int32_t));
    // False when the time ran out first; -1 waits forever. An interrupted thread
    // (Thread.Interrupt) raises ThreadInterruptedException instead.
    bool WaitOne(int32_t millisecondsTimeout);
};
} // namespace System::Threading
