#include "Game/Shell/ProductList.h"

#include <iterator>
#include <string>

#include "Game/Net/AppConfig.h"
#include "Game/Panels/WaitingPanel.h"
#include "Platform/Store/Store.h"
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

void ProductListLog(const std::string& line)
{
    OrvelEngine::Debug::Log(System::String::New(line).Borrow());
}
} // namespace

managed::Ref<ProductList> ProductList::get_Instance()
{
    if (s_Instance == nullptr)
        s_Instance = managed::New<ProductList>();
    return s_Instance;
}

void ProductList::Init()
{
    canPay = OrvelEngine::Application::get_platform() == kPhonePlatform && store::CanMakePayments();
    ProductListLog(std::string(kCanPayLine) + (canPay ? "True" : "False"));
    if (!canPay)
        return;
    std::string ids;
    for (const char* id : kProductIds)
        ids += (ids.empty() ? "" : ",") + std::string(id);
    store::RequestProducts(ids);
}

void ProductList::RequestProduct(System::String* storeProductId)
{
    if (!canPay || storeProductId == nullptr || storeProductId->get_Length() == 0)
        return;
    std::string id = storeProductId->ToUtf8();
    managed::Ref<System::String> prefix = AppConfig::get_ChannelId();
    const std::string channel = prefix != nullptr ? prefix->ToUtf8() : "";
    if (!channel.empty() && channel != kNoPrefixText)
        id = channel + kPrefixSeparator + id;
    ProductListLog("ProductList: purchase of " + id + " requested");
    store::Purchase(id, 1);
    WaitingPanel::get_Instance()->Show(kPurchaseWaitReason, kPurchaseWaitSeconds);
}
