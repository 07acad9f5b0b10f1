#include "Game/Panels/GunSelectPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(GunSelectPanel, PanelBase, "Assembly-CSharp.dll", "", "GunSelectPanel")
{
}

void GunSelectPanel::Ctor()
{
    PanelBase::Ctor();
}

GunSelectPanel* GunSelectPanel::get_Instance()
{
    return LoadedPanel<GunSelectPanel>(instance, kPrefabName);
}

void GunSelectPanel::OnMessage20(int32_t /*gunId*/, int32_t /*level*/)
{
    HandlerCalls::Record("GunSelectPanel.OnMessage20");
}
