#pragma once
// ExchangeModel: the exchange: two catalogues the exchange balance buys from and the list of exchanges
// made, merged from the server's list messages; the exchange panel is redrawn once shortly after a burst of
// them.
#include <cstdint>
#include "Game/Data/Singleton.h"
#include "Game/Net/PayloadRecords.h"
#include "Game/Net/WireRecords.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

// One catalogue entry.
class ExchangeItem : public System::Object
{
    ORVEL_CLASS(ExchangeItem)
public:
    ORVEL_DECLARE_FIELD(Flag, uint8_t);
    ORVEL_DECLARE_FIELD(Id, int32_t);
    ORVEL_DECLARE_FIELD(Cost, int32_t);
    ORVEL_DECLARE_FIELD(Stock, int64_t);
    ORVEL_DECLARE_FIELD(Factor, float);
    ORVEL_DECLARE_FIELD(Description, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(IconName, managed::Ref<System::String>);

    void Ctor();
};

// One exchange the player made.
class ExchangeRecord : public System::Object
{
    ORVEL_CLASS(ExchangeRecord)
public:
    ORVEL_DECLARE_FIELD(Status, uint8_t);
    ORVEL_DECLARE_FIELD(Count, int32_t);
    ORVEL_DECLARE_FIELD(Name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Text, managed::Ref<System::String>);

    void Ctor();
};

class ExchangeModel : public Singleton<ExchangeModel>
{
    ORVEL_CLASS(ExchangeModel)
public:
    using ItemList = System::Collections::Generic::List<ExchangeItem>;
    using RecordList = System::Collections::Generic::List<ExchangeRecord>;
    static constexpr float kRedrawAfterSeconds = 0.05f;
    static constexpr int32_t kResultWaitingReason = 5;

    ORVEL_DECLARE_FIELD(ItemsA, managed::Ref<ItemList>);
    ORVEL_DECLARE_FIELD(ItemsB, managed::Ref<ItemList>);
    ORVEL_DECLARE_FIELD(Records, managed::Ref<RecordList>);
    ORVEL_DECLARE_FIELD(refreshTimer, float);
    ORVEL_DECLARE_FIELD(refreshPending, bool);
    ORVEL_DECLARE_FIELD(Loaded, bool);
    ORVEL_DECLARE_FIELD(RefreshDelay, float);

    void Ctor();
    bool get_Loaded() { return Loaded; }
    ORVEL_EXPOSE(get_Loaded);
    void set_Loaded(bool value) { Loaded = value; }
    ORVEL_EXPOSE(set_Loaded);
    float get_RefreshDelay() { return RefreshDelay; }
    ORVEL_EXPOSE(get_RefreshDelay);
    ORVEL_DECLARE_STATIC_METHOD(GetBalance, int64_t());
    ORVEL_DECLARE_METHOD(OnMessage47, void(Message47* record));
    ORVEL_DECLARE_METHOD(OnMessage48, void(managed::Array<CatalogueRecord>* records));
    ORVEL_DECLARE_METHOD(OnMessage49, void(managed::Array<CatalogueRecord>* records));
    ORVEL_DECLARE_METHOD(OnMessage50, void(managed::Array<ExchangeEntry>* entries));
    ORVEL_DECLARE_METHOD(Reset, void());
    ORVEL_DECLARE_METHOD(TickRefresh, void());
    // Redraws the exchange panel when it is shown.
    ORVEL_DECLARE_STATIC_METHOD(RefreshShownPanel, void());
    int32_t CountA() { return ItemsA->get_Count(); }
    ORVEL_EXPOSE(CountA);
    int32_t CountB() { return ItemsB->get_Count(); }
    ORVEL_EXPOSE(CountB);
    int32_t CountC() { return Records->get_Count(); }
    ORVEL_EXPOSE(CountC);
    ORVEL_DECLARE_METHOD(GetEntryA, managed::Ref<ExchangeItem>(int32_t index));
    ORVEL_DECLARE_METHOD(GetEntryB, managed::Ref<ExchangeItem>(int32_t index));
    ORVEL_DECLARE_METHOD(GetEntryC, managed::Ref<ExchangeRecord>(int32_t index));
    ORVEL_DECLARE_METHOD(IndexInA, int32_t(int32_t id));
    ORVEL_DECLARE_METHOD(IndexInB, int32_t(int32_t id));
    ORVEL_DECLARE_STATIC_METHOD(RequestLoad, void());
    ORVEL_DECLARE_STATIC_METHOD(RequestAction2, void());
    ORVEL_DECLARE_STATIC_METHOD(RequestAction3, void());
    ORVEL_DECLARE_METHOD(ClearCAndRequest1, void());
    ORVEL_DECLARE_STATIC_METHOD(SendEntry, void(int32_t itemId, int32_t kind, System::String* text, System::String* password));

private:
    void MergeCatalogue(bool secondList, managed::Array<CatalogueRecord>* records);
    static void FillItem(ExchangeItem* item, CatalogueRecord* record);
};
