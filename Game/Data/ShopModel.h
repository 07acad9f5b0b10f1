#pragma once
// ShopModel: the shop model. Declared with the routes the message pump takes to it.
#include <cstdint>
#include "Game/Data/Singleton.h"
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class ShopModel : public Singleton<ShopModel>
{
    ORVEL_CLASS(ShopModel)
public:

    void Ctor();
    ORVEL_DECLARE_METHOD(OnPurchaseNotice, void(int32_t value0, int32_t value1));
    ORVEL_DECLARE_METHOD(OnOrderResult, void(int32_t result, int32_t value1, int32_t value2, System::String* text));
    ORVEL_DECLARE_METHOD(OnTabList, void(int32_t value1, int32_t value2, managed::Array<ShopTabRecord>* tabs));
    ORVEL_DECLARE_METHOD(OnTabProducts, void(int32_t value1, int32_t value2, int32_t value3, managed::Array<ProductRecord>* products));
    ORVEL_DECLARE_METHOD(Reset, void());
};
