#include "Game/Panels/ShopPanel.h"

#include "Game/Panels/PanelInstance.h"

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
