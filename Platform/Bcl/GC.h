#pragma once
// System.GC: the script's way to ask for a collection of unreachable cycles now (the frame also
// collects at level loads and unused-asset unloads).
#include "Platform/Managed/ClassBuilder.h"

namespace System
{
class GC : public Object
{
    ORVEL_CLASS(GC)
public:
    // Collects on the main thread; elsewhere it logs an error and does nothing.
    static void Collect();
    ORVEL_EXPOSE(Collect);
    static void WaitForPendingFinalizers();
    ORVEL_EXPOSE(WaitForPendingFinalizers);
};
} // namespace System
