#include "Game/Fishing/SeatHud.h"
#include "Game/Fishing/SeatView.h"
#include "Game/Fishing/SkillBarView.h"

ORVEL_DEFINE_CLASS(SeatView, System::Object, "Assembly-CSharp.dll", "", "SeatView")
{
}

ORVEL_DEFINE_CLASS(SkillBarView, System::Object, "Assembly-CSharp.dll", "", "SkillBarView")
{
}

ORVEL_DEFINE_CLASS(SeatHud, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SeatHud")
{
}

void SeatHud::SetSeat(int32_t value, int32_t seat)
{
    lastValue = value;
    lastSeat = seat;
}
