#include "Game/Shell/LobbyController.h"

ORVEL_DEFINE_CLASS(LobbyController, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "LobbyController")
{
}

void LobbyController::Start()
{
}

void LobbyController::OnDestroy()
{
}
