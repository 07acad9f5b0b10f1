#pragma once
// HandlerCalls: handlers whose behaviour is still to come note here that they were reached, so the
// routes to them can be followed meanwhile. Nothing listens unless a sink is set (tests set one).
// Main thread only.
namespace HandlerCalls
{
using Sink = void (*)(const char* handler);

void SetSink(Sink sink);
void Record(const char* handler);
} // namespace HandlerCalls
