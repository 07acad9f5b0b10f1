#include "Game/Panels/ItemSellPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(ItemSellPanel, PanelBase, "Assembly-CSharp.dll", "", "ItemSellPanel")
{
}

void ItemSellPanel::Ctor()
{
    PanelBase::Ctor();
}

ItemSellPanel* ItemSellPanel::get_Instance()
{
    return LoadedPanel<ItemSellPanel>(instance, kPrefabName);
}

void ItemSellPanel::OnMessage60()
{
    HandlerCalls::Record("ItemSellPanel.OnMessage60");
}

void ItemSellPanel::Show(int32_t row)
{
    itemRef = row;
}
