// The persistent manager's file table, identities, reference translation and main-thread reads.
#include "Runtime/Serialize/PersistentManager.h"

#include <algorithm>

#include "Platform/Host/PlatformQueries.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/FileReference.h"
#include "Runtime/Serialize/ResourceImageFile.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/Log.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

namespace
{
const char* const kBuiltinResourceFileNames[] = {"library/orvel default resources", "library/orvel_web_old",
                                                 "library/orvel editor resources"};

const int32_t kPersistentInstanceIDFloor = 10000;
const int32_t kRuntimeInstanceIDCeiling = -10000;

bool PathRemapBefore(const std::pair<std::string, std::string>& entry, const std::string& path)
{
    return StrICmp(entry.first, path) < 0;
}

// The absolute form of a path with "." and ".." folded; empty when ".." would climb above the root.
std::string NormalizeAbsolutePath(const std::string& path)
{
    const std::string absolute = MakeAbsolutePath(path);
    if (absolute.empty() || absolute[0] != '/')
        return std::string();
    std::vector<std::string> kept;
    for (const std::string& component : SplitString(absolute, '/'))
    {
        if (component == ".")
            continue;
        if (component == "..")
        {
            if (kept.empty())
                return std::string();
            kept.pop_back();
            continue;
        }
        kept.push_back(component);
    }
    std::string normalized;
    for (const std::string& component : kept)
        normalized += "/" + component;
    return normalized.empty() ? std::string("/") : normalized;
}

bool IsInsideFolder(const std::string& path, const std::string& folder)
{
    if (folder.empty())
        return false;
    if (folder == "/")
        return true;
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}
} // namespace

void LoadProgress::Step()
{
    done = std::min(done + 1.0f, total);
    if (target != nullptr)
        *target = total == 0.0f ? 1.0f : done * scale / total;
}

PersistentManager::PersistentManager(int maximumCachedBlocks)
    : m_MaximumCachedBlocks(maximumCachedBlocks), m_IntegrationWanted(false)
{
}

PersistentManager::~PersistentManager()
{
    Mutex::AutoLock lock(m_MainLock);
    for (size_t index = 0; index < m_Streams.size(); ++index)
        CloseStream(static_cast<int32_t>(index));
}

void PersistentManager::AddStreamSlot()
{
    m_Streams.push_back(nullptr);
    m_GlobalToLocal.emplace_back();
    m_LocalToGlobal.emplace_back();
}

int32_t PersistentManager::PathAndLocalIDToInstanceID(const std::string& path, int32_t localID)
{
    Mutex::AutoLock lock(m_MainLock);
    const int32_t index = IndexOfPathName(path, true);
    return m_Remapper.LocationToInstanceID(SerializedObjectLocation{index, localID});
}

void PersistentManager::RaiseInstanceIDFloor()
{
    {
        Mutex::AutoLock lock(m_MainLock);
        if (m_Remapper.GetHighestInstanceID() < kPersistentInstanceIDFloor)
            m_Remapper.SetHighestInstanceID(kPersistentInstanceIDFloor);
    }
    Object::LowerRuntimeInstanceIDCounter(kRuntimeInstanceIDCeiling);
}

int32_t PersistentManager::FileRefToInstanceID(int32_t fileID, int32_t pathID)
{
    if (pathID == 0 || m_ActiveFiles.empty())
        return 0;
    const int32_t active = m_ActiveFiles.back();
    int32_t globalIndex = active;
    if (fileID != 0)
    {
        const std::vector<int32_t>& localToGlobal = m_LocalToGlobal[active];
        if (fileID < 0 || static_cast<size_t>(fileID) >= localToGlobal.size() || localToGlobal[fileID] < 0)
            return 0;
        globalIndex = localToGlobal[fileID];
    }
    return m_Remapper.LocationToInstanceID(SerializedObjectLocation{globalIndex, pathID});
}

