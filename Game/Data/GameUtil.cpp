#include "Game/Data/GameUtil.h"

ORVEL_DEFINE_CLASS(GameUtil, System::Object, "Assembly-CSharp.dll", "", "GameUtil")
{
    c.Abstract();
    c.Sealed();
}
