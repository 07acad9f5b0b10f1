#include "Runtime/Player/DelayedCallManager.h"

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Utilities/Log.h"

DelayedCallManager::DelayedCallManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Calls(), m_NextIterator(m_Calls.end()), m_UpdateCounter(0)
{
}

DelayedCallManager::~DelayedCallManager() { ClearAll(); }

namespace
{
// The container's order: due time, then the order of scheduling.
bool DueBefore(const DelayedCallManager::Callback& a, const DelayedCallManager::Callback& b)
{
    return a.time < b.time || (a.time == b.time && a.sequence < b.sequence);
}
} // namespace

bool DelayedCallManager::DueOrder::operator()(const Container::iterator& a, const Container::iterator& b) const
{
    return DueBefore(a->second, b->second);
}

void DelayedCallManager::ObjectRecords::Insert(Container::iterator record)
{
    if (Empty())
    {
        m_Single = record;
        m_HasSingle = true;
        return;
    }
    if (m_HasSingle)
    {
        m_More.insert(m_Single);
        m_HasSingle = false;
    }
    m_More.insert(record);
}

void DelayedCallManager::ObjectRecords::Erase(Container::iterator record)
{
    if (m_HasSingle)
    {
        if (m_Single == record)
            m_HasSingle = false;
        return;
    }
    m_More.erase(record);
}

void DelayedCallManager::Insert(Callback callback)
{
    callback.sequence = m_NextSequence++;
    // A multimap inserts after the records with the same key: equal due times keep their order.
    const Container::iterator it = m_Calls.emplace(callback.time, callback);
    m_ByObject[callback.objectInstanceID].Insert(it);
}

void DelayedCallManager::Erase(Container::iterator it)
{
    if (it == m_NextIterator)
        ++m_NextIterator;
    const auto found = m_ByObject.find(it->second.objectInstanceID);
    if (found != m_ByObject.end())
    {
        found->second.Erase(it);
        if (found->second.Empty())
            m_ByObject.erase(found);
    }
    m_Calls.erase(it);
}

void DelayedCallManager::ScheduleCall(DelayedCall* call, int32_t objectInstanceID, void* userData,
                                      CleanupDelayedCall* cleanup, int32_t mode, float delay, float repeatRate)
{
    TimeManager* timeManager = GetTimeManager();
    const double now = timeManager != nullptr ? timeManager->GetCurTime() : 0.0;
    const int32_t frame = timeManager != nullptr ? timeManager->GetFrameCount() : 0;

    Callback callback;
    callback.time = static_cast<float>((delay == 0.0f ? -1.0 : static_cast<double>(delay)) + now);
    callback.frame = (mode & kWaitForNextFrame) != 0 ? frame + 1 : -1;
    callback.repeatRate = repeatRate;
    callback.repeat = repeatRate != 0.0f;
    callback.userData = userData;
    callback.call = call;
    callback.cleanup = cleanup;
    callback.objectInstanceID = objectInstanceID;
    callback.mode = mode;
    callback.timeStamp = m_UpdateCounter;
    Insert(callback);
}

void DelayedCallManager::ScheduleCall(DelayedCall* call, Object* object, void* userData, CleanupDelayedCall* cleanup,
                                      int32_t mode, float delay, float repeatRate)
{
    ScheduleCall(call, object != nullptr ? object->GetInstanceID() : 0, userData, cleanup, mode, delay, repeatRate);
}

template <class Predicate>
void DelayedCallManager::CancelWhere(int32_t objectInstanceID, Predicate predicate)
{
    // The object's first matching record, in the container's order, goes each time round: a cleanup may change the
    // records, so the object's records are looked up again (removed records no longer match).
    for (;;)
    {
        const auto found = m_ByObject.find(objectInstanceID);
        if (found == m_ByObject.end())
            return;
        const Container::iterator* accepted = found->second.FindFirst(predicate);
        if (accepted == nullptr)
            return;
        const Container::iterator match = *accepted;
        const Callback callback = match->second;
        Erase(match);
        if (callback.cleanup != nullptr && callback.userData != nullptr)
            callback.cleanup(callback.userData);
    }
}

