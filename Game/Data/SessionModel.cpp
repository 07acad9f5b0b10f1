#include "Game/Data/SessionModel.h"

#include "Game/Data/HandlerCalls.h"

ORVEL_DEFINE_CLASS(SessionModel, Singleton<SessionModel>, "Assembly-CSharp.dll", "", "SessionModel")
{
}

void SessionModel::Ctor()
{
    Singleton<SessionModel>::Ctor();
}

void SessionModel::OnConnectionStatus(int32_t /*status*/, System::String* /*text*/)
{
    HandlerCalls::Record("SessionModel.OnConnectionStatus");
}

void SessionModel::OnResultCode(int32_t /*code*/)
{
    HandlerCalls::Record("SessionModel.OnResultCode");
}

void SessionModel::set_IsRestart(bool value)
{
    IsRestart = value;
}
