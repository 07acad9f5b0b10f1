#pragma once
// ResourceSpawner: the scene's one maker of objects from resource paths. A spawned object lies under the spawner,
// on its layer, named by its path and inactive until its caller shows it.
#include "Game/Data/MonoSingleton.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"

class ResourceSpawner : public MonoSingleton<ResourceSpawner>
{
    ORVEL_CLASS(ResourceSpawner)
public:
    static constexpr char kNotAPrefabLine[] = "ResourceSpawner: no prefab at ";
    static constexpr char kNotAnObjectLine[] = "ResourceSpawner: the copy is not a game object: ";

    void Ctor() {}
    // Null, with one log line naming the path, when the path holds no prefab.
    ORVEL_DECLARE_METHOD(Spawn, managed::Ref<OrvelEngine::GameObject>(System::String* path));
};
