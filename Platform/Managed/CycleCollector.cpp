// The cycle collection. Counting frees everything but cycles, and a cycle can only become
// garbage when a count in it drops to a value above zero: those objects are the candidate
// roots. The search examines what the candidates reach and nothing else (trial deletion, in the
// manner of synchronous cycle collection): it takes from each examined object's count the
// references that come from examined objects; an object left with a count is held from outside
// (a local, a handle, a static, an undeclared reference) and lives, with all it reaches. The rest
// is garbage: finalized, its reference fields cleared, and freed. The per-object state lives in
// the hidden block before the header, so the search needs flat arrays only.
#include <vector>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Collector.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/ObjectLifetime.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Threads.h"

namespace managed
{
namespace
{
enum CycleMark : uint32_t
{
    kMarkExamined = 0x1,  // in the examined set
    kMarkLive = 0x2,      // held from outside, or reached from such an object
    kMarkHeld = 0x4,      // the collector holds one count of it
};

constexpr int64_t kImmortalTrial = int64_t(1) << 40;

struct CycleSearch
{
    std::vector<System::Object*> examined;
    std::vector<System::Object*> work;
};

bool IsExamined(System::Object* object)
{
    return object != nullptr && IsTracked(object) && (TrackedHeaderOf(object)->mark & kMarkExamined) != 0;
}

void Examine(CycleSearch& search, System::Object* object)
{
    TrackedHeader* header = TrackedHeaderOf(object);
    uintptr_t word = object->LockWord().load(std::memory_order_relaxed);
    header->mark |= kMarkExamined;
    header->trial = static_cast<int64_t>(word >> kLockCountShift) - ((header->mark & kMarkHeld) ? 1 : 0);
    if (word & kLockFlagImmortal)
        header->trial = kImmortalTrial;
    search.examined.push_back(object);
    search.work.push_back(object);
}

// Examines everything the given objects reach through declared reference slots. Only objects
// whose class can hold references can be part of a cycle; the rest are not followed.
void ExamineReachable(CycleSearch& search)
{
    while (!search.work.empty())
    {
        System::Object* object = search.work.back();
        search.work.pop_back();
        ForEachReferenceSlot(
            object,
            [](System::Object** slot, void* user) {
                System::Object* child = *slot;
                if (child == nullptr || !IsTracked(child) || (TrackedHeaderOf(child)->mark & kMarkExamined))
                    return;
                Examine(*static_cast<CycleSearch*>(user), child);
            },
            &search);
    }
}

// Takes the internal references off the trial counts, then marks live whatever keeps a count
// and everything it reaches within the set. Returns the objects left unmarked.
void SplitGarbage(CycleSearch& search, std::vector<System::Object*>& garbage)
{
    for (System::Object* object : search.examined)
    {
        ForEachReferenceSlot(
            object,
            [](System::Object** slot, void*) {
                if (IsExamined(*slot))
                    --TrackedHeaderOf(*slot)->trial;
            },
            nullptr);
    }
    for (System::Object* object : search.examined)
    {
        TrackedHeader* header = TrackedHeaderOf(object);
        if (header->trial <= 0 || (header->mark & kMarkLive))
            continue;
        header->mark |= kMarkLive;
        search.work.push_back(object);
        while (!search.work.empty())
        {
            System::Object* live = search.work.back();
            search.work.pop_back();
            ForEachReferenceSlot(
                live,
                [](System::Object** slot, void* user) {
                    if (!IsExamined(*slot) || (TrackedHeaderOf(*slot)->mark & kMarkLive))
                        return;
                    TrackedHeaderOf(*slot)->mark |= kMarkLive;
                    static_cast<CycleSearch*>(user)->work.push_back(*slot);
                },
                &search);
        }
    }
    for (System::Object* object : search.examined)
    {
        if ((TrackedHeaderOf(object)->mark & kMarkLive) == 0)
            garbage.push_back(object);
    }
}

// Ends the search on a set of objects: marks cleared, the collector's counts on live ones dropped.
// Dropping a count may free objects of the set, so every mark is cleared first; an object the
// collector holds cannot die before its own count goes.
void FinishSearch(CycleSearch& search)
{
    std::vector<System::Object*> held;
    for (System::Object* object : search.examined)
    {
        TrackedHeader* header = TrackedHeaderOf(object);
        if (header->mark & kMarkHeld)
            held.push_back(object);
        header->mark = 0;
    }
    search.examined.clear();
    for (System::Object* object : held)
        ReleaseCollectorCount(object);
}

bool RunGarbageFinalizers(const std::vector<System::Object*>& garbage)
{
    bool ran = false;
    for (System::Object* object : garbage)
    {
        std::atomic_ref<uintptr_t> word = object->LockWord();
        // No weak reference hands the object out again from here on.
        if (word.load(std::memory_order_acquire) & kLockFlagHasWeak)
        {
            ClearWeakReferences(object);
            ran = true;
        }
        if (object->m_Class->ops.finalize == nullptr || (word.load(std::memory_order_relaxed) & kLockFlagFinalized))
            continue;
        word.fetch_or(kLockFlagFinalized, std::memory_order_relaxed);
        Ref<System::Object> exception;
        CatchManaged([&] { object->m_Class->ops.finalize(object); }, &exception);
        if (exception)
            LogRuntimeMessage(kLogError, "Exception in the finalizer of '%s'", object->m_Class->fullName.c_str());
        ran = true;
    }
    return ran;
}
} // namespace

size_t CollectGarbage()
{
    if (!IsMainThread())
    {
        LogRuntimeMessage(kLogError, "A full collection runs on the main thread only");
        return 0;
    }
    StopTheWorld();
    CycleSearch search;
    std::vector<System::Object*> roots;
    TakeCycleCandidates(roots);  // each held by one count of the collector
    for (System::Object* root : roots)
    {
        TrackedHeaderOf(root)->mark = kMarkHeld;
        Examine(search, root);
    }
    ExamineReachable(search);
    std::vector<System::Object*> garbage;
    SplitGarbage(search, garbage);
    // Every garbage object is held by one count of the collector while it is taken apart.
    for (System::Object* object : garbage)
    {
        TrackedHeader* header = TrackedHeaderOf(object);
        if ((header->mark & kMarkHeld) == 0)
            object->LockWord().fetch_add(kLockCountOne, std::memory_order_relaxed);
        header->mark = kMarkHeld;
    }
    // Live objects leave the search; garbage stays marked (held) until it is taken apart.
    std::vector<System::Object*> live;
    for (System::Object* object : search.examined)
    {
        if (TrackedHeaderOf(object)->mark & kMarkLive)
            live.push_back(object);
    }
    search.examined.swap(live);
    FinishSearch(search);

    if (RunGarbageFinalizers(garbage))
    {
        // A finalizer may have stored an object somewhere, and a weak reference may have been
        // taken before it was cleared: whatever is held again lives.
        for (System::Object* object : garbage)
        {
            TrackedHeaderOf(object)->mark = kMarkHeld;
            Examine(search, object);
        }
        search.work.clear();
        std::vector<System::Object*> still;
        SplitGarbage(search, still);
        std::vector<System::Object*> revived;
        for (System::Object* object : search.examined)
        {
            if (TrackedHeaderOf(object)->mark & kMarkLive)
                revived.push_back(object);
        }
        search.examined.swap(revived);
        FinishSearch(search);
        garbage.swap(still);
    }
    // Taking the garbage apart drops counts inside it: the candidate flag (with no place in the
    // buffer) keeps those objects out of the buffer.
    for (System::Object* object : garbage)
    {
        TrackedHeaderOf(object)->mark = 0;
        object->LockWord().fetch_or(kLockFlagCandidate, std::memory_order_relaxed);
    }
    for (System::Object* object : garbage)
    {
        ForEachReferenceSlot(
            object, [](System::Object** slot, void*) { reinterpret_cast<Ref<System::Object>*>(slot)->Reset(); },
            nullptr);
    }
    size_t freed = garbage.size();
    for (System::Object* object : garbage)
        ReleaseCollectorCount(object);
    StartTheWorld();
    return freed;
}
} // namespace managed
