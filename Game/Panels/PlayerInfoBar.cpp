#include "Game/Panels/PlayerInfoBar.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(PlayerInfoBar, PanelBase, "Assembly-CSharp.dll", "", "PlayerInfoBar")
{
}

void PlayerInfoBar::Ctor()
{
    PanelBase::Ctor();
}

PlayerInfoBar* PlayerInfoBar::get_Instance()
{
    return LoadedPanel<PlayerInfoBar>(instance, kPrefabName);
}

void PlayerInfoBar::Refresh()
{
    HandlerCalls::Record("PlayerInfoBar.Refresh");
}

void PlayerInfoBar::RefreshIfShown()
{
    HandlerCalls::Record("PlayerInfoBar.RefreshIfShown");
}
