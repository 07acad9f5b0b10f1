#include "Game/Panels/AccountInfoPanel.h"

#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"

ORVEL_DEFINE_CLASS(AccountInfoPanel, PanelBase, "Assembly-CSharp.dll", "", "AccountInfoPanel")
{
}

void AccountInfoPanel::Ctor()
{
    PanelBase::Ctor();
}

AccountInfoPanel* AccountInfoPanel::get_Instance()
{
    return LoadedPanel<AccountInfoPanel>(instance, kPrefabName);
}

void AccountInfoPanel::OnLoginData()
{
    if (!get_gameObject()->get_activeSelf())
        return;
    WaitingPanel::get_Instance()->Hide(kWaitingReason);
}
