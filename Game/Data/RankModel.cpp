#include "Game/Data/RankModel.h"

#include "Game/Data/HandlerCalls.h"

ORVEL_DEFINE_CLASS(RankModel, Singleton<RankModel>, "Assembly-CSharp.dll", "", "RankModel")
{
}

void RankModel::Ctor()
{
    Singleton<RankModel>::Ctor();
}

void RankModel::OnRankList(int32_t /*kind*/, managed::Array<RankRow>* /*rows*/)
{
    HandlerCalls::Record("RankModel.OnRankList");
}

void RankModel::Reset()
{
    HandlerCalls::Record("RankModel.Reset");
}
