#include "Game/Shell/ProductList.h"

#include "Game/Data/HandlerCalls.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"

ORVEL_DEFINE_CLASS(ProductList, System::Object, "Assembly-CSharp.dll", "", "ProductList")
{
}

namespace
{
// The engine's platform number of the phone player, the only one with a store.
constexpr int32_t kPhonePlatform = 8;
constexpr char kCanPayLine[] = "ProductList: payments possible: ";
} // namespace

managed::Ref<ProductList> ProductList::get_Instance()
{
    if (s_Instance == nullptr)
        s_Instance = managed::New<ProductList>();
    return s_Instance;
}

void ProductList::Init()
{
    canPay = OrvelEngine::Application::get_platform() == kPhonePlatform;
    OrvelEngine::Debug::Log(System::String::Concat(System::String::New(kCanPayLine).Borrow(),
                                                   System::String::New(canPay ? "True" : "False").Borrow()).Get());
}

void ProductList::RequestProduct(System::String* /*storeProductId*/)
{
    HandlerCalls::Record("ProductList.RequestProduct");
}
