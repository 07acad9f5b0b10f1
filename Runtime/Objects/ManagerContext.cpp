#include "Runtime/Objects/ManagerContext.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "Runtime/Memory/MemoryLabels.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/PersistentManagerHooks.h"
#include "Runtime/Objects/SubsystemSlots.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const char* const kManagerClassNames[kManagerCount] = {
    "PlayerSettings",  "InputManager",       "TagManager",    "AudioManager",     "ScriptMapper",
    "MonoManager",     "GraphicsSettings",   "TimeManager",   "DelayedCallManager", "PhysicsManager",
    "BuildSettings",   "QualitySettings",    "ResourceManager", "NetworkManager", "MasterServerInterface",
    "NavMeshLayers",   "Physics2DSettings",  "SceneSettings", "RenderSettings",   "HaloManager",
    "LightmapSettings", "NavMeshSettings",
};

// The table: 22 manager pointers, then the 22 class IDs expected in them.
struct GlobalManagerTable
{
    Object* managers[kManagerCount];
    int32_t classIDs[kManagerCount];
};
GlobalManagerTable s_Table = {{}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                   -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};

bool IsValidSlot(int32_t slot) { return slot >= 0 && slot < kManagerCount; }

constexpr int32_t kGlobalGameManagerClassID = 6;
constexpr int32_t kLevelGameManagerClassID = 3;
constexpr int32_t kGameManagerClassID = 9;
constexpr int32_t kFileInstanceIDFloor = 10000;
constexpr int32_t kRuntimeInstanceIDCeiling = -10000;

struct FileManagerEntry
{
    int32_t classID;
    int32_t instanceID;
};

// The global managers stored in a data file, by class ID.
class FileManagerList
{
public:
    explicit FileManagerList(const char* path)
    {
        const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
        if (path == nullptr || hooks.getSerializedFile == nullptr || hooks.getAllFileIDs == nullptr ||
            hooks.getClassIDOfObject == nullptr || hooks.pathAndLocalIDToInstanceID == nullptr)
            return;
        PersistentManagerAutoLock lock;
        SerializedFile* file = hooks.getSerializedFile(path);
        if (file == nullptr)
            return;
        std::vector<int32_t> localIDs;
        hooks.getAllFileIDs(file, localIDs);
        for (int32_t localID : localIDs)
        {
            int32_t classID = hooks.getClassIDOfObject(file, localID);
            if (Object::IsDerivedFrom(classID, kGlobalGameManagerClassID))
                m_Entries.push_back(FileManagerEntry{classID, hooks.pathAndLocalIDToInstanceID(path, localID)});
        }
        std::stable_sort(m_Entries.begin(), m_Entries.end(),
                         [](const FileManagerEntry& a, const FileManagerEntry& b) { return a.classID < b.classID; });
    }

    bool Contains(int32_t classID) const { return Find(classID) != m_Entries.end(); }

    // The first manager of the class in the file, read when it is not loaded yet.
    Object* Load(int32_t classID) const
    {
        auto entry = Find(classID);
        return entry != m_Entries.end() ? PPtrBase::Resolve(entry->instanceID) : nullptr;
    }

private:
    std::vector<FileManagerEntry>::const_iterator Find(int32_t classID) const
    {
        auto entry = std::lower_bound(m_Entries.begin(), m_Entries.end(), classID,
                                      [](const FileManagerEntry& e, int32_t id) { return e.classID < id; });
        return (entry != m_Entries.end() && entry->classID == classID) ? entry : m_Entries.end();
    }

    std::vector<FileManagerEntry> m_Entries;
};

// Counts the managers that match and gives the one at the lowest address.
template <class Match>
int32_t CountManagers(const std::vector<Object*>& managers, Object*& lowest, Match match)
{
    int32_t count = 0;
    lowest = nullptr;
    for (Object* manager : managers)
    {
        if (!match(manager))
            continue;
        count++;
        if (lowest == nullptr || std::less<Object*>()(manager, lowest))
            lowest = manager;
    }
    return count;
}

// A manager the data did not provide: made with default values.
Object* CreateManagerFromCode(int32_t classID)
{
    Object* manager = Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (manager == nullptr)
        return nullptr;
    manager->Reset();
    manager->FinishLoad(0);
    manager->SetName(Object::ClassNameOfID(classID));
    return manager;
}
} // namespace

Object* GetGlobalManager(int32_t slot) { return IsValidSlot(slot) ? s_Table.managers[slot] : nullptr; }
Object* FindGlobalManager(int32_t slot) { return GetGlobalManager(slot); }
GameManager* FindGlobalManagerAsGameManager(int32_t slot)
{
    Object* manager = GetGlobalManager(slot);
    // Only game managers are ever stored in the table.
    return manager != nullptr && manager->IsDerivedFromClassID(kGameManagerClassID) ? static_cast<GameManager*>(manager)
                                                                                    : nullptr;
}
bool HasGlobalManager(int32_t slot) { return GetGlobalManager(slot) != nullptr; }

