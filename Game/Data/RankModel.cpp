#include "Game/Data/RankModel.h"

#include "Game/Data/GameState.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/ModelTrace.h"
#include "Game/Panels/LeaderboardPanel.h"
#include "Game/Panels/WaitingPanel.h"
#include "Platform/Managed/Boxing.h"

using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(RankModel, Singleton<RankModel>, "Assembly-CSharp.dll", "", "RankModel")
{
}

void RankModel::Ctor()
{
    Singleton<RankModel>::Ctor();
    Lists = managed::New<System::Collections::Hashtable>();
}

void RankModel::RequestQuery(int32_t kind)
{
    GameRequest::get_Instance()->SendRankQuery(kind);
}

void RankModel::OnRankList(int32_t kind, managed::Array<RankRow>* rows)
{
    // Lists that come while the lobby is not up are dropped: the next opening asks again.
    if (!OrvelEngine::Object::op_Implicit(GameState::get_Instance()->get_LobbyController().Get()))
        return;
    WaitingPanel::get_Instance()->Hide(kWaitingReason);
    Lists->set_Item(managed::Box(kind).Borrow(), rows);
    ModelTrace::Line("ranking kind %d: %d rows", kind, rows == nullptr ? 0 : rows->get_Length());
    LeaderboardPanel::get_Instance()->Show(kind);
}

Ref<managed::Array<RankRow>> RankModel::GetList(int32_t kind)
{
    return managed::As<managed::Array<RankRow>>(Lists->get_Item(managed::Box(kind).Borrow()));
}

Ref<String> RankModel::GetKindIcon(int32_t kind)
{
    switch (kind)
    {
    case 4: return String::New(kIconKind4);
    case 5: return String::New(kIconKind5);
    case 14: return String::New(kIconKind14);
    default: return String::New(kIconOther);
    }
}

void RankModel::Reset()
{
    Lists->Clear();
    ModelTrace::Line("ranking reset");
}
