#pragma once
// TutorialFishSpawner: the tutorial room's own fish. No server sends fish there: every 3 s the spawner hands the fish
// manager one fish of the intro record, with the next id, until six have come; then it stops spawning and freezes
// every fish so the guide can point at one. The guide and the room switch spawning on and off through its flag, and
// each spawn after the sixth stops and freezes again.
#include <cstdint>
#include "Game/Data/MonoSingleton.h"
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"

class TutorialFishSpawner : public MonoSingleton<TutorialFishSpawner>
{
    ORVEL_CLASS(TutorialFishSpawner)
public:
    static constexpr int32_t kFirstFishId = 3000;
    static constexpr int32_t kFishKind = 11;
    static constexpr int32_t kPathIndex = 4;
    static constexpr int32_t kFreezeAfter = 6;
    static constexpr float kSpawnSeconds = 3.0f;
    ORVEL_DECLARE_FIELD_WITH(spawningEnabled, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(introRecord, (.NotSerialized()), managed::Ref<Message9>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    // The spawn loop, for ever: one tick every 3 s, counting its own spawns.
    ORVEL_DECLARE_METHOD(IntroRoutine, managed::Enumerator());
    // One tick of the loop: nothing while spawning is off; a spawn, and from the sixth on the freeze.
    void Tick(int32_t& spawned);
};
