#include "Game/Fishing/TutorialFishSpawner.h"

#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/SceneHelpers.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "ScriptAPI/YieldInstruction.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(TutorialFishSpawner, MonoSingleton<TutorialFishSpawner>, "Assembly-CSharp.dll", "", "TutorialFishSpawner") {}

void TutorialFishSpawner::Ctor()
{
    spawningEnabled = true;
    introRecord = managed::New<Message9>();
}

void TutorialFishSpawner::Start()
{
    Ref<TutorialFishSpawner> keep(this);
    introRecord->value0 = kFirstFishId;
    introRecord->value3 = 1;
    introRecord->fishKind = static_cast<uint8_t>(kFishKind);
    introRecord->value2 = 0;
    introRecord->value4 = static_cast<uint8_t>(kPathIndex);
    introRecord->groupCount = 1;
    introRecord->value6 = -1;
    StartCoroutine(IntroRoutine());
}

managed::Enumerator TutorialFishSpawner::IntroRoutine()
{
    Ref<TutorialFishSpawner> owner(this);
    int32_t spawned = 0;
    for (;;)
    {
        owner->Tick(spawned);
        co_yield managed::New<OrvelEngine::WaitForSeconds>(kSpawnSeconds);
    }
}

void TutorialFishSpawner::Tick(int32_t& spawned)
{
    Ref<TutorialFishSpawner> keep(this);
    if (!spawningEnabled)
        return;
    ++spawned;
    introRecord->value0 = introRecord->value0 + 1;
    introRecord->value4 = static_cast<uint8_t>(kPathIndex);
    managed::NullCheck(FishManager::Instance.Get())->Spawn(introRecord.Get());
    LobbyPanelTrace::Line("tutorial spawner: fish %d", introRecord->value0);
    if (spawned < kFreezeAfter)
        return;
    spawningEnabled = false;
    SceneHelpers::get_Instance()->PauseAllFish(false);
    LobbyPanelTrace::Line("tutorial spawner: %d fish, all frozen", spawned);
}
