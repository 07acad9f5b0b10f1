#include "Game/Panels/GunUpgradePanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(GunUpgradePanel, PanelBase, "Assembly-CSharp.dll", "", "GunUpgradePanel")
{
}

void GunUpgradePanel::Ctor()
{
    PanelBase::Ctor();
}

GunUpgradePanel* GunUpgradePanel::get_Instance()
{
    return LoadedPanel<GunUpgradePanel>(instance, kPrefabName);
}

void GunUpgradePanel::OnMessage21(int32_t /*gunId*/, int32_t /*level*/)
{
    HandlerCalls::Record("GunUpgradePanel.OnMessage21");
}

void GunUpgradePanel::Refresh()
{
    HandlerCalls::Record("GunUpgradePanel.Refresh");
}
