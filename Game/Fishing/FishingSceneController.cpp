#include "Game/Fishing/FishingSceneController.h"

#include "Game/Data/GameState.h"
#include "Game/Fishing/TableNames.h"
#include "ScriptAPI/Debug.h"

ORVEL_DEFINE_CLASS(FishingSceneController, MonoSingleton<FishingSceneController>, "Assembly-CSharp.dll", "", "FishingSceneController")
{
}

namespace
{
constexpr char kSeatOutOfRange[] = "FishingSceneController: ignored a seat outside 0 to 3: ";
}

void FishingSceneController::Ctor()
{
    namespace N = TableNames;
    skillActive = managed::Array<bool>::New(SkillBarView::kSlotCount);
    seatOccupied = managed::Array<bool>::New(kSeatCount);
    seatNames = managed::Array<System::String>::New(kSeatCount);
    seatGold = managed::Array<int64_t>::New(kSeatCount);
    seatGunKinds = managed::Array<int32_t>::New(kSeatCount);
    seatUserIds = managed::Array<int32_t>::New(kSeatCount);
    toggleSpriteNames = managed::Array<System::String>::New(2);
    (*toggleSpriteNames)[0] = System::String::New(N::kToggleOffSprite);
    (*toggleSpriteNames)[1] = System::String::New(N::kToggleOnSprite);
    specialGunSpriteNames = managed::New<Dictionary<int32_t, System::String>>();
    gameState = GameState::get_Instance();
    seatViews = managed::Array<SeatView>::New(kSeatCount);
    localSeatView = managed::New<SeatView>();
    emptySeatMarks = managed::Array<GameObject>::New(kSeatCount);
    controlColliders = managed::New<List<OrvelEngine::Collider>>();
    controlBlinkTweens = managed::New<List<PexaTweenBase>>();
    menuTriggers = managed::Array<PexaTweenTrigger>::New(0);
    noticeQueue = managed::New<List<System::String>>();
    noticeIdle = true;
    skillBar = managed::New<SkillBarView>();
    rewardBoxTweens = managed::Array<PexaTweenBase>::New(4);
    lockExcludeFishId = -2;
    itemIds = managed::Array<int32_t>::New(kItemCount);
    for (int32_t i = 0; i < kItemCount; ++i)
        (*itemIds)[i] = N::kItemIds[i];
    itemCountLabels = managed::New<Dictionary<int32_t, UILabel>>();
}

bool FishingSceneController::IsSeatIndex(int32_t seat)
{
    if (seat >= 0 && seat < kSeatCount)
        return true;
    OrvelEngine::Debug::LogWarning(System::String::Concat(System::String::New(kSeatOutOfRange).Borrow(),
                                                          System::String::New(std::to_string(seat)).Borrow()).Get());
    return false;
}
