#pragma once
// RankModel: the ranking lists the server sent, one per ranking kind, so each kind is asked for once per
// reset; and the icon the ranking panel draws for a row's kind.
#include <cstdint>
#include "Game/Data/Singleton.h"
#include "Game/Net/WireRecords.h"
#include "Platform/Bcl/Collections/Hashtable.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class RankModel : public Singleton<RankModel>
{
    ORVEL_CLASS(RankModel)
public:
    static constexpr int32_t kWaitingReason = 8;
    // Sprites of the UI atlas for the rows' kinds.
    static constexpr char kIconKind4[] = "rank_icon_gold";
    static constexpr char kIconKind5[] = "rank_icon_level";
    static constexpr char kIconKind14[] = "rank_icon_points";
    static constexpr char kIconOther[] = "rank_icon_other";

    // Kind (boxed) -> the rows of the list as received.
    ORVEL_DECLARE_FIELD(Lists, managed::Ref<System::Collections::Hashtable>);

    void Ctor();
    ORVEL_DECLARE_STATIC_METHOD(RequestQuery, void(int32_t kind));
    ORVEL_DECLARE_METHOD(OnRankList, void(int32_t kind, managed::Array<RankRow>* rows));
    ORVEL_DECLARE_STATIC_METHOD(GetKindIcon, managed::Ref<System::String>(int32_t kind));
    // The stored rows of the kind, or null.
    ORVEL_DECLARE_METHOD(GetList, managed::Ref<managed::Array<RankRow>>(int32_t kind));
    ORVEL_DECLARE_METHOD(Reset, void());
};
