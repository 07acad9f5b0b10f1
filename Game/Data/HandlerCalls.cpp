#include "Game/Data/HandlerCalls.h"

namespace
{
HandlerCalls::Sink g_HandlerCallsSink = nullptr;
} // namespace

void HandlerCalls::SetSink(Sink sink)
{
    g_HandlerCallsSink = sink;
}

void HandlerCalls::Record(const char* handler)
{
    if (g_HandlerCallsSink != nullptr)
        g_HandlerCallsSink(handler);
}
