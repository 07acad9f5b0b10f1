#include "Game/Panels/ItemPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(ItemPanel, PanelBase, "Assembly-CSharp.dll", "", "ItemPanel")
{
}

void ItemPanel::Ctor()
{
    PanelBase::Ctor();
}

ItemPanel* ItemPanel::get_Instance()
{
    return LoadedPanel<ItemPanel>(instance, kPrefabName);
}

void ItemPanel::OnResult(int32_t /*value1*/, int32_t /*value2*/, System::String* /*text*/)
{
    HandlerCalls::Record("ItemPanel.OnResult");
}
