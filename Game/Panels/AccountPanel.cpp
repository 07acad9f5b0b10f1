#include "Game/Panels/AccountPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Data/LoadedOnce.h"

ORVEL_DEFINE_CLASS(AccountPanel, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "AccountPanel")
{
}

void AccountPanel::Ctor()
{
}

AccountPanel* AccountPanel::get_Instance()
{
    return LoadedOnce<AccountPanel>(instance, "AccountPanel");
}

void AccountPanel::OnMessage65(int32_t /*result*/)
{
    HandlerCalls::Record("AccountPanel.OnMessage65");
}

void AccountPanel::OnLoginData()
{
    HandlerCalls::Record("AccountPanel.OnLoginData");
}

void AccountPanel::OnResultCode(int32_t /*code*/)
{
    HandlerCalls::Record("AccountPanel.OnResultCode");
}
