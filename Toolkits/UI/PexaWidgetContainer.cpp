#include "Toolkits/UI/PexaWidgetContainer.h"

ORVEL_DEFINE_CLASS(PexaWidgetContainer, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaWidgetContainer") {}