void SetGlobalManager(int32_t slot, Object* manager)
{
    if (IsValidSlot(slot))
        s_Table.managers[slot] = manager;
}

const char* GetManagerClassName(int32_t slot) { return IsValidSlot(slot) ? kManagerClassNames[slot] : ""; }
int32_t GetManagerClassID(int32_t slot) { return IsValidSlot(slot) ? s_Table.classIDs[slot] : -1; }

void ResolveManagerClassIDs()
{
    for (int32_t slot = 0; slot < kManagerCount; slot++)
        s_Table.classIDs[slot] = Object::ClassIDOfName(kManagerClassNames[slot]);
}

std::string PreloadGlobalManagers(const char* dataFilePath)
{
    static const int32_t kPreloadSlots[] = {kPlayerSettings, kInputManager, kBuildSettings, kGraphicsSettings,
                                            kQualitySettings};
    FileManagerList managers(dataFilePath);
    for (int32_t position = 0; position < 5; position++)
    {
        const int32_t slot = kPreloadSlots[position];
        const int32_t classID = s_Table.classIDs[slot];
        Object* manager = managers.Load(classID);
        s_Table.managers[slot] = manager;
        if (manager == nullptr || !manager->IsDerivedFromClassID(classID))
        {
            char text[96];
            snprintf(text, sizeof(text), "Could..... not preload global game manager #%i   i=%i", slot, position);
            return text;
        }
    }
    return std::string();
}

std::string PlayerLoadGlobalManagers(const char* dataFilePath)
{
    FileManagerList managers(dataFilePath);
    for (int32_t slot = 0; slot < kGlobalManagerCount; slot++)
    {
        const int32_t classID = s_Table.classIDs[slot];
        if (classID == -1)
        {
            s_Table.managers[slot] = nullptr;
            continue;
        }
        if (managers.Contains(classID))
        {
            s_Table.managers[slot] = managers.Load(classID);
            continue;
        }
        s_Table.managers[slot] = CreateManagerFromCode(classID);
        LogToConsole("Loading manager failed, creating from code %d\n", classID);
    }

    // Every slot must now hold exactly one loaded manager of its class.
    std::vector<Object*> loaded;
    Object::ListObjectsOfClass(kGameManagerClassID, &loaded, false);
    std::string error;
    for (int32_t slot = 0; slot < kManagerCount; slot++)
    {
        s_Table.managers[slot] = nullptr;
        const int32_t classID = s_Table.classIDs[slot];
        if (classID == -1)
            continue;
        Object* found = nullptr;
        const int32_t count = CountManagers(loaded, found, [&](Object* o) { return o->IsDerivedFromClassID(classID); });
        if (count == 1)
            s_Table.managers[slot] = found;
        else if (slot < kGlobalManagerCount)
            error += (count == 0 ? " Missing " : " Too many instances of ") + std::string(kManagerClassNames[slot]);
    }
    if (!error.empty())
        return "PlayerLoadGlobalManagers: " + error + "\n";

    Object::LowerRuntimeInstanceIDCounter(kRuntimeInstanceIDCeiling);
    const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
    if (hooks.raiseFileInstanceIDCounter != nullptr)
        hooks.raiseFileInstanceIDCounter(kFileInstanceIDFloor);
    return std::string();
}

void LoadLevelGameManagers(LoadedObjectQueue* queue)
{
    const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
    if (queue != nullptr && hooks.finishQueuedGameManagers != nullptr)
        hooks.finishQueuedGameManagers(queue, 3);

    std::vector<Object*> loaded;
    Object::ListObjectsOfClass(kGameManagerClassID, &loaded, false);
    for (int32_t slot = 0; slot < kManagerCount; slot++)
    {
        s_Table.managers[slot] = nullptr;
        const int32_t classID = s_Table.classIDs[slot];
        if (classID == -1)
            continue;
        // Of several managers of exactly this class, the one at the lowest address is kept.
        Object* first = nullptr;
        const int32_t count = CountManagers(loaded, first, [&](Object* o) { return o->GetCachedClassID() == classID; });
        if (count > 1)
        {
            std::string message = std::string("Multiple managers are loaded of type: ") + kManagerClassNames[slot];
            ErrorString(message.c_str());
        }
        s_Table.managers[slot] = count > 0 ? first : CreateManagerFromCode(classID);
    }
}

void ListLevelGameManagerIDs(std::vector<int32_t>& out)
{
    for (Object* manager : s_Table.managers)
        if (manager != nullptr && manager->IsDerivedFromClassID(kLevelGameManagerClassID))
            out.push_back(manager->GetInstanceID());
}

void DestroyLevelGameManagers()
{
    for (int32_t slot = 0; slot < kManagerCount; slot++)
    {
        Object* manager = s_Table.managers[slot];
        if (manager == nullptr || !manager->IsDerivedFromClassID(kLevelGameManagerClassID))
            continue;
        s_Table.managers[slot] = nullptr;
        CallDestroyObjectFully(manager, true);
    }
}
