#include "Game/Panels/LeaderboardPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(LeaderboardPanel, PanelBase, "Assembly-CSharp.dll", "", "LeaderboardPanel")
{
}

void LeaderboardPanel::Ctor()
{
    PanelBase::Ctor();
}

LeaderboardPanel* LeaderboardPanel::get_Instance()
{
    return LoadedPanel<LeaderboardPanel>(instance, kPrefabName);
}

void LeaderboardPanel::Show(int32_t /*kind*/)
{
    HandlerCalls::Record("LeaderboardPanel.Show");
}