FileReference PersistentManager::InstanceIDToFileRef(int32_t instanceID)
{
    FileReference reference;
    SerializedObjectLocation location;
    if (instanceID == 0 || m_ActiveFiles.empty() || !m_Remapper.InstanceIDToLocation(instanceID, location))
        return reference;
    const int32_t active = m_ActiveFiles.back();
    GlobalToLocalTable& table = m_GlobalToLocal[active];
    auto found = std::lower_bound(table.begin(), table.end(), std::make_pair(location.fileIndex, INT32_MIN));
    int32_t fileID;
    if (found != table.end() && found->first == location.fileIndex)
        fileID = found->second;
    else
    {
        // The file gets a new external reference to the object's file.
        SerializedFile* file = m_Streams[active];
        if (file == nullptr)
            return reference;
        file->AddExternalReference(ExternalReferenceOfIndex(location.fileIndex));
        fileID = static_cast<int32_t>(file->GetExternalReferenceCount());
        table.insert(found, std::make_pair(location.fileIndex, fileID));
        std::vector<int32_t>& localToGlobal = m_LocalToGlobal[active];
        if (localToGlobal.size() <= static_cast<size_t>(fileID))
            localToGlobal.resize(static_cast<size_t>(fileID) + 1, -1);
        localToGlobal[fileID] = location.fileIndex;
    }
    reference.m_FileID = fileID;
    reference.m_PathID = location.localID;
    return reference;
}

SerializedFile* PersistentManager::GetSerializedFile(const std::string& path)
{
    Mutex::AutoLock lock(m_MainLock);
    return OpenStream(IndexOfPathName(path, true));
}

std::string PersistentManager::RealPathOf(const std::string& path) const
{
    auto found = std::lower_bound(m_PathRemap.begin(), m_PathRemap.end(), path, PathRemapBefore);
    if (found != m_PathRemap.end() && StrICmp(found->first, path) == 0)
        return MakeAbsolutePath(found->second);
    return MakeAbsolutePath(path);
}

UInt32 PersistentManager::OpenFlagsOf(const std::string& path)
{
    for (const char* name : kBuiltinResourceFileNames)
        if (StrICmp(path.c_str(), name) == 0)
            return kBuiltinResourceFile;
    return 0;
}

SerializedFile* PersistentManager::OpenStream(int32_t index)
{
    Mutex::AutoLock lock(m_MainLock);
    if (!IsValidIndex(index))
        return nullptr;
    if (m_Streams[index] != nullptr)
        return m_Streams[index];
    const std::string path = PathNameOfIndex(index);
    if (path.empty())
        return nullptr;
    const std::string realPath = RealPathOf(path);
    if (!FileExists(realPath))
        return nullptr;

    SerializedFile* file = ORVEL_NEW(SerializedFile, kMemSerialization)();
    m_Streams[index] = file;
    ResourceImageGroup resourceImages;
    LoadResourceImageGroup(realPath, resourceImages);
    if (!file->OpenFromPath(realPath, resourceImages, SerializedFile::kFileBlockSize,
                            static_cast<size_t>(m_MaximumCachedBlocks), OpenFlagsOf(path), 0))
    {
        CloseStream(index);
        return nullptr;
    }
    BuildNameSpaces(index);
    return file;
}

void PersistentManager::CloseStream(int32_t index)
{
    Mutex::AutoLock lock(m_MainLock);
    if (!IsValidIndex(index))
        return;
    ORVEL_DELETE(m_Streams[index], kMemSerialization);
    m_Streams[index] = nullptr;
}

void PersistentManager::ClearNameSpaces(int32_t index)
{
    GlobalToLocalTable().swap(m_GlobalToLocal[index]);
    std::vector<int32_t>().swap(m_LocalToGlobal[index]);
}

bool PersistentManager::IsAcceptedExternalPath(const std::string& path) const
{
    const std::vector<std::string> components = SplitString(path, '/');
    const bool climbs = std::find(components.begin(), components.end(), "..") != components.end();
    if (!climbs && (path.empty() || path[0] != '/'))
        return true; // a plain relative name stays inside the data folder
    const std::string resolved = NormalizeAbsolutePath(path);
    if (resolved.empty())
        return false;
    if (!GetBaseDirectory().empty() && IsInsideFolder(resolved, NormalizeAbsolutePath(GetBaseDirectory())))
        return true;
    const std::string library = GetLibraryPath();
    return !library.empty() && IsInsideFolder(resolved, NormalizeAbsolutePath(JoinPath(library, "OrvelCache")));
}

