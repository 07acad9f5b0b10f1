// The persistent manager's loading-thread reads and the integration of their objects on the main thread.
// Objects read on the loading thread are created unregistered and wait in pending records until the main
// thread registers them and runs their FinishLoad.
#include <algorithm>
#include <chrono>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializeLog.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const double kIntegrationPollSeconds = 0.1;

void StepProgress(LoadProgress* progress)
{
    if (progress != nullptr)
        progress->Step();
}
} // namespace

PersistentManager::PendingRecord& PersistentManager::AddPendingRecord(int32_t instanceID)
{
    Mutex::AutoLock lock(m_IntegrationLock);
    m_Pending.push_back(PendingRecord{instanceID, nullptr, false});
    PendingList::iterator record = std::prev(m_Pending.end());
    m_PendingByID[instanceID] = record;
    return *record;
}

void PersistentManager::RemovePendingAndLoadedIDs(int32_t* instanceIDs, size_t count)
{
    {
        Mutex::AutoLock lock(m_IntegrationLock);
        for (size_t i = 0; i < count; ++i)
            if (m_PendingByID.count(instanceIDs[i]) != 0)
                instanceIDs[i] = 0;
    }
    BeginObjectCreationLock();
    ClearLoadedInstanceIDs(instanceIDs, static_cast<int32_t>(count));
    EndObjectCreationLock();
}

void PersistentManager::ClearLoadingSet()
{
    Mutex::AutoLock lock(m_IntegrationLock);
    m_LoadingSet.clear();
}

Object* PersistentManager::ReadPendingObject(SerializedFile& file, const SerializedObjectLocation& location,
                                             int32_t instanceID, bool persistent, LoadProgress* progress)
{
    PendingRecord& record = AddPendingRecord(instanceID);
    // The record holds the object from its creation on, before its body is read: an object that the body's
    // references read meanwhile and that refers back to this one (a button's stored call to the script that
    // lists the button) finds it there instead of nothing.
    Object* object = file.ProduceObject(location.localID, instanceID, kCreateObjectFromNonMainThread);
    {
        Mutex::AutoLock lock(m_IntegrationLock);
        record.object = object;
    }
    if (object != nullptr)
        file.ReadObject(location.localID, instanceID, kCreateObjectFromNonMainThread, persistent, object);
    StepProgress(progress);
    if (object != nullptr)
        object->FinishLoadThreaded();
    // Completed also when nothing came out: the record is then integrated as nothing.
    Mutex::AutoLock lock(m_IntegrationLock);
    record.completed = true;
    return object;
}

Object* PersistentManager::ReadObjectOnWorker(int32_t instanceID)
{
    Mutex::AutoLock lock(m_MainLock);
    WorkerReadScope reading(m_WorkerReadDepth);
    {
        Mutex::AutoLock integrationLock(m_IntegrationLock);
        auto pending = m_PendingByID.find(instanceID);
        if (pending != m_PendingByID.end())
            return pending->second->object;
    }
    SerializedObjectLocation location;
    SerializedFile* file = OpenFileOf(instanceID, location);
    if (file == nullptr)
        return nullptr;
    {
        Mutex::AutoLock integrationLock(m_IntegrationLock);
        m_LoadingSet.insert(instanceID);
    }
    PushActiveFile(location.fileIndex);
    Object* object = ReadPendingObject(*file, location, instanceID, !m_Remapper.IsInRange(instanceID), nullptr);
    PopActiveFile();
    return object;
}

void PersistentManager::LoadObjectsOnWorker(const int32_t* instanceIDs, int32_t count, LoadProgress* progress)
{
    if (instanceIDs == nullptr || count <= 0)
        return;
    Mutex::AutoLock lock(m_MainLock);
    WorkerReadScope reading(m_WorkerReadDepth);
    std::vector<int32_t> ids(instanceIDs, instanceIDs + count);
    RemovePendingAndLoadedIDs(ids.data(), ids.size());
    for (int32_t instanceID : ids)
    {
        bool skip = instanceID == 0;
        if (!skip)
        {
            // An ID listed twice is read once: the second would make a second object of the same ID.
            Mutex::AutoLock integrationLock(m_IntegrationLock);
            skip = IsLoadingOrPendingLocked(instanceID);
        }
        SerializedObjectLocation location;
        SerializedFile* file = skip ? nullptr : OpenFileOf(instanceID, location);
        if (file == nullptr)
        {
            StepProgress(progress);
            continue;
        }
        PushActiveFile(location.fileIndex);
        ReadPendingObject(*file, location, instanceID, true, progress);
        PopActiveFile();
    }
    ClearLoadingSet();
}

