#pragma once
// The global manager table: 22 fixed slots through which the engine finds "the" manager of a
// kind. Slots 0-16 hold global managers (loaded from "mainData"), 17-21 the level managers.
#include <cstdint>
#include <string>
#include <vector>

class Object;
class GameManager;
class LoadedObjectQueue;

enum ManagerSlot : int32_t
{
    kPlayerSettings = 0,
    kInputManager = 1,
    kTagManager = 2,
    kAudioManager = 3,
    kScriptMapper = 4,
    kMonoManager = 5,
    kGraphicsSettings = 6,
    kTimeManager = 7,
    kDelayedCallManager = 8,
    kPhysicsManager = 9,
    kBuildSettings = 10,
    kQualitySettings = 11,
    kResourceManager = 12,
    kNetworkManager = 13,
    kMasterServerInterface = 14,
    kNavMeshLayers = 15,
    kPhysics2DSettings = 16,
    kGlobalManagerCount = 17,
    kSceneSettings = 17,
    kRenderSettings = 18,
    kHaloManager = 19,
    kLightmapSettings = 20,
    kNavMeshSettings = 21,
    kManagerCount = 22,
};

// The slot's manager, null when the slot is empty or out of range.
Object* GetGlobalManager(int32_t slot);
Object* FindGlobalManager(int32_t slot);
GameManager* FindGlobalManagerAsGameManager(int32_t slot);
bool HasGlobalManager(int32_t slot);
void SetGlobalManager(int32_t slot, Object* manager);

// The class name expected in a slot, and the class ID resolved for it (-1 when not registered).
const char* GetManagerClassName(int32_t slot);
int32_t GetManagerClassID(int32_t slot);
// Looks the 22 class IDs up by name; once, after the classes are registered.
void ResolveManagerClassIDs();

// Both return an error text, empty on success.
std::string PreloadGlobalManagers(const char* dataFilePath);
std::string PlayerLoadGlobalManagers(const char* dataFilePath);
// Fills the table from the objects loaded with a level (the queue's manager bucket is finished first).
void LoadLevelGameManagers(LoadedObjectQueue* queue);
void ListLevelGameManagerIDs(std::vector<int32_t>& out);
// Destroys the level managers in the table before the next level's managers load.
void DestroyLevelGameManagers();
