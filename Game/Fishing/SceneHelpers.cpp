#include "Game/Fishing/SceneHelpers.h"

ORVEL_DEFINE_CLASS(SceneHelpers, Singleton<SceneHelpers>, "Assembly-CSharp.dll", "", "SceneHelpers") {}
