#include "Game/Panels/Panel74.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(Panel74, PanelBase, "Assembly-CSharp.dll", "", "Panel74")
{
}

void Panel74::Ctor()
{
    PanelBase::Ctor();
}

Panel74* Panel74::get_Instance()
{
    return LoadedPanel<Panel74>(instance, kPrefabName);
}

void Panel74::OnMessage74(int32_t /*result*/)
{
    HandlerCalls::Record("Panel74.OnMessage74");
}
