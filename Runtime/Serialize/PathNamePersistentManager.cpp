// The persistent manager that names files by their path names, and the global instance with the hooks
// through which the object model and the transfers reach it.
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/PersistentManagerHooks.h"
#include "Runtime/Serialize/FileReference.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"

namespace
{
PersistentManager* s_PersistentManager = nullptr;

// Only the ASCII letters A to Z are lowered; every other byte is compared as it is.
std::string LowerASCII(const std::string& path)
{
    std::string lowered(path);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

void InstallHooks()
{
    PersistentManagerHooks hooks = {};
    hooks.readObject = [](int32_t instanceID) { return s_PersistentManager->ReadObject(instanceID); };
    hooks.readObjectOnWorker = [](int32_t instanceID) { return s_PersistentManager->ReadObjectOnWorker(instanceID); };
    hooks.detachObjectFromFile = [](int32_t instanceID, bool markDestroyed) {
        s_PersistentManager->DetachObjectFromFile(instanceID, markDestroyed);
    };
    hooks.isObjectLoadable = [](int32_t instanceID) { return s_PersistentManager->IsObjectLoadable(instanceID); };
    hooks.lock = [] { s_PersistentManager->Lock(); };
    hooks.unlock = [] { s_PersistentManager->Unlock(); };
    hooks.getSerializedFile = [](const char* path) { return s_PersistentManager->GetSerializedFile(path); };
    hooks.getAllFileIDs = [](SerializedFile* file, std::vector<int32_t>& localIDs) { file->GetAllFileIDs(localIDs); };
    hooks.getClassIDOfObject = [](SerializedFile* file, int32_t localID) { return file->GetClassIDOfObject(localID); };
    hooks.pathAndLocalIDToInstanceID = [](const char* path, int32_t localID) {
        return s_PersistentManager->PathAndLocalIDToInstanceID(path, localID);
    };
    hooks.raiseFileInstanceIDCounter = [](int32_t minimum) {
        PersistentManagerAutoLock lock;
        InstanceIDRemapper& remapper = s_PersistentManager->GetRemapper();
        if (remapper.GetHighestInstanceID() < minimum)
            remapper.SetHighestInstanceID(minimum);
    };
    hooks.finishQueuedGameManagers = [](LoadedObjectQueue* queue, int32_t mode) {
        queue->LoadedObjectQueueIndex(LoadedObjectQueue::kGameManagerQueue, mode);
        queue->ClearQueue(LoadedObjectQueue::kGameManagerQueue);
    };
    SetPersistentManagerHooks(hooks);

    SetFileRefToInstanceIDFunction([](const FileReference& reference) {
        return s_PersistentManager->FileRefToInstanceID(reference.m_FileID, reference.m_PathID);
    });
    SetInstanceIDToFileRefFunction(
        [](SInt32 instanceID) { return s_PersistentManager->InstanceIDToFileRef(instanceID); });
}
} // namespace

PathNamePersistentManager::PathNamePersistentManager(int maximumCachedBlocks) : PersistentManager(maximumCachedBlocks)
{
}

PathNamePersistentManager::~PathNamePersistentManager() {}

int32_t PathNamePersistentManager::IndexOfPathName(const std::string& path, bool create)
{
    Lock();
    const std::string key = LowerASCII(path);
    auto found = m_IndexOfLoweredPath.find(key);
    int32_t index = -1;
    if (found != m_IndexOfLoweredPath.end())
        index = found->second;
    else if (create)
    {
        index = static_cast<int32_t>(m_PathNames.size());
        m_PathNames.push_back(path);
        m_IndexOfLoweredPath.emplace(key, index);
        AddStreamSlot();
    }
    Unlock();
    return index;
}

int32_t PathNamePersistentManager::IndexOfExternalReference(const ExternalReference& reference, bool create)
{
    return IndexOfPathName(reference.pathName, create);
}

std::string PathNamePersistentManager::PathNameOfIndex(int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_PathNames.size() ? m_PathNames[index] : std::string();
}

ExternalReference PathNamePersistentManager::ExternalReferenceOfIndex(int32_t index) const
{
    ExternalReference reference;
    reference.pathName = PathNameOfIndex(index);
    return reference;
}

PersistentManager* GetPersistentManager() { return s_PersistentManager; }

PersistentManager* CreatePersistentManager(int maximumCachedBlocks)
{
    CleanupPersistentManager();
    s_PersistentManager = ORVEL_NEW(PathNamePersistentManager, kMemManager)(maximumCachedBlocks);
    InstallHooks();
    return s_PersistentManager;
}

void CleanupPersistentManager()
{
    if (s_PersistentManager == nullptr)
        return;
    SetPersistentManagerHooks(PersistentManagerHooks{});
    SetFileRefToInstanceIDFunction(nullptr);
    SetInstanceIDToFileRefFunction(nullptr);
    ORVEL_DELETE(s_PersistentManager, kMemManager);
    s_PersistentManager = nullptr;
}
