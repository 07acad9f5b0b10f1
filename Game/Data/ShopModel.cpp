#include "Game/Data/ShopModel.h"

#include "Game/Data/HandlerCalls.h"

ORVEL_DEFINE_CLASS(ShopModel, Singleton<ShopModel>, "Assembly-CSharp.dll", "", "ShopModel")
{
}

void ShopModel::Ctor()
{
    Singleton<ShopModel>::Ctor();
}

void ShopModel::OnPurchaseNotice(int32_t /*value0*/, int32_t /*value1*/)
{
    HandlerCalls::Record("ShopModel.OnPurchaseNotice");
}

void ShopModel::OnOrderResult(int32_t /*result*/, int32_t /*value1*/, int32_t /*value2*/, System::String* /*text*/)
{
    HandlerCalls::Record("ShopModel.OnOrderResult");
}

void ShopModel::OnTabList(int32_t /*value1*/, int32_t /*value2*/, managed::Array<ShopTabRecord>* /*tabs*/)
{
    HandlerCalls::Record("ShopModel.OnTabList");
}

void ShopModel::OnTabProducts(int32_t /*value1*/, int32_t /*value2*/, int32_t /*value3*/, managed::Array<ProductRecord>* /*products*/)
{
    HandlerCalls::Record("ShopModel.OnTabProducts");
}

void ShopModel::Reset()
{
    HandlerCalls::Record("ShopModel.Reset");
}
