#pragma once
// GC handles, the full collection and the reachability walk.
//
// Objects die when their last strong reference goes. A full collection finds cycles that no
// outside reference holds: for every object that can hold references it subtracts the counts
// that come from declared reference fields of such objects; whatever keeps a count above that
// (a local Ref, a handle, a static, an undeclared reference) is live, with everything it
// reaches. The rest is garbage: finalized, its reference fields cleared, and freed.
#include <cstddef>
#include <cstdint>

#include "Platform/Managed/Ref.h"

namespace System
{
class Object;
}

namespace managed
{
struct ClassRecord;

using GCHandle = uint32_t;
GCHandle GCHandleNew(System::Object* object, bool pinned = true);  // strong
GCHandle GCHandleNewWeak(System::Object* object);
Ref<System::Object> GCHandleGetTarget(GCHandle handle);  // null once collected or freed
void GCHandleFree(GCHandle handle);
size_t GCHandleCount();

// Runs a full collection (stopping the other attached threads); returns the number freed.
size_t CollectGarbage();
size_t TrackedObjectCount();  // objects that can hold references, for tests and diagnostics
uint64_t AllocationCount();    // every object and array allocated so far, for tests of allocation-free paths

// Visits every reference slot of an object that its class declares (fields, array elements).
void ForEachReferenceSlot(System::Object* object, void (*visit)(System::Object** slot, void* user), void* user);

// The reachability walk: objects reached from a root or from the static fields, through
// declared reference fields (and the extra references a class reports), are reported in
// batches when their class derives from the filter class.
using LivenessCallback = void (*)(System::Object** objects, size_t count, void* user);
struct LivenessState;
LivenessState* LivenessBegin(const ClassRecord* filter, size_t capacity, LivenessCallback callback, void* user,
                             void (*stopWorld)(), void (*startWorld)());
void LivenessFromRoot(System::Object* root, LivenessState* state);
void LivenessFromStatics(LivenessState* state);
void LivenessEnd(LivenessState* state);
} // namespace managed
