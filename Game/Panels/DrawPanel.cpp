#include "Game/Panels/DrawPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(DrawPanel, PanelBase, "Assembly-CSharp.dll", "", "DrawPanel")
{
}

void DrawPanel::Ctor()
{
    PanelBase::Ctor();
}

DrawPanel* DrawPanel::get_Instance()
{
    return LoadedPanel<DrawPanel>(instance, kPrefabName);
}

void DrawPanel::OnMessage53(Message53* /*record*/)
{
    HandlerCalls::Record("DrawPanel.OnMessage53");
}

void DrawPanel::OnMessage54(Message54* /*record*/)
{
    HandlerCalls::Record("DrawPanel.OnMessage54");
}

void DrawPanel::RefreshIfShown()
{
    HandlerCalls::Record("DrawPanel.RefreshIfShown");
}
