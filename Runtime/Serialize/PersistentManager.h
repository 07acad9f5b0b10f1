#pragma once
// The one service that knows, for every persistent instance ID, which serialized file and local ID it stands
// for. It numbers every file the system names with a global index, opens files lazily, translates the file
// references inside object bodies, reads objects on demand on the main thread and in bulk on the loading
// thread, and integrates loading-thread objects on the main thread.
//
// Locks, in the order they may be taken: main lock, then integration lock, then the object-creation lock;
// main lock, then the memory-file lock.
#include <atomic>
#include <deque>
#include <list>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Runtime/Serialize/InstanceIDRemapper.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Threads/Mutex.h"

class Object;
class SerializedFile;
class LoadedObjectQueue;
struct FileReference;

// Progress of a loading operation: one step per object.
struct LoadProgress
{
    float* target = nullptr;
    float scale = 1.0f;
    float total = 0.0f;
    float done = 0.0f;

    void Step();
};

class PersistentManager
{
public:
    enum
    {
        // LoadFileCompletelyOnWorker: the file's objects are scene objects with IDs from a reserved range.
        kLoadAsSceneObjects = 1,
    };

    explicit PersistentManager(int maximumCachedBlocks);
    virtual ~PersistentManager();
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    virtual int32_t IndexOfExternalReference(const ExternalReference& reference, bool create) = 0;
    virtual int32_t IndexOfPathName(const std::string& path, bool create) = 0;
    virtual std::string PathNameOfIndex(int32_t index) const = 0;
    virtual ExternalReference ExternalReferenceOfIndex(int32_t index) const = 0;

    void Lock() { m_MainLock.Lock(); }
    void Unlock() { m_MainLock.Unlock(); }

    // Identities.
    int32_t PathAndLocalIDToInstanceID(const std::string& path, int32_t localID);
    // Persistent IDs continue above 10000 and run-time IDs below -10000 once the global managers are loaded.
    void RaiseInstanceIDFloor();
    InstanceIDRemapper& GetRemapper() { return m_Remapper; }

    // Reference translation for the file being read or written (the top of the active file stack; the readers
    // push a file around each read). Without an active file every reference is null.
    int32_t FileRefToInstanceID(int32_t fileID, int32_t pathID);
    FileReference InstanceIDToFileRef(int32_t instanceID);
    void PushActiveFile(int32_t index) { m_ActiveFiles.push_back(index); }
    void PopActiveFile() { m_ActiveFiles.pop_back(); }

    // Files. A file answered by GetSerializedFile or OpenStream stays open while the caller holds the main lock.
    SerializedFile* GetSerializedFile(const std::string& path);
    SerializedFile* OpenStream(int32_t index);
    void CloseStream(int32_t index);
    bool IsStreamLoaded(const std::string& path);
    // Opens a file held in downloaded data (totalSize bytes in 102400-byte blocks, the file at baseOffset).
    bool LoadFromMemory(const std::string& path, UInt8** blocks, UInt32 baseOffset, UInt64 totalSize);
    bool IsMemoryStream(const std::string& path);
    void UnloadStream(const std::string& path);
    // Closes every open file that is not memory-backed; IDs and locations survive.
    void UnloadIdleStreams();
    void SetPathRemap(const std::string& path, const std::string& replacement);

    // Objects, main thread.
    Object* ReadObject(int32_t instanceID);
    bool ReloadFromDisk(Object* object);
    bool IsObjectLoadable(int32_t instanceID);
    void DetachObjectFromFile(int32_t instanceID, bool markDestroyed);
    void MarkObjectDestroyedInFile(int32_t instanceID);

    // Loading thread: the readers hold the main lock for their whole run.
    Object* ReadObjectOnWorker(int32_t instanceID);
    void LoadObjectsOnWorker(const int32_t* instanceIDs, int32_t count, LoadProgress* progress);
    // count -1 reads every object of the file (local IDs are filled in); options kLoadAsSceneObjects.
    void LoadFileCompletelyOnWorker(const std::string& path, std::vector<int32_t>& localIDs,
                                    std::vector<int32_t>& instanceIDs, int32_t count, int32_t options,
                                    LoadProgress* progress);
    // Called without the main lock: waits until the main thread has integrated every pending object.
    void WaitForIntegration();
    void MovePendingToQueue(LoadedObjectQueue& queue);

    // Integration, main thread.
    void IntegrateThreadedObjects(double budgetSeconds);
    void IntegrateAllThreadedObjects();
    void IntegrateQueue(LoadedObjectQueue& queue);

    // Any thread.
    Object* GetPendingObject(int32_t instanceID);
    bool IsPendingOrLoading(int32_t instanceID);
    bool HasPendingObjects();
    // Integration is wanted and the first pending object is completely read: a step would integrate something.
    bool HasObjectsReadyToIntegrate();

