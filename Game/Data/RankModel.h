#pragma once
// RankModel: the ranking model. Declared with the route the message pump takes to it.
#include <cstdint>
#include "Game/Data/Singleton.h"
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class RankModel : public Singleton<RankModel>
{
    ORVEL_CLASS(RankModel)
public:

    void Ctor();
    ORVEL_DECLARE_METHOD(OnRankList, void(int32_t kind, managed::Array<RankRow>* rows));
    ORVEL_DECLARE_METHOD(Reset, void());
};
