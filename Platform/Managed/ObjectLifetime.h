#pragma once
// Runtime-private view of object memory: objects whose class can hold references sit in a
// list the collector walks, through a hidden link block placed before their header.
#include <mutex>

#include "Platform/Managed/Object.h"

namespace managed
{
struct TrackedLink
{
    TrackedLink* previous;
    TrackedLink* next;
};

std::mutex& TrackedListMutex();
TrackedLink& TrackedListHead();  // circular list
inline System::Object* ObjectOfLink(TrackedLink* link) { return reinterpret_cast<System::Object*>(link + 1); }

// Frees an object whose count reached zero (finalizer, weak references, monitor, fields).
void DestroyDeadObject(System::Object* object);
void SetMainThreadId();
void ClearMainThreadId();
} // namespace managed
