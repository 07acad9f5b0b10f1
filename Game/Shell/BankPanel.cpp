#include "Game/Shell/BankPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(BankPanel, PanelBase, "Assembly-CSharp.dll", "", "BankPanel")
{
}

void BankPanel::Ctor()
{
    PanelBase::Ctor();
}

BankPanel* BankPanel::get_Instance()
{
    return LoadedPanel<BankPanel>(instance, kPrefabName);
}

void BankPanel::OnMessage67(int32_t /*value*/, System::Object* /*text*/)
{
    HandlerCalls::Record("BankPanel.OnMessage67");
}

void BankPanel::OnMessage73(int32_t /*value*/)
{
    HandlerCalls::Record("BankPanel.OnMessage73");
}

void BankPanel::OnStatus(int32_t /*status*/, System::String* /*text*/)
{
    HandlerCalls::Record("BankPanel.OnStatus");
}

void BankPanel::OnResultCode(int32_t /*code*/)
{
    HandlerCalls::Record("BankPanel.OnResultCode");
}

void BankPanel::Show(int32_t /*mode*/)
{
    HandlerCalls::Record("BankPanel.Show");
}
