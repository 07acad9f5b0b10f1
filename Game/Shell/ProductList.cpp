#include "Game/Shell/ProductList.h"

ORVEL_DEFINE_CLASS(ProductList, System::Object, "Assembly-CSharp.dll", "", "ProductList")
{
}

managed::Ref<ProductList> ProductList::get_Instance()
{
    if (s_Instance == nullptr)
        s_Instance = managed::New<ProductList>();
    return s_Instance;
}

void ProductList::Init()
{
}
