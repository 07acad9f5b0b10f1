#pragma once
// What the object model asks of the persistent manager (the owner of serialized files). The
// manager fills these slots when it is created; an empty slot answers as if nothing were loadable:
// reads give null and files are not open. (The conversions between instance IDs and file
// references belong to the transfers and have slots of their own there.)
#include <cstdint>
#include <vector>

class Object;
class SerializedFile;
class LoadedObjectQueue;

struct PersistentManagerHooks
{
    // PersistentManager::ReadObject: reads an object that is not loaded (main thread).
    Object* (*readObject)(int32_t instanceID);
    // PersistentManager::ReadObjectOnWorker: the same on another thread; the object comes back unregistered.
    Object* (*readObjectOnWorker)(int32_t instanceID);
    // PersistentManager::DetachObjectFromFile.
    void (*detachObjectFromFile)(int32_t instanceID, bool removeFromFile);
    // PersistentManager::IsObjectLoadable.
    bool (*isObjectLoadable)(int32_t instanceID);
    // PersistentManager::Lock / Unlock.
    void (*lock)();
    void (*unlock)();
    // PersistentManager::GetSerializedFile (under the lock): the open file of a path or null.
    SerializedFile* (*getSerializedFile)(const char* path);
    // SerializedFile::GetAllFileIDs and SerializedFile::GetClassIDOfObject.
    void (*getAllFileIDs)(SerializedFile* file, std::vector<int32_t>& localIDs);
    int32_t (*getClassIDOfObject)(SerializedFile* file, int32_t localID);
    // PersistentManager::PathAndLocalIDToInstanceID.
    int32_t (*pathAndLocalIDToInstanceID)(const char* path, int32_t localID);
    // Raises the remapper's counter of file instance IDs so new file objects get IDs above it.
    void (*raiseFileInstanceIDCounter)(int32_t minimum);
    // Runs FinishLoad(mode) on the queue's game-manager bucket, then empties that bucket.
    void (*finishQueuedGameManagers)(LoadedObjectQueue* queue, int32_t mode);
};

void SetPersistentManagerHooks(const PersistentManagerHooks& hooks);
const PersistentManagerHooks& GetPersistentManagerHooks();

// Reads the object of a positive instance ID from its file; null for IDs of 0 or less.
Object* ReadPersistentObject(int32_t instanceID);
// A loaded object with that ID exists, or the persistent manager can load it.
bool IsObjectAvailable(int32_t instanceID);
// Any thread: on the main thread this resolves like a reference (and may read the object); on
// another thread the map is searched under the lock and a missing object is read on that thread.
Object* GetObjectByInstanceIDThreadSafe(int32_t instanceID);

// Holds the persistent manager's lock for a scope when the manager exists.
class PersistentManagerAutoLock
{
public:
    PersistentManagerAutoLock();
    ~PersistentManagerAutoLock();
    PersistentManagerAutoLock(const PersistentManagerAutoLock&) = delete;
    PersistentManagerAutoLock& operator=(const PersistentManagerAutoLock&) = delete;

private:
    void (*m_Unlock)();
};
