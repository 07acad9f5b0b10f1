#include "Game/Panels/PlayerInfoBar.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Data/LoadedOnce.h"

ORVEL_DEFINE_CLASS(PlayerInfoBar, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PlayerInfoBar")
{
}

void PlayerInfoBar::Ctor()
{
}

PlayerInfoBar* PlayerInfoBar::get_Instance()
{
    return LoadedOnce<PlayerInfoBar>(instance, "PlayerInfoBar");
}

void PlayerInfoBar::Refresh()
{
    HandlerCalls::Record("PlayerInfoBar.Refresh");
}

void PlayerInfoBar::RefreshIfShown()
{
    HandlerCalls::Record("PlayerInfoBar.RefreshIfShown");
}
