#include "Game/Shell/Panel61.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(Panel61, PanelBase, "Assembly-CSharp.dll", "", "Panel61")
{
}

void Panel61::Ctor()
{
    PanelBase::Ctor();
}

Panel61* Panel61::get_Instance()
{
    return LoadedPanel<Panel61>(instance, kPrefabName);
}

// Nothing plays until the pop-up's show lands, so the table is never kept waiting for it.
void Panel61::Play()
{
    HandlerCalls::Record("Panel61.Play");
}

void Panel61::OnMessage61(int32_t /*a*/, int32_t /*b*/)
{
    HandlerCalls::Record("Panel61.OnMessage61");
}