void DelayedCallManager::CancelCalls(int32_t objectInstanceID, DelayedCall* call, ShouldCancelCall* predicate,
                                     void* cancelData)
{
    CancelWhere(objectInstanceID, [&](const Callback& callback) {
        return callback.call == call && (predicate == nullptr || predicate(callback.userData, cancelData));
    });
}

void DelayedCallManager::CancelCallsOfEither(int32_t objectInstanceID, DelayedCall* callA, DelayedCall* callB)
{
    CancelWhere(objectInstanceID,
                [&](const Callback& callback) { return callback.call == callA || callback.call == callB; });
}

bool DelayedCallManager::HasCalls(int32_t objectInstanceID, DelayedCall* call) const
{
    const auto found = m_ByObject.find(objectInstanceID);
    if (found == m_ByObject.end())
        return false;
    return found->second.FindFirst([call](const Callback& callback) { return callback.call == call; }) != nullptr;
}

void DelayedCallManager::Update(int32_t modeMask)
{
    TimeManager* timeManager = GetTimeManager();
    // Inside a fixed step the active time is the fixed time.
    const float now = timeManager != nullptr ? static_cast<float>(timeManager->GetCurTime()) : 0.0f;
    const int32_t frame = timeManager != nullptr ? timeManager->GetFrameCount() : 0;
    m_UpdateCounter++;

    // The walk position is given up on every way out, an exception from a callback included.
    struct WalkEnd
    {
        DelayedCallManager& manager;
        ~WalkEnd() { manager.m_NextIterator = manager.m_Calls.end(); }
    } walkEnd{*this};

    Container::iterator it = m_Calls.begin();
    while (it != m_Calls.end() && it->first <= now)
    {
        m_NextIterator = std::next(it);
        const Callback callback = it->second;
        const bool runsNow = (callback.mode & modeMask) != 0 && callback.timeStamp != m_UpdateCounter &&
                             callback.frame <= frame;
        if (runsNow)
        {
            Object* object = callback.objectInstanceID != 0 ? Object::FindLoadedObject(callback.objectInstanceID)
                                                            : nullptr;
            if (object == nullptr)
            {
                Erase(it);
                if (callback.cleanup != nullptr && callback.userData != nullptr)
                    callback.cleanup(callback.userData);
            }
            else if (callback.repeat)
            {
                // The next due time counts from the old one, so repeats do not drift with frame timing.
                Callback next = callback;
                next.time = callback.time + callback.repeatRate;
                if ((callback.mode & kWaitForNextFrame) != 0)
                    next.frame = frame + 1;
                Insert(next);
                Erase(it);
                callback.call(object, callback.userData);
            }
            else
            {
                Erase(it);
                callback.call(object, callback.userData);
                if (callback.cleanup != nullptr && callback.userData != nullptr)
                    callback.cleanup(callback.userData);
            }
        }
        it = m_NextIterator;
    }
}

void DelayedCallManager::ClearAll()
{
    for (auto& entry : m_Calls)
        if (entry.second.cleanup != nullptr && entry.second.userData != nullptr)
            entry.second.cleanup(entry.second.userData);
    m_Calls.clear();
    m_ByObject.clear();
    m_NextIterator = m_Calls.end();
}

DelayedCallManager* GetDelayedCallManager()
{
    Object* manager = GetGlobalManager(kDelayedCallManager);
    return manager != nullptr && manager->GetCachedClassID() == DelayedCallManager::kClassID
               ? static_cast<DelayedCallManager*>(manager)
               : nullptr;
}

namespace
{
void DestroyDelayed(Object* object, void* /*userData*/) { Orvel::DestroyObjectFully(object, false); }
} // namespace

void DestroyObjectLater(Object* object, float delay)
{
    if (object == nullptr)
        return;
    DelayedCallManager* manager = GetDelayedCallManager();
    if (manager == nullptr)
    {
        ErrorStringObject("Can't destroy the object later: there is no delayed-call manager", object->GetInstanceID());
        return;
    }
    manager->ScheduleCall(&DestroyDelayed, object, nullptr, nullptr, kRunAfterFixedStep | kRunAfterUpdate, delay, 0.0f);
}

IMPLEMENT_OBJECT_CLASS(DelayedCallManager)
