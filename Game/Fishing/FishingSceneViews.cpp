#include "Game/Fishing/SeatView.h"
#include "Game/Fishing/SkillBarView.h"

ORVEL_DEFINE_CLASS(SeatView, System::Object, "Assembly-CSharp.dll", "", "SeatView")
{
}

ORVEL_DEFINE_CLASS(SkillBarView, System::Object, "Assembly-CSharp.dll", "", "SkillBarView")
{
}
