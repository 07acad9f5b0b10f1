#include "Game/Data/BagModel.h"

#include "Game/Data/HandlerCalls.h"

ORVEL_DEFINE_CLASS(BagModel, Singleton<BagModel>, "Assembly-CSharp.dll", "", "BagModel")
{
}

void BagModel::Ctor()
{
    Singleton<BagModel>::Ctor();
}

void BagModel::OnSendResult(int32_t /*result*/, int32_t /*value1*/)
{
    HandlerCalls::Record("BagModel.OnSendResult");
}

void BagModel::OnAction2Result(int32_t /*result*/)
{
    HandlerCalls::Record("BagModel.OnAction2Result");
}

void BagModel::OnTargetResult(int32_t /*value1*/, int32_t /*value2*/, System::String* /*text*/)
{
    HandlerCalls::Record("BagModel.OnTargetResult");
}

void BagModel::OnItemList(managed::Array<int32_t>* /*list1*/, managed::Array<int32_t>* /*list2*/)
{
    HandlerCalls::Record("BagModel.OnItemList");
}

void BagModel::Reset()
{
    HandlerCalls::Record("BagModel.Reset");
}
