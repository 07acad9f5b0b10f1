// The candidate buffer of the cycle search: a flat array of objects whose count dropped to a
// non-zero value. Each object is in it at most once (its candidate flag says so) and knows its
// place, so that leaving on death is a swap with the last entry.
#include <mutex>
#include <vector>

#include "Platform/Managed/ObjectLifetime.h"

namespace managed
{
namespace
{
struct CandidateBuffer
{
    std::mutex mutex;
    std::vector<System::Object*> objects;
};

CandidateBuffer& Candidates()
{
    static CandidateBuffer* const buffer = new CandidateBuffer();
    return *buffer;
}
} // namespace

void AddCycleCandidate(const System::Object* constObject)
{
    auto* object = const_cast<System::Object*>(constObject);
    if (object->LockWord().fetch_or(kLockFlagCandidate, std::memory_order_relaxed) & kLockFlagCandidate)
        return;
    CandidateBuffer& buffer = Candidates();
    std::lock_guard<std::mutex> lock(buffer.mutex);
    TrackedHeaderOf(object)->candidateIndex = static_cast<uint32_t>(buffer.objects.size());
    buffer.objects.push_back(object);
}

void ForgetCycleCandidate(System::Object* object)
{
    CandidateBuffer& buffer = Candidates();
    std::lock_guard<std::mutex> lock(buffer.mutex);
    TrackedHeader* header = TrackedHeaderOf(object);
    uint32_t index = header->candidateIndex;
    if (index == kNotCandidate)
        return;  // taken by a collection in the meantime
    System::Object* last = buffer.objects.back();
    buffer.objects[index] = last;
    TrackedHeaderOf(last)->candidateIndex = index;
    buffer.objects.pop_back();
    header->candidateIndex = kNotCandidate;
}

void TakeCycleCandidates(std::vector<System::Object*>& out)
{
    CandidateBuffer& buffer = Candidates();
    std::lock_guard<std::mutex> lock(buffer.mutex);
    out.reserve(out.size() + buffer.objects.size());
    for (System::Object* object : buffer.objects)
    {
        TrackedHeaderOf(object)->candidateIndex = kNotCandidate;
        // Hold it for the search and clear its flag in one step, unless its count already
        // reached zero: then another thread is taking it apart; it sees the flag and waits for
        // this lock before it frees the memory, and is not touched after.
        std::atomic_ref<uintptr_t> word = object->LockWord();
        uintptr_t current = word.load(std::memory_order_relaxed);
        while ((current >> kLockCountShift) != 0)
        {
            uintptr_t held = (current + kLockCountOne) & ~uintptr_t(kLockFlagCandidate);
            if (word.compare_exchange_weak(current, held, std::memory_order_acquire))
            {
                out.push_back(object);
                break;
            }
        }
    }
    buffer.objects.clear();
}

size_t CycleCandidateCount()
{
    CandidateBuffer& buffer = Candidates();
    std::lock_guard<std::mutex> lock(buffer.mutex);
    return buffer.objects.size();
}
} // namespace managed
