// The typed wire records: class records, and their registration with the JSON codec.
#include "Game/Net/WireRecords.h"

#include <mutex>

#include "Game/Net/JsonCodec.h"

ORVEL_DEFINE_CLASS(PlayerData, System::Object, "Assembly-CSharp.dll", "", "PlayerData")
{
}
ORVEL_DEFINE_CLASS(SeatData, System::Object, "Assembly-CSharp.dll", "", "SeatData")
{
}
ORVEL_DEFINE_CLASS(SettingEntry, System::Object, "Assembly-CSharp.dll", "", "SettingEntry")
{
}
ORVEL_DEFINE_CLASS(BulletData, System::Object, "Assembly-CSharp.dll", "", "BulletData")
{
}
ORVEL_DEFINE_CLASS(FishHit, System::Object, "Assembly-CSharp.dll", "", "FishHit")
{
}
ORVEL_DEFINE_CLASS(ListEntry, System::Object, "Assembly-CSharp.dll", "", "ListEntry")
{
}
ORVEL_DEFINE_CLASS(CatalogueRecord, System::Object, "Assembly-CSharp.dll", "", "CatalogueRecord")
{
}
ORVEL_DEFINE_CLASS(ExchangeEntry, System::Object, "Assembly-CSharp.dll", "", "ExchangeEntry")
{
}
ORVEL_DEFINE_CLASS(MailRecord, System::Object, "Assembly-CSharp.dll", "", "MailRecord")
{
}
ORVEL_DEFINE_CLASS(RankRow, System::Object, "Assembly-CSharp.dll", "", "RankRow")
{
}
ORVEL_DEFINE_CLASS(ShopTabRecord, System::Object, "Assembly-CSharp.dll", "", "ShopTabRecord")
{
}
ORVEL_DEFINE_CLASS(RewardRecord, System::Object, "Assembly-CSharp.dll", "", "RewardRecord")
{
}
ORVEL_DEFINE_CLASS(ProductRecord, System::Object, "Assembly-CSharp.dll", "", "ProductRecord")
{
}
ORVEL_DEFINE_CLASS(PurchaseRecord, System::Object, "Assembly-CSharp.dll", "", "PurchaseRecord")
{
}

namespace WireRecords
{
void RegisterAll()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const managed::ClassRecord* klass :
             {PlayerData::Class(), SeatData::Class(), SettingEntry::Class(), BulletData::Class(), FishHit::Class(),
              ListEntry::Class(), CatalogueRecord::Class(), ExchangeEntry::Class(), MailRecord::Class(),
              RankRow::Class(), ShopTabRecord::Class(), ProductRecord::Class(), PurchaseRecord::Class()})
            JsonCodec::RegisterWireType(klass);
    });
}
} // namespace WireRecords