void PersistentManager::BuildNameSpaces(int32_t index)
{
    SerializedFile* file = m_Streams[index];
    const size_t count = file->GetExternalReferenceCount();
    ClearNameSpaces(index);
    m_LocalToGlobal[index].assign(count + 1, -1);
    for (size_t k = 1; k <= count; ++k)
    {
        const ExternalReference& reference = file->GetExternalReference(k - 1);
        // Downloaded files are outside input: their references must not choose which file on disk is opened.
        if (file->IsMemoryBacked() && !IsAcceptedExternalPath(reference.pathName))
        {
            ErrorString((std::string("The external reference '") + reference.pathName + "' of '" +
                         PathNameOfIndex(index) +
                         "' lies outside the data folder and the download cache; it is not followed.")
                            .c_str());
            continue;
        }
        // Creating an index appends tables, so they are looked up again afterwards.
        const int32_t global = IndexOfExternalReference(reference, true);
        GlobalToLocalTable& table = m_GlobalToLocal[index];
        auto found = std::lower_bound(table.begin(), table.end(), std::make_pair(global, INT32_MIN));
        if (found != table.end() && found->first == global)
            found->second = static_cast<int32_t>(k);
        else
            table.insert(found, std::make_pair(global, static_cast<int32_t>(k)));
        m_LocalToGlobal[index][k] = global;
    }
    GlobalToLocalTable& table = m_GlobalToLocal[index];
    auto self = std::lower_bound(table.begin(), table.end(), std::make_pair(index, INT32_MIN));
    if (self != table.end() && self->first == index)
        self->second = 0;
    else
        table.insert(self, std::make_pair(index, 0));
    m_LocalToGlobal[index][0] = index;
}

bool PersistentManager::IsStreamLoaded(const std::string& path)
{
    Mutex::AutoLock lock(m_MainLock);
    const int32_t index = IndexOfPathName(path, false);
    return index >= 0 && m_Streams[index] != nullptr;
}

bool PersistentManager::LoadFromMemory(const std::string& path, UInt8** blocks, UInt32 baseOffset, UInt64 totalSize)
{
    Mutex::AutoLock lock(m_MainLock);
    const int32_t index = IndexOfPathName(path, true);
    if (!IsValidIndex(index) || m_Streams[index] != nullptr)
        return false;
    SerializedFile* file = ORVEL_NEW(SerializedFile, kMemSerialization)();
    m_Streams[index] = file;
    if (!file->OpenFromMemory(blocks, totalSize, baseOffset, OpenFlagsOf(path)))
    {
        CloseStream(index);
        return false;
    }
    BuildNameSpaces(index);
    Mutex::AutoLock memoryLock(m_MemoryFileLock);
    m_MemoryFiles.insert(path);
    return true;
}

bool PersistentManager::IsMemoryStream(const std::string& path)
{
    Mutex::AutoLock memoryLock(m_MemoryFileLock);
    return m_MemoryFiles.count(path) != 0;
}

void PersistentManager::UnloadStream(const std::string& path)
{
    Mutex::AutoLock lock(m_MainLock);
    const int32_t index = IndexOfPathName(path, false);
    if (index >= 0 && m_Streams[index] != nullptr)
    {
        CloseStream(index);
        ClearNameSpaces(index);
    }
    Mutex::AutoLock memoryLock(m_MemoryFileLock);
    m_MemoryFiles.erase(path);
}

void PersistentManager::UnloadIdleStreams()
{
    Mutex::AutoLock lock(m_MainLock);
    int loaded = 0;
    int unloaded = 0;
    for (size_t index = 0; index < m_Streams.size(); ++index)
    {
        SerializedFile* file = m_Streams[index];
        if (file == nullptr)
            continue;
        if (file->IsMemoryBacked())
        {
            ++loaded;
            continue;
        }
        CloseStream(static_cast<int32_t>(index));
        ClearNameSpaces(static_cast<int32_t>(index));
        ++unloaded;
    }
    LogToConsole("Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized files: %d)\n",
                 unloaded, loaded, 0);
}

