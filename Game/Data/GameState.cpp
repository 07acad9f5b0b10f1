#include "Game/Data/GameState.h"

ORVEL_DEFINE_CLASS(GameState, System::Object, "Assembly-CSharp.dll", "", "GameState")
{
}
