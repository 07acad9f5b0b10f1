#pragma once
// The module's kit objects: the allocator and output stream handed to the physics layer, the SDK and the
// two scenes, the cloth scene pool, the report objects, and the player-loop hooks. Internal to the physics module.
#include <cstdint>
#include <vector>

namespace physics
{
class SDK;
class Scene;
} // namespace physics

class PhysicsManager;

struct PhysicsKit
{
    physics::SDK* sdk = nullptr;
    physics::Scene* dynamicsScene = nullptr;
    physics::Scene* inactiveScene = nullptr;
    PhysicsManager* reportOwner = nullptr; // the manager whose vectors the report objects fill
    // Scenes for skinned cloth: null until a cloth needs one, released when found empty.
    std::vector<physics::Scene*> clothScenes;
};

// Entries of the cloth scene pool for a processor count: 1 below 2 processors, else 4 per processor, at most 32.
int32_t ClothScenePoolSize(int32_t processorCount);
// Releases every pool scene (the entries become null) and sizes the pool for this machine.
void ResetClothScenePool();

PhysicsKit& GetPhysicsKit();
// Creates the scenes and the SDK; false (logged) when the SDK cannot be made.
bool StartPhysicsKit();
void StopPhysicsKit();
// The dynamics scene as a fresh scene: report flags, group 3 against itself, the two spare materials.
void CreatePhysicsScenes();
void InstallPhysicsHooks();
// The physics module objects published to the rest of the engine.
void CreatePhysicsModuleObjects();
void DestroyPhysicsModuleObjects();
