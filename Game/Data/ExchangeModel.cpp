#include "Game/Data/ExchangeModel.h"

#include "Game/Data/HandlerCalls.h"

ORVEL_DEFINE_CLASS(ExchangeModel, Singleton<ExchangeModel>, "Assembly-CSharp.dll", "", "ExchangeModel")
{
}

void ExchangeModel::Ctor()
{
    Singleton<ExchangeModel>::Ctor();
}

void ExchangeModel::OnMessage47(Message47* /*record*/)
{
    HandlerCalls::Record("ExchangeModel.OnMessage47");
}

void ExchangeModel::OnMessage48(managed::Array<CatalogueRecord>* /*records*/)
{
    HandlerCalls::Record("ExchangeModel.OnMessage48");
}

void ExchangeModel::OnMessage49(managed::Array<CatalogueRecord>* /*records*/)
{
    HandlerCalls::Record("ExchangeModel.OnMessage49");
}

void ExchangeModel::OnMessage50(managed::Array<ExchangeEntry>* /*entries*/)
{
    HandlerCalls::Record("ExchangeModel.OnMessage50");
}

void ExchangeModel::Reset()
{
    HandlerCalls::Record("ExchangeModel.Reset");
}

void ExchangeModel::TickRefresh()
{
    HandlerCalls::Record("ExchangeModel.TickRefresh");
}

void ExchangeModel::RefreshShownPanel()
{
    HandlerCalls::Record("ExchangeModel.RefreshShownPanel");
}
