#pragma once
// AppRoot: the one behaviour of the game that lives for the whole run, on a game object with a
// fixed name, found or created on first use and kept across level loads. So far it keeps the
// values the server sends at login (the reward cycle index, the server's two version numbers) and
// the page arguments the web page leaves for the shop.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class AppRoot : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(AppRoot)
public:
    static constexpr char kObjectName[] = "AppRoot";

    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<AppRoot>);
    ORVEL_DECLARE_FIELD(Initialized, bool);
    ORVEL_DECLARE_FIELD(RewardCycleIndex, int32_t);
    ORVEL_DECLARE_FIELD(LocalVersionA, int32_t);
    ORVEL_DECLARE_FIELD(LocalVersionB, int32_t);
    ORVEL_DECLARE_FIELD(ServerVersionA, int32_t);
    ORVEL_DECLARE_FIELD(ServerVersionB, int32_t);
    ORVEL_DECLARE_FIELD(PageArgs, managed::Ref<System::String>);

    void Ctor();
    // The root behaviour: the cached one while its object lives, else the one on the object of the
    // root's name, else a new object of that name (kept across level loads) with a new root.
    static AppRoot* get_Instance();
    ORVEL_EXPOSE(get_Instance);

    int32_t get_RewardCycleIndex() { return RewardCycleIndex; }
    ORVEL_EXPOSE(get_RewardCycleIndex);
    void set_RewardCycleIndex(int32_t value) { RewardCycleIndex = value; }
    ORVEL_EXPOSE(set_RewardCycleIndex);
    void set_VersionA(int32_t value) { ServerVersionA = value; }
    ORVEL_EXPOSE(set_VersionA);
    void set_VersionB(int32_t value) { ServerVersionB = value; }
    ORVEL_EXPOSE(set_VersionB);
    bool IsBehindVersionA() { return LocalVersionA < ServerVersionA; }
    ORVEL_EXPOSE(IsBehindVersionA);
    bool IsBehindVersionB() { return LocalVersionB < ServerVersionB; }
    ORVEL_EXPOSE(IsBehindVersionB);
    managed::Ref<System::String> get_PageArgs() { return PageArgs; }
    ORVEL_EXPOSE(get_PageArgs);
    void set_PageArgs(System::String* value) { PageArgs = value; }
    ORVEL_EXPOSE(set_PageArgs);

    // Waits the seconds, then deactivates the target when it still exists. Run on the root, so it
    // outlives the level that started it.
    ORVEL_DECLARE_METHOD(HideAfter, managed::Enumerator(managed::Ref<OrvelEngine::GameObject> target, float seconds));
    // Destroys the game object of that name when there is one.
    ORVEL_DECLARE_STATIC_METHOD(DestroyNamed, void(System::String* name));
};