void PersistentManager::SetPathRemap(const std::string& path, const std::string& replacement)
{
    Mutex::AutoLock lock(m_MainLock);
    auto found = std::lower_bound(m_PathRemap.begin(), m_PathRemap.end(), path, PathRemapBefore);
    const bool known = found != m_PathRemap.end() && StrICmp(found->first, path) == 0;
    if (replacement.empty())
    {
        if (known)
            m_PathRemap.erase(found);
    }
    else if (!known)
        m_PathRemap.insert(found, std::make_pair(path, replacement));
}

SerializedFile* PersistentManager::OpenFileOf(int32_t instanceID, SerializedObjectLocation& location)
{
    if (!m_Remapper.InstanceIDToLocation(instanceID, location) || location.fileIndex == -1)
        return nullptr;
    return OpenStream(location.fileIndex);
}

Object* PersistentManager::ReadObject(int32_t instanceID)
{
    Mutex::AutoLock lock(m_MainLock);
    // Asked for while a loading-thread read is under way (an object resolving a reference as it is read): the
    // object joins that read's pending records, so the file's own pass finds it there instead of reading it a
    // second time, and nothing is registered or finished off the main thread.
    if (m_WorkerReadDepth > 0)
        return ReadObjectOnWorker(instanceID);
    Object* object = nullptr;
    if (ActivatePending(instanceID, object))
        return object;
    SerializedObjectLocation location;
    SerializedFile* file = OpenFileOf(instanceID, location);
    if (file == nullptr)
        return nullptr;
    PushActiveFile(location.fileIndex);
    file->ReadObject(location.localID, instanceID, kCreateObjectDefault, true, object);
    PopActiveFile();
    if (object != nullptr)
        object->FinishLoad(1);
    return object;
}

bool PersistentManager::ReloadFromDisk(Object* object)
{
    Mutex::AutoLock lock(m_MainLock);
    SerializedObjectLocation location;
    if (!m_Remapper.InstanceIDToLocation(object->GetInstanceID(), location))
    {
        ErrorString("Trying to reload asset from disk that is not stored on disk");
        return false;
    }
    SerializedFile* file = location.fileIndex != -1 ? OpenStream(location.fileIndex) : nullptr;
    if (file == nullptr)
    {
        ErrorString("Trying to reload asset but can't find object on disk");
        return false;
    }
    PushActiveFile(location.fileIndex);
    file->ReadObject(location.localID, object->GetInstanceID(), kCreateObjectDefault, true, object);
    PopActiveFile();
    object->FinishLoad(1);
    return true;
}

bool PersistentManager::IsObjectLoadable(int32_t instanceID)
{
    Mutex::AutoLock lock(m_MainLock);
    if (IsPendingOrLoading(instanceID))
        return true;
    SerializedObjectLocation location;
    SerializedFile* file = OpenFileOf(instanceID, location);
    if (file == nullptr || !file->IsAvailable(location.localID))
        return false;
    const ClassRecord* record = Object::GetClassRecord(file->GetClassIDOfObject(location.localID));
    return record != nullptr && !record->isAbstract;
}

void PersistentManager::MarkDestroyedInOpenFile(int32_t instanceID)
{
    SerializedObjectLocation location;
    SerializedFile* file = OpenFileOf(instanceID, location);
    if (file != nullptr)
        file->MarkObjectDestroyed(location.localID);
}

void PersistentManager::DetachObjectFromFile(int32_t instanceID, bool markDestroyed)
{
    Object* object = Object::FindLoadedObject(instanceID);
    if (object != nullptr && !object->IsPersistent())
        return;
    Detach(instanceID, markDestroyed, object);
}

void PersistentManager::MarkObjectDestroyedInFile(int32_t instanceID)
{
    Detach(instanceID, true, Object::FindLoadedObject(instanceID));
}

void PersistentManager::Detach(int32_t instanceID, bool markDestroyed, Object* object)
{
    Mutex::AutoLock lock(m_MainLock);
    if (markDestroyed)
        MarkDestroyedInOpenFile(instanceID);
    m_Remapper.RemoveInstanceID(instanceID);
    if (object != nullptr)
        object->SetIsPersistent(false);
}