void PersistentManager::LoadFileCompletelyOnWorker(const std::string& path, std::vector<int32_t>& localIDs,
                                                   std::vector<int32_t>& instanceIDs, int32_t count, int32_t options,
                                                   LoadProgress* progress)
{
    Mutex::AutoLock lock(m_MainLock);
    WorkerReadScope reading(m_WorkerReadDepth);
    const int32_t index = IndexOfPathName(path, true);
    SerializedFile* file = OpenStream(index);
    if (file == nullptr)
        return;
    if (count == -1)
    {
        localIDs.clear();
        file->GetAllFileIDs(localIDs);
        count = static_cast<int32_t>(localIDs.size());
        if (progress != nullptr)
            progress->total += static_cast<float>(count);
    }
    count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(localIDs.size()));
    instanceIDs.assign(static_cast<size_t>(count), 0);

    const bool sceneObjects = (options & kLoadAsSceneObjects) != 0;
    if (sceneObjects)
    {
        int32_t largest = 0;
        int32_t smallest = 0;
        for (int32_t i = 0; i < count; ++i)
        {
            largest = std::max(largest, localIDs[i]);
            smallest = std::min(smallest, localIDs[i]);
        }
        // IDs of the range are range start + 2 x local ID: a negative local ID would reach below the range and
        // a large one past the largest instance ID.
        if (smallest < 0 || !m_Remapper.ReserveRange(index, largest))
        {
            ErrorString(FormatSerializeMessage("Failed to read file '%s' because it is corrupted.", file->GetPathName())
                            .c_str());
            instanceIDs.clear();
            return;
        }
        for (int32_t i = 0; i < count; ++i)
            instanceIDs[i] = m_Remapper.GetRangeStart() + 2 * localIDs[i];
    }
    else
    {
        for (int32_t i = 0; i < count; ++i)
            instanceIDs[i] = m_Remapper.LocationToInstanceID(SerializedObjectLocation{index, localIDs[i]});
        RemovePendingAndLoadedIDs(instanceIDs.data(), instanceIDs.size());
    }

    PushActiveFile(index);
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t instanceID = instanceIDs[i];
        bool skip = instanceID == 0;
        if (!skip)
        {
            Mutex::AutoLock integrationLock(m_IntegrationLock);
            skip = IsLoadingOrPendingLocked(instanceID);
        }
        if (skip)
        {
            StepProgress(progress);
            continue;
        }
        ReadPendingObject(*file, SerializedObjectLocation{index, localIDs[i]}, instanceID, !sceneObjects, progress);
    }
    PopActiveFile();
    ClearLoadingSet();
    if (sceneObjects)
        m_Remapper.ResetRange();
}

void PersistentManager::WaitForIntegration()
{
    {
        Mutex::AutoLock lock(m_IntegrationLock);
        m_IntegrationWanted = true;
    }
    for (;;)
    {
        {
            Mutex::AutoLock lock(m_IntegrationLock);
            if (m_Pending.empty())
                break;
        }
        Thread::Sleep(kIntegrationPollSeconds);
    }
    Mutex::AutoLock lock(m_IntegrationLock);
    m_IntegrationWanted = false;
}

void PersistentManager::MovePendingToQueue(LoadedObjectQueue& queue)
{
    Mutex::AutoLock lock(m_IntegrationLock);
    queue.Reserve(m_Pending.size());
    for (const PendingRecord& record : m_Pending)
        if (record.object != nullptr)
            queue.Add(record.object);
    m_Pending.clear();
    m_PendingByID.clear();
}

void PersistentManager::IntegratePendingRecord(const PendingRecord& record)
{
    if (record.object != nullptr)
    {
        BeginObjectCreationLock();
        Object::RegisterInstanceIDWithClassID(record.object);
        EndObjectCreationLock();
    }
    // FinishLoad runs without the integration lock: it may itself load objects.
    m_IntegrationLock.Unlock();
    if (record.object != nullptr)
        record.object->FinishLoad(3);
}

bool PersistentManager::ActivatePending(int32_t instanceID, Object*& object)
{
    m_IntegrationLock.Lock();
    auto found = m_PendingByID.find(instanceID);
    if (found == m_PendingByID.end())
    {
        m_IntegrationLock.Unlock();
        return false;
    }
    const PendingRecord record = *found->second;
    if (!record.completed)
    {
        ErrorString("Internal thread activation error. Activating object that has not been fully thread loaded.");
        m_IntegrationLock.Unlock();
        object = nullptr;
        return true;
    }
    m_Pending.erase(found->second);
    m_PendingByID.erase(found);
    IntegratePendingRecord(record);
    object = record.object;
    return true;
}

void PersistentManager::IntegrateThreadedObjects(double budgetSeconds)
{
    if (!m_IntegrationWanted || !m_IntegrationLock.TryLock())
        return;
    if (m_Pending.empty() || !m_IntegrationWanted)
    {
        m_IntegrationLock.Unlock();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (;;)
    {
        const PendingRecord record = m_Pending.front();
        if (!record.completed)
        {
            ErrorString("Stalling Integration because ThreadAwake for object is not completed");
            m_IntegrationLock.Unlock();
            return;
        }
        m_PendingByID.erase(record.instanceID);
        m_Pending.pop_front();
        IntegratePendingRecord(record);

        // Never wait for the lock here: a busy loading thread means this frame's integration is over.
        if (!m_IntegrationWanted || !m_IntegrationLock.TryLock())
            return;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (m_Pending.empty() || elapsed > budgetSeconds)
        {
            m_IntegrationLock.Unlock();
            return;
        }
    }
}

void PersistentManager::IntegrateAllThreadedObjects()
{
    LoadedObjectQueue queue(kMemTempAlloc);
    MovePendingToQueue(queue);
    queue.RegisterObjects();
    queue.FinishLoadAllByID(3);
}

void PersistentManager::IntegrateQueue(LoadedObjectQueue& queue) { queue.FinishLoadAllByID(3); }

Object* PersistentManager::GetPendingObject(int32_t instanceID)
{
    Mutex::AutoLock lock(m_IntegrationLock);
    auto found = m_PendingByID.find(instanceID);
    return found != m_PendingByID.end() ? found->second->object : nullptr;
}

bool PersistentManager::IsPendingOrLoading(int32_t instanceID)
{
    Mutex::AutoLock lock(m_IntegrationLock);
    return IsLoadingOrPendingLocked(instanceID);
}

bool PersistentManager::HasPendingObjects()
{
    Mutex::AutoLock lock(m_IntegrationLock);
    return !m_Pending.empty();
}

bool PersistentManager::HasObjectsReadyToIntegrate()
{
    Mutex::AutoLock lock(m_IntegrationLock);
    return m_IntegrationWanted && !m_Pending.empty() && m_Pending.front().completed;
}
