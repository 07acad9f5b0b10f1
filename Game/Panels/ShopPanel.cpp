#include "Game/Panels/ShopPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"

ORVEL_DEFINE_CLASS(ShopPanel, PanelBase, "Assembly-CSharp.dll", "", "ShopPanel")
{
}

void ShopPanel::Ctor()
{
    PanelBase::Ctor();
}

ShopPanel* ShopPanel::get_Instance()
{
    return LoadedPanel<ShopPanel>(instance, kPrefabName);
}

void ShopPanel::OnModelEvent(int32_t /*kind*/)
{
    HandlerCalls::Record("ShopPanel.OnModelEvent");
}

void ShopPanel::HideWaiting(int32_t /*value*/)
{
    WaitingPanel::get_Instance()->Hide(WaitingPanel::kAnyReason);
}
