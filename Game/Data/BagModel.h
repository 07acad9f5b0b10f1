#pragma once
// BagModel: the player's items as the server last reported them, the bag view the bag panel draws (owned
// items with the bag tag, highest id first), and the bag's three requests and their answers. Item 14 is
// mirrored into the local player's exchange balance whenever its count changes.
#include <cstdint>
#include "Game/Data/Singleton.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/String.h"

// One item's description from the item table.
class ItemInfo : public System::Object
{
    ORVEL_CLASS(ItemInfo)
public:
    ORVEL_DECLARE_FIELD(Id, int32_t);
    ORVEL_DECLARE_FIELD(Description, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Value, float);

    void Ctor();
};

using CountChanged = managed::Delegate<void(int32_t)>;

// An owned item and its count; the callback hears every count set through the setter.
class BagItem : public System::Object
{
    ORVEL_CLASS(BagItem)
public:
    ORVEL_DECLARE_FIELD(Info, managed::Ref<ItemInfo>);
    ORVEL_DECLARE_FIELD(Count, int32_t);
    ORVEL_DECLARE_FIELD(OnCountChanged, managed::Ref<CountChanged>);

    void Ctor() {}
    int32_t get_ItemId() { return managed::NullCheck(Info.Get())->Id; }
    ORVEL_EXPOSE(get_ItemId);
    int32_t get_Count() { return Count; }
    ORVEL_EXPOSE(get_Count);
    ORVEL_DECLARE_METHOD(set_Count, void(int32_t count));
    managed::Ref<ItemInfo> get_Info() { return Info; }
    ORVEL_EXPOSE(get_Info);
    void set_Info(ItemInfo* value) { Info = value; }
    ORVEL_EXPOSE(set_Info);
    void set_OnCountChanged(CountChanged* value) { OnCountChanged = value; }
    ORVEL_EXPOSE(set_OnCountChanged);
};

class BagModel : public Singleton<BagModel>
{
    ORVEL_CLASS(BagModel)
public:
    using ItemList = System::Collections::Generic::List<BagItem>;
    using ViewTable = System::Collections::Generic::Dictionary<System::String, ItemList>;

    // The tag of the bag's items in the item table, and the view's key.
    static constexpr char kBagTag[] = "bag";
    static constexpr int32_t kExchangeItemId = 14;
    static constexpr int32_t kRequestWaitingReason = 2;
    static constexpr int32_t kTargetWaitingReason = 3;
    static constexpr char kUnequalListsLine[] = "BagModel: item list with %d ids and %d counts, nothing applied";

    ORVEL_DECLARE_FIELD(Items, managed::Ref<ItemList>);
    ORVEL_DECLARE_FIELD(Views, managed::Ref<ViewTable>);

    void Ctor();
    ORVEL_DECLARE_METHOD(OnItemList, void(managed::Array<int32_t>* itemIds, managed::Array<int32_t>* counts));
    ORVEL_DECLARE_STATIC_METHOD(OnSendResult, void(int32_t result, int32_t value));
    ORVEL_DECLARE_STATIC_METHOD(OnAction2Result, void(int32_t result));
    ORVEL_DECLARE_STATIC_METHOD(OnTargetResult, void(int32_t value1, int32_t value2, System::String* text));
    ORVEL_DECLARE_STATIC_METHOD(RequestSendItems,
                                void(int32_t targetId, managed::Array<int32_t>* itemIds, managed::Array<int32_t>* counts));
    ORVEL_DECLARE_STATIC_METHOD(RequestAction2, void(int32_t itemId, int32_t count));
    ORVEL_DECLARE_STATIC_METHOD(RequestCheckTarget, void(int32_t targetId));
    ORVEL_DECLARE_METHOD(FindItem, managed::Ref<BagItem>(int32_t itemId));
    ORVEL_DECLARE_METHOD(GetItemAt, managed::Ref<BagItem>(int32_t index));
    ORVEL_DECLARE_METHOD(GetItemCount, int32_t(int32_t itemId));
    ORVEL_DECLARE_METHOD(GetView, managed::Ref<ItemList>(System::String* key));
    ORVEL_DECLARE_METHOD(Reset, void());
    ORVEL_DECLARE_METHOD(SetCount, void(int32_t itemId, int32_t count));
    ORVEL_DECLARE_METHOD(RemoveItem, void(int32_t itemId));
    ORVEL_DECLARE_METHOD(RebuildView, void(System::String* tag));
    ORVEL_DECLARE_STATIC_METHOD(OnExchangeItemCount, void(int32_t count));
    // The view order: the larger item id first; equal ids compare equal.
    ORVEL_DECLARE_STATIC_METHOD(ItemOrder, int32_t(BagItem* a, BagItem* b));
};
