#include "Game/Panels/DailyBonusPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(DailyBonusPanel, PanelBase, "Assembly-CSharp.dll", "", "DailyBonusPanel")
{
}

void DailyBonusPanel::Ctor()
{
    PanelBase::Ctor();
}

DailyBonusPanel* DailyBonusPanel::get_Instance()
{
    return LoadedPanel<DailyBonusPanel>(instance, kPrefabName);
}

void DailyBonusPanel::PlayClaimEffect()
{
    HandlerCalls::Record("DailyBonusPanel.PlayClaimEffect");
}
