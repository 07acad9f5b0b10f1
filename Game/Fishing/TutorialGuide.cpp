#include "Game/Fishing/TutorialGuide.h"

ORVEL_DEFINE_CLASS(TutorialGuide, MonoSingleton<TutorialGuide>, "Assembly-CSharp.dll", "", "TutorialGuide") {}

void TutorialGuide::HitFeedback()
{
    ++hitFeedbacks;
}

managed::Enumerator TutorialGuide::ShowStepRoutine(managed::Ref<System::String> target, int32_t mode)
{
    shownStepTarget = target;
    shownStepMode = mode;
    ++stepsShown;
    co_return;
}
