#pragma once
// BagModel: the bag model. Declared with the routes the message pump takes to it.
#include <cstdint>
#include "Game/Data/Singleton.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class BagModel : public Singleton<BagModel>
{
    ORVEL_CLASS(BagModel)
public:

    void Ctor();
    ORVEL_DECLARE_METHOD(OnSendResult, void(int32_t result, int32_t value1));
    ORVEL_DECLARE_METHOD(OnAction2Result, void(int32_t result));
    ORVEL_DECLARE_METHOD(OnTargetResult, void(int32_t value1, int32_t value2, System::String* text));
    ORVEL_DECLARE_METHOD(OnItemList, void(managed::Array<int32_t>* list1, managed::Array<int32_t>* list2));
    ORVEL_DECLARE_METHOD(Reset, void());
};
