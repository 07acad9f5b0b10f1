#pragma once
// RandomFishSpawner: decorative fish of random kinds on random paths, without the game server. Kinds and paths come
// from shuffled bags, so every value comes up once before any repeats. The caller sets the fish up and starts them.
#include <cstdint>
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Waypoints/WaypointPath.h"

class Fish;

class RandomFishSpawner : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RandomFishSpawner)
public:
    static constexpr int32_t kKindCount = 6;
    static constexpr int32_t kPathCount = 30;
    // Where the decorative paths and fish are found.
    static constexpr char kPathRoot[] = "DecorPaths";
    static constexpr char kPathPrefix[] = "DecorPath";
    static constexpr char kPrefabPrefix[] = "DecorFish/Fish";

    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<RandomFishSpawner>);
    // A bag of length n: a permutation of 0..n-2, then the cursor of the next value to hand out.
    ORVEL_DECLARE_FIELD_WITH(kindBag, (.NotSerialized()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD_WITH(pathBag, (.NotSerialized()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD_WITH(prefabs, (.NotSerialized()), managed::Ref<managed::Array<OrvelEngine::GameObject>>);
    ORVEL_DECLARE_FIELD_WITH(paths, (.NotSerialized()), managed::Ref<managed::Array<WaypointKit::WaypointPath>>);

    void Ctor();
    static RandomFishSpawner* get_Instance() { return instance; }
    ORVEL_EXPOSE(get_Instance);
    // Start-up: the prefabs from resources, the scene's paths, both bags shuffled.
    ORVEL_DECLARE_METHOD(Bind, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(SpawnRandom, managed::Ref<System::Collections::Generic::List<Fish>>());
    ORVEL_DECLARE_STATIC_METHOD(Shuffle, void(managed::Array<int32_t>* bag));
    ORVEL_DECLARE_STATIC_METHOD(NextFromBag, int32_t(managed::Array<int32_t>* bag));
    // How many fish a kind comes in: alone, or for kinds 2, 3 and 5 a group of 2 to 5.
    static int32_t GroupSize(int32_t kind);
    // Seconds member i of a kind's group starts after the first.
    static float MemberDelay(int32_t kind, int32_t member) { return static_cast<float>(kind) * 0.2f * static_cast<float>(member); }
};
