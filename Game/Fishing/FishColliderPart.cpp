#include "Game/Fishing/FishColliderPart.h"

#include "Game/Fishing/Fish.h"

ORVEL_DEFINE_CLASS(FishColliderPart, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "FishColliderPart") {}

void FishColliderPart::Ctor()
{
}
