#include "Game/Shell/BankPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Shell/BankModel.h"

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

BankPanel* BankPanel::get_Loaded()
{
    return OrvelEngine::Object::op_Implicit(instance.Get()) ? instance.Get() : nullptr;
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

void BankPanel::OnLoginResult(int32_t /*code*/)
{
    HandlerCalls::Record("BankPanel.OnLoginResult");
}

void BankPanel::OnBalanceMessage34(int64_t amount)
{
    BankModel::get_Instance()->OpenWithBalance(amount);
    MessageBox::ShowNotice(kBalance34Text);
}

void BankPanel::OnBalanceMessage35(int64_t amount)
{
    BankModel::get_Instance()->OpenWithBalance(amount);
    MessageBox::ShowNotice(kBalance35Text);
}

void BankPanel::OnEntryMessage(Message43* record)
{
    managed::NullCheck(record);
    BankModel::get_Instance()->OpenWithBalanceEntry(record->amount, record->value1);
    MessageBox::ShowNotice(kEntryText);
}

void BankPanel::Show(int32_t /*mode*/)
{
    HandlerCalls::Record("BankPanel.Show");
}
