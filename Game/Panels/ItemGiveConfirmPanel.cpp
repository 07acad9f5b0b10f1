#include "Game/Panels/ItemGiveConfirmPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(ItemGiveConfirmPanel, PanelBase, "Assembly-CSharp.dll", "", "ItemGiveConfirmPanel")
{
}

void ItemGiveConfirmPanel::Ctor()
{
    PanelBase::Ctor();
}

ItemGiveConfirmPanel* ItemGiveConfirmPanel::get_Instance()
{
    return LoadedPanel<ItemGiveConfirmPanel>(instance, kPrefabName);
}

void ItemGiveConfirmPanel::OnGiveDone()
{
    HandlerCalls::Record("ItemGiveConfirmPanel.OnGiveDone");
}
