#include "Game/Fishing/FishingSceneController.h"

#include "Game/Data/GameState.h"
#include "Game/Fishing/TableHudShared.h"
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
    FishingHud::MakeSharedState(*this);
    controlBlinkTweens = managed::New<List<PexaTweenBase>>();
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
