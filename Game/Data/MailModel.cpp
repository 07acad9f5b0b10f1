#include "Game/Data/MailModel.h"

#include "Game/Data/HandlerCalls.h"

ORVEL_DEFINE_CLASS(MailModel, Singleton<MailModel>, "Assembly-CSharp.dll", "", "MailModel")
{
}

void MailModel::Ctor()
{
    Singleton<MailModel>::Ctor();
}

void MailModel::OnMailList(managed::Array<MailRecord>* /*mails*/)
{
    HandlerCalls::Record("MailModel.OnMailList");
}

void MailModel::OnMailResult(int32_t /*result*/, int32_t /*value1*/, int32_t /*value2*/)
{
    HandlerCalls::Record("MailModel.OnMailResult");
}

void MailModel::Reset()
{
    HandlerCalls::Record("MailModel.Reset");
}
