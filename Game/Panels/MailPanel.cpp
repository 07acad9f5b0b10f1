#include "Game/Panels/MailPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(MailPanel, PanelBase, "Assembly-CSharp.dll", "", "MailPanel")
{
}

void MailPanel::Ctor()
{
    PanelBase::Ctor();
}

MailPanel* MailPanel::get_Instance()
{
    return LoadedPanel<MailPanel>(instance, kPrefabName);
}

void MailPanel::OnData(int32_t /*mailId*/)
{
    HandlerCalls::Record("MailPanel.OnData");
}
