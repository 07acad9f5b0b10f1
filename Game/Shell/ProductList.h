#pragma once
// ProductList: the store's product list and whether the device may pay. This form keeps the answer to whether
// payments are possible; asking the store for products and starting purchases are not part of it.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class ProductList : public System::Object
{
    ORVEL_CLASS(ProductList)
public:
    ORVEL_DECLARE_FIELD(canPay, bool);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Instance, (.Private()), managed::Ref<ProductList>);

    void Ctor() {}
    // Made on first use.
    ORVEL_DECLARE_STATIC_METHOD(get_Instance, managed::Ref<ProductList>());
    // Payments are possible only on the device's own platform.
    ORVEL_DECLARE_METHOD(Init, void());
    // Starts the device store's purchase of the product.
    ORVEL_DECLARE_METHOD(RequestProduct, void(System::String* storeProductId));
};
