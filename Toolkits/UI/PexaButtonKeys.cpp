#include "Toolkits/UI/PexaButtonKeys.h"

ORVEL_DEFINE_CLASS(PexaButtonKeys, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaButtonKeys") {}
