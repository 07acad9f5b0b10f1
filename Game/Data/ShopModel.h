#pragma once
// ShopModel: the in-game shop: the tabs the server offers, each tab's products (fetched the first time the
// tab opens), and the steps of a purchase: the order, the server's order reply (a store purchase on the
// device or a confirmation to the server) and the delivery notice.
#include <cstdint>
#include "Game/Data/Singleton.h"
#include "Game/Net/PayloadRecords.h"
#include "Game/Net/WireRecords.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

// A product of a kind-1 or kind-2 tab: one amount of something.
class ShopItem : public System::Object
{
    ORVEL_CLASS(ShopItem)
public:
    ORVEL_DECLARE_FIELD(Flag, uint8_t);
    ORVEL_DECLARE_FIELD(Number, int32_t);
    ORVEL_DECLARE_FIELD(ProductId, int32_t);
    ORVEL_DECLARE_FIELD(Amount, int32_t);
    ORVEL_DECLARE_FIELD(ValueA, int32_t);
    ORVEL_DECLARE_FIELD(Price, int32_t);
    ORVEL_DECLARE_FIELD(ValueC, int32_t);
    ORVEL_DECLARE_FIELD(Name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Icon2, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Icon1, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(StoreProductId, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Kind, int32_t);

    void Ctor();
};

// A product of the kind-3 tab: up to five rewards.
class ShopBundle : public System::Object
{
    ORVEL_CLASS(ShopBundle)
public:
    static constexpr int32_t kRewardSlots = 5;

    ORVEL_DECLARE_FIELD(Flag, uint8_t);
    ORVEL_DECLARE_FIELD(Number, int32_t);
    ORVEL_DECLARE_FIELD(ProductId, int32_t);
    ORVEL_DECLARE_FIELD(ValueA, int32_t);
    ORVEL_DECLARE_FIELD(Price, int32_t);
    ORVEL_DECLARE_FIELD(ValueC, int32_t);
    ORVEL_DECLARE_FIELD(Name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Icon1, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(StoreProductId, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(RewardNames, managed::Ref<managed::Array<System::String>>);
    ORVEL_DECLARE_FIELD(RewardCounts, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(Kind, int32_t);

    void Ctor();
};

class ShopModel : public Singleton<ShopModel>
{
    ORVEL_CLASS(ShopModel)
public:
    using ItemList = System::Collections::Generic::List<ShopItem>;
    using BundleList = System::Collections::Generic::List<ShopBundle>;
    using ProductTable = System::Collections::Generic::Dictionary<int32_t, ProductRecord>;
    using TabProductTable = System::Collections::Generic::Dictionary<int32_t, managed::Array<ProductRecord>>;
    using IntTable = System::Collections::Generic::Dictionary<int32_t, int32_t>;

    static constexpr int32_t kWaitingReason = 4;
    static constexpr int32_t kStorePayKind = 2;
    static constexpr int32_t kNoProductsEvent = 4;
    // Texts 3001 to 3003 carry the delivery's description in place of this token.
    static constexpr char kDescriptionToken[] = "{item}";
    static constexpr char kRewardSeparator[] = " x";
    static constexpr char kRewardEnd[] = " ";

    ORVEL_DECLARE_FIELD(CatalogueId, int32_t);
    ORVEL_DECLARE_FIELD(CatalogueVersion, int32_t);
    ORVEL_DECLARE_FIELD(ListKind1, managed::Ref<ItemList>);
    ORVEL_DECLARE_FIELD(ListKind2, managed::Ref<ItemList>);
    ORVEL_DECLARE_FIELD(ListKind3, managed::Ref<BundleList>);
    ORVEL_DECLARE_FIELD(Products, managed::Ref<ProductTable>);
    ORVEL_DECLARE_FIELD(TabProducts, managed::Ref<TabProductTable>);
    ORVEL_DECLARE_FIELD(TabKinds, managed::Ref<IntTable>);
    ORVEL_DECLARE_FIELD(KindTabs, managed::Ref<IntTable>);
    ORVEL_DECLARE_FIELD(Pending, int32_t);
    ORVEL_DECLARE_FIELD(TabIds, managed::Ref<managed::Array<int32_t>>);

    void Ctor();
    ORVEL_DECLARE_METHOD(RequestLoad, void(int32_t kind));
    ORVEL_DECLARE_METHOD(OpenTab, void(int32_t tabId));
    ORVEL_DECLARE_METHOD(RequestOrder, void(int32_t productId, int32_t payKind, System::String* text));
    ORVEL_DECLARE_METHOD(OnTabList, void(int32_t catalogueId, int32_t catalogueVersion, managed::Array<ShopTabRecord>* tabs));
    // The pump passes two further numbers the model does not use.
    ORVEL_DECLARE_METHOD(OnTabProducts, void(int32_t tabId, int32_t value2, int32_t value3, managed::Array<ProductRecord>* products));
    ORVEL_DECLARE_METHOD(OnOrderResult, void(int32_t result, int32_t productId, int32_t payKind, System::String* text));
    ORVEL_DECLARE_METHOD(OnPurchaseNotice, void(int32_t result, int32_t productId));
    ORVEL_DECLARE_METHOD(BuildProducts, void(managed::Array<ProductRecord>* products));
    ORVEL_DECLARE_METHOD(GetItemKind1, managed::Ref<ShopItem>(int32_t index));
    ORVEL_DECLARE_METHOD(GetItemKind2, managed::Ref<ShopItem>(int32_t index));
    ORVEL_DECLARE_METHOD(GetBundle, managed::Ref<ShopBundle>(int32_t index));
    managed::Ref<ItemList> get_ListKind1() { return ListKind1; }
    ORVEL_EXPOSE(get_ListKind1);
    managed::Ref<ItemList> get_ListKind2() { return ListKind2; }
    ORVEL_EXPOSE(get_ListKind2);
    managed::Ref<BundleList> get_ListKind3() { return ListKind3; }
    ORVEL_EXPOSE(get_ListKind3);
    ORVEL_DECLARE_METHOD(Reset, void());
    // The comma-separated part of a kind text; a missing part raises the runtime's index error.
    ORVEL_DECLARE_STATIC_METHOD(KindTextPart, managed::Ref<System::String>(System::String* kindText, int32_t index));
    // The first part as a decimal number (a malformed one raises the format error).
    ORVEL_DECLARE_STATIC_METHOD(ParseKind, int32_t(System::String* kindText));
};
