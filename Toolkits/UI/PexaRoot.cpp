#include "Toolkits/UI/PexaRoot.h"

ORVEL_DEFINE_CLASS(PexaRoot, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaRoot") {}
