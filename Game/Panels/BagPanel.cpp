#include "Game/Panels/BagPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(BagPanel, PanelBase, "Assembly-CSharp.dll", "", "BagPanel")
{
}

void BagPanel::Ctor()
{
    PanelBase::Ctor();
}

BagPanel* BagPanel::get_Instance()
{
    return LoadedPanel<BagPanel>(instance, kPrefabName);
}

void BagPanel::Refresh()
{
    HandlerCalls::Record("BagPanel.Refresh");
}

void BagPanel::OnResult(int32_t /*value1*/, int32_t /*value2*/, System::String* /*text*/)
{
    HandlerCalls::Record("BagPanel.OnResult");
}
