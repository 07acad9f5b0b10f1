#include "Game/Fishing/TutorialGuide.h"

ORVEL_DEFINE_CLASS(TutorialGuide, MonoSingleton<TutorialGuide>, "Assembly-CSharp.dll", "", "TutorialGuide") {}

void TutorialGuide::HitFeedback()
{
    ++hitFeedbacks;
}
