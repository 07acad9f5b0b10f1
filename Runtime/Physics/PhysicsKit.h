#pragma once
// The module's kit objects: the allocator and output stream handed to the physics layer, the SDK and the
// two scenes, the report objects, and the player-loop hooks. Internal to the physics module.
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
};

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
