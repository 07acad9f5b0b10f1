#include "Game/Shell/PairedListPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(PairedListPanel, PanelBase, "Assembly-CSharp.dll", "", "PairedListPanel")
{
}

void PairedListPanel::Ctor()
{
    PanelBase::Ctor();
}

PairedListPanel* PairedListPanel::get_Instance()
{
    return LoadedPanel<PairedListPanel>(instance, kPrefabName);
}

void PairedListPanel::Refresh()
{
    HandlerCalls::Record("PairedListPanel.Refresh");
}

void PairedListPanel::ExpireRecords()
{
    HandlerCalls::Record("PairedListPanel.ExpireRecords");
}

void PairedListPanel::Rebuild()
{
    HandlerCalls::Record("PairedListPanel.Rebuild");
}
