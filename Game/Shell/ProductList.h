#pragma once
// ProductList: the store's side of a purchase. It keeps whether the device may pay (asked with the login data,
// when it also announces the game's products to the store) and starts the store's purchase of a product the
// server named, with the purchase wait shown until the store answers.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class ProductList : public System::Object
{
    ORVEL_CLASS(ProductList)
public:
    // A configured channel equal to this text (or none at all) puts no prefix before the store's product ids.
    static constexpr char kNoPrefixText[] = "none";
    static constexpr char kPrefixSeparator[] = ".";
    static constexpr int32_t kPurchaseWaitReason = 1;
    static constexpr float kPurchaseWaitSeconds = 180.0f;
    // The products announced to the store at the start.
    static constexpr const char* kProductIds[] = {"gold_small", "gold_medium", "gold_large", "gems_small", "gems_large"};

    ORVEL_DECLARE_FIELD(canPay, bool);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Instance, (.Private()), managed::Ref<ProductList>);

    void Ctor() {}
    // Made on first use.
    ORVEL_DECLARE_STATIC_METHOD(get_Instance, managed::Ref<ProductList>());
    // Payments are possible only on the device's own platform, and only when its store says so.
    ORVEL_DECLARE_METHOD(Init, void());
    // Starts the device store's purchase of the product; nothing without payments or without an id.
    ORVEL_DECLARE_METHOD(RequestProduct, void(System::String* storeProductId));
};
