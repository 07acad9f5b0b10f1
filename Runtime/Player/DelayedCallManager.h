#pragma once
// The engine's timer: callbacks run on behalf of an object at a later game time, optionally
// repeating, at chosen points of the frame (the mode mask). A call whose object no longer exists at
// its due time is dropped with its cleanup. Global manager slot 8; nothing is serialized.
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Objects/GameManager.h"

typedef void DelayedCall(Object* object, void* userData);
typedef void CleanupDelayedCall(void* userData);

// Run points of the mode mask; kWaitForNextFrame is no run point: the call may not run before the next frame.
enum DelayedCallMode : int32_t
{
    kRunAfterFixedStep = 1,
    kRunAfterUpdate = 2,
    kRunEarlyInFrame = 4,
    kWaitForNextFrame = 8,
    kRunAfterLevelLoad = 16,
    kRunAtEndOfFrame = 32,
};

class DelayedCallManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(DelayedCallManager, GlobalGameManager, 98)
public:
    struct Callback
    {
        float time;          // due, in game seconds
        int32_t frame;       // earliest frame count; -1 = any
        float repeatRate;
        bool repeat;
        void* userData;
        DelayedCall* call;
        CleanupDelayedCall* cleanup;
        int32_t objectInstanceID;
        int32_t mode;
        uint32_t timeStamp; // the update counter when scheduled
        uint64_t sequence;  // the order of scheduling, which orders records of equal due times
    };
    // Answers true for the records of a cancel that are to be removed.
    typedef bool ShouldCancelCall(void* userData, void* cancelData);

    DelayedCallManager(MemLabelId label, ObjectCreationMode mode);
    ~DelayedCallManager() override;

    // Due at the active game time + delay (a delay of exactly 0 counts as -1: due at once).
    void ScheduleCall(DelayedCall* call, int32_t objectInstanceID, void* userData, CleanupDelayedCall* cleanup,
                      int32_t mode, float delay, float repeatRate);
    void ScheduleCall(DelayedCall* call, Object* object, void* userData, CleanupDelayedCall* cleanup, int32_t mode,
                      float delay, float repeatRate);
    // Removes the object's records with that callback the predicate (when given) accepts, running
    // each one's cleanup.
    void CancelCalls(int32_t objectInstanceID, DelayedCall* call, ShouldCancelCall* predicate = nullptr,
                     void* cancelData = nullptr);
    void CancelCallsOfEither(int32_t objectInstanceID, DelayedCall* callA, DelayedCall* callB);
    bool HasCalls(int32_t objectInstanceID, DelayedCall* call) const;
    // Runs the due calls whose mode shares a bit with the mask.
    virtual void Update(int32_t modeMask);
    // Runs every cleanup, then forgets every record.
    void ClearAll();
    size_t GetCallCount() const { return m_Calls.size(); }

private:
    typedef std::multimap<float, Callback, std::less<float>, StlAllocator<std::pair<const float, Callback>, kMemManager>>
        Container;
    // Each object's records in the container's order, so that cancelling and asking for an object's calls look at
    // its records only (a kill of many objects cancels calls of each: a walk of every record each time made it
    // quadratic). The container's iterators stay valid until their own record is erased. An ordered set, so that
    // scheduling and erasing one record cost a logarithm of the object's count whatever its due time (one object
    // running thousands of routines with varied waits made a sorted sequence quadratic).
    struct DueOrder
    {
        bool operator()(const Container::iterator& a, const Container::iterator& b) const;
    };
    typedef std::set<Container::iterator, DueOrder, StlAllocator<Container::iterator, kMemManager>> RecordSet;
    // Most objects have one record at a time (a component's deferred Start): that one is held in place, and
    // the set, which allocates a node per record, is only used from an object's second record on.
    class ObjectRecords
    {
    public:
        bool Empty() const { return !m_HasSingle && m_More.empty(); }
        void Insert(Container::iterator record);
        void Erase(Container::iterator record);
        // The first record in due order that the predicate accepts, else null.
        template <class Predicate>
        const Container::iterator* FindFirst(Predicate predicate) const
        {
            if (m_HasSingle)
                return predicate(m_Single->second) ? &m_Single : nullptr;
            for (const Container::iterator& record : m_More)
                if (predicate(record->second))
                    return &record;
            return nullptr;
        }

    private:
        Container::iterator m_Single{};
        bool m_HasSingle = false; // then m_More is empty
        RecordSet m_More;
    };
    typedef std::unordered_map<int32_t, ObjectRecords, std::hash<int32_t>, std::equal_to<int32_t>,
                               StlAllocator<std::pair<const int32_t, ObjectRecords>, kMemManager>>
        ObjectIndex;
    void Insert(Callback callback);
    // Erases a record, moving the walk position past it first.
    void Erase(Container::iterator it);
    template <class Predicate>
    void CancelWhere(int32_t objectInstanceID, Predicate predicate);

    Container m_Calls;
    ObjectIndex m_ByObject;
    Container::iterator m_NextIterator;
    uint32_t m_UpdateCounter;
    uint64_t m_NextSequence = 0;
};

// Global manager 8; null while the slot holds no delayed-call manager.
DelayedCallManager* GetDelayedCallManager();

// Destroys the object after the delay through the delayed calls (mode 3): even delay 0 destroys at the
// next after-fixed-step or after-update run, not inside the caller.
void DestroyObjectLater(Object* object, float delay);
