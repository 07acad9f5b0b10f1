#include "Toolkits/UI/PexaDragDropContainer.h"

ORVEL_DEFINE_CLASS(PexaDragDropContainer, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaDragDropContainer") {}