    // Where external references of downloaded files may point: the data folder and the download cache.
    // A reference elsewhere (an absolute path or one climbing out with "..") is refused.
    bool IsAcceptedExternalPath(const std::string& path) const;

    int GetMaximumCachedBlocks() const { return m_MaximumCachedBlocks; }
    size_t GetActiveFileDepth() const { return m_ActiveFiles.size(); }

protected:
    // One slot and two tables more; called by the concrete manager for each new global index.
    void AddStreamSlot();

private:
    struct PendingRecord
    {
        int32_t instanceID;
        Object* object;
        bool completed;
    };
    typedef std::list<PendingRecord> PendingList;

    // A sorted vector of (another file's global index, its file ID in this file).
    typedef std::vector<std::pair<int32_t, int32_t>> GlobalToLocalTable;

    void BuildNameSpaces(int32_t index);
    void ClearNameSpaces(int32_t index);
    bool IsValidIndex(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < m_Streams.size(); }
    std::string RealPathOf(const std::string& path) const;
    // The open file of an ID's location (opened when needed); null when the ID has no location or the file
    // cannot be opened.
    SerializedFile* OpenFileOf(int32_t instanceID, SerializedObjectLocation& location);
    static UInt32 OpenFlagsOf(const std::string& path);

    // Reads one object on the loading thread into a new pending record (file already pushed).
    Object* ReadPendingObject(SerializedFile& file, const SerializedObjectLocation& location, int32_t instanceID,
                              bool persistent, LoadProgress* progress);
    PendingRecord& AddPendingRecord(int32_t instanceID);
    void RemovePendingAndLoadedIDs(int32_t* instanceIDs, size_t count);
    // Entered with the integration lock held; releases it before FinishLoad runs.
    void IntegratePendingRecord(const PendingRecord& record);
    // True when the ID had a pending record; its object (possibly null) in object.
    bool ActivatePending(int32_t instanceID, Object*& object);
    void ClearLoadingSet();
    // Counts the loading-thread reads under way (under the main lock): ReadObject entered meanwhile runs on the
    // reading thread itself, since the reads hold the main lock throughout.
    struct WorkerReadScope
    {
        explicit WorkerReadScope(int32_t& depth) : m_Depth(depth) { ++m_Depth; }
        ~WorkerReadScope() { --m_Depth; }
        WorkerReadScope(const WorkerReadScope&) = delete;
        WorkerReadScope& operator=(const WorkerReadScope&) = delete;
        int32_t& m_Depth;
    };
    bool IsLoadingOrPendingLocked(int32_t instanceID) const
    {
        return m_LoadingSet.count(instanceID) != 0 || m_PendingByID.count(instanceID) != 0;
    }
    // Marks the object of an ID destroyed in its file, so it is never read again in this run.
    void MarkDestroyedInOpenFile(int32_t instanceID);
    // Forgets the location of an ID (marking its row destroyed first when asked); the object, when loaded,
    // is no longer persistent.
    void Detach(int32_t instanceID, bool markDestroyed, Object* object);

    std::vector<SerializedFile*> m_Streams;
    std::vector<GlobalToLocalTable> m_GlobalToLocal;
    std::vector<std::vector<int32_t>> m_LocalToGlobal; // -1 where a file ID leads nowhere
    InstanceIDRemapper m_Remapper;
    std::vector<std::pair<std::string, std::string>> m_PathRemap; // ordered by path, letter case ignored
    int m_MaximumCachedBlocks;
    std::deque<int32_t> m_ActiveFiles;
    std::set<std::string> m_MemoryFiles;

    Mutex m_MainLock;
    int32_t m_WorkerReadDepth = 0;
    Mutex m_IntegrationLock;
    Mutex m_MemoryFileLock;

    std::atomic<bool> m_IntegrationWanted;
    PendingList m_Pending;
    std::unordered_map<int32_t, PendingList::iterator> m_PendingByID;
    std::set<int32_t> m_LoadingSet;
};

// Names files by their path names; paths that differ only in ASCII letter case are one file.
class PathNamePersistentManager : public PersistentManager
{
public:
    explicit PathNamePersistentManager(int maximumCachedBlocks);
    ~PathNamePersistentManager() override;

    int32_t IndexOfExternalReference(const ExternalReference& reference, bool create) override;
    int32_t IndexOfPathName(const std::string& path, bool create) override;
    std::string PathNameOfIndex(int32_t index) const override;
    ExternalReference ExternalReferenceOfIndex(int32_t index) const override;

private:
    std::unordered_map<std::string, int32_t> m_IndexOfLoweredPath;
    std::vector<std::string> m_PathNames;
};

// The global manager: null before start-up and after shutdown.
PersistentManager* GetPersistentManager();
// Creates the global path-name manager (memory label Manager) and fills the object model's hooks and the
// transfers' reference conversions with it.
PersistentManager* CreatePersistentManager(int maximumCachedBlocks = 2);
// Closes every file, empties the hooks and destroys the global manager.
void CleanupPersistentManager();
