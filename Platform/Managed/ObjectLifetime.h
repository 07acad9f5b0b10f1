#pragma once
// Runtime-private view of object memory. Objects whose class can hold references carry a hidden
// block before their header: the cycle collector's per-object state, so that a collection needs
// no side tables and costs what it examines.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Managed/Object.h"

namespace managed
{
constexpr uint32_t kNotCandidate = UINT32_MAX;

struct TrackedHeader
{
    int64_t trial;            // collector: the count less the references from the examined objects
    uint32_t candidateIndex;  // place in the candidate buffer (guarded by its lock), or kNotCandidate
    uint32_t mark;            // collector: CycleMark bits; zero outside a collection
};
static_assert(sizeof(TrackedHeader) == 16, "the hidden block keeps the header 16-byte aligned");

inline TrackedHeader* TrackedHeaderOf(const System::Object* object)
{
    return reinterpret_cast<TrackedHeader*>(const_cast<System::Object*>(object)) - 1;
}
inline bool IsTracked(const System::Object* object)
{
    return (object->LockWord().load(std::memory_order_relaxed) & kLockFlagTracked) != 0;
}

// The candidate roots of the cycle search: objects whose count dropped to a non-zero value since
// the last collection. An object that dies leaves the buffer.
void ForgetCycleCandidate(System::Object* object);
// Empties the buffer into out, each object retained (objects already dying are skipped).
void TakeCycleCandidates(std::vector<System::Object*>& out);
size_t CycleCandidateCount();

// Frees an object whose count reached zero (finalizer, weak references, monitor, fields).
void DestroyDeadObject(System::Object* object);
// Drops the object's weak references (they answer null from now on).
void ClearWeakReferences(System::Object* object);
// Drops a count the collector took, without making the object a candidate again.
void ReleaseCollectorCount(System::Object* object);
void SetMainThreadId();
void ClearMainThreadId();
} // namespace managed
