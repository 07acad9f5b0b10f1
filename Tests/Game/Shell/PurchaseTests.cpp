// The purchase flow: the product request with its prefix and wait, and the store's events through the listener into
// the purchase journal and to the server.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "Game/Net/AppConfig.h"
#include "Game/Shell/ProductList.h"
#include "Game/Shell/StoreEventListener.h"
#include "Platform/Store/Store.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;

size_t PurchaseCount(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class PurchaseTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        store::Reset();
        m_Home = std::filesystem::temp_directory_path() / ("orvel-purchase-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Home);
        AppConfig::s_Instance = managed::New<AppConfig>(System::String::New(m_Home.string()).Borrow());
        ProductList::get_Instance()->canPay = true;
    }
    void TearDown() override
    {
        ProductList::get_Instance()->canPay = false;
        unsetenv("ORVEL_GAME_CHANNEL_ID");
        store::Reset();
        AppConfig::s_Instance = nullptr;
        FeatureModelTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(m_Home, ignored);
    }
    // The listener on its own object, subscribed while enabled.
    Ref<StoreEventListener> Listen()
    {
        return NewChild(nullptr, "Pump")->AddComponent<StoreEventListener>();
    }
    std::filesystem::path m_Home;
};

TEST_F(PurchaseTest, AProductRequestNeedsPaymentsAndAnIdAndTakesTheChannelsPrefix)
{
    Ref<ProductList> products = ProductList::get_Instance();
    products->RequestProduct(System::String::New("").Borrow());
    products->canPay = false;
    products->RequestProduct(System::String::New("gold_small").Borrow());
    EXPECT_TRUE(store::Requests().empty()) << "no id, or no payments: nothing starts";
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());

    products->canPay = true;
    const std::pair<const char*, const char*> cases[] = {
        {ProductList::kNoPrefixText, "purchase gold_small 1"}, {"", "purchase gold_small 1"}, {"east", "purchase east.gold_small 1"}};
    for (const auto& [channel, wanted] : cases)
    {
        setenv("ORVEL_GAME_CHANNEL_ID", channel, 1);
        products->RequestProduct(System::String::New("gold_small").Borrow());
        EXPECT_EQ(store::Requests().back(), wanted) << channel;
    }
    EXPECT_EQ(WaitingPanel::get_Instance()->get_ShownReason(), ProductList::kPurchaseWaitReason);
    // Another screen's wildcard hide leaves the purchase wait.
    WaitingPanel::get_Instance()->Hide(WaitingPanel::kAnyReason);
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
}

TEST_F(PurchaseTest, EverySuccessStoresItsReceiptAndSendsEveryStoredOneWhileTheServerKeepsThem)
{
    Connect("purchases");
    store::SetAnswers({{store::AnswerKind::kSucceed, "receipt-one"}, {store::AnswerKind::kSucceed, "receipt-two"}});
    Ref<StoreEventListener> listener = Listen();
    ProductList::get_Instance()->RequestProduct(System::String::New("gold_small").Borrow());
    ASSERT_TRUE(SentCommand("purchaseReceipt")) << Sent();
    EXPECT_EQ(WaitingPanel::get_Instance()->get_ShownReason(), StoreEventListener::kSentWaitReason);
    ASSERT_EQ(AppConfig::get_Instance()->LoadPurchaseJournal()->get_Count(), 1);

    ProductList::get_Instance()->RequestProduct(System::String::New("gold_small").Borrow());
    ASSERT_TRUE(RunUntil([this] { return PurchaseCount(Sent(), "\"purchaseReceipt\"") == 3; })) << Sent();
    EXPECT_EQ(PurchaseCount(Sent(), R"("receipt":"receipt-one")"), 2u) << "the first receipt again, not yet taken";
    EXPECT_EQ(PurchaseCount(Sent(), R"("receipt":"receipt-two")"), 1u);
    EXPECT_EQ(log.Count("receipt-one"), 0u) << "receipts stay out of the log";
    EXPECT_EQ(log.Count("purchase succeeded, transaction T1"), 1u);
}

TEST_F(PurchaseTest, AFailureOrCancellationEndsTheWaitAndStoresNothing)
{
    store::SetAnswers({{store::AnswerKind::kFail, "no network"}, {store::AnswerKind::kCancel, "not now"}});
    Ref<StoreEventListener> listener = Listen();
    WaitingPanel* waiting = WaitingPanel::get_Instance();
    for (const char* text : {"purchase failed: no network", "purchase cancelled: not now"})
    {
        ProductList::get_Instance()->RequestProduct(System::String::New("gold_small").Borrow());
        EXPECT_TRUE(waiting->IsShown());
        RunFrame();
        EXPECT_FALSE(waiting->IsShown()) << text;
        EXPECT_EQ(log.Count(text), 1u) << text;
    }
    EXPECT_EQ(AppConfig::get_Instance()->LoadPurchaseJournal()->get_Count(), 0);
}

TEST_F(PurchaseTest, APurchaseCompletedWhileNoListenerIsEnabledIsStoredOnceOneIs)
{
    store::SetAnswers({{store::AnswerKind::kSucceed, "receipt-held"}});
    Ref<StoreEventListener> listener = Listen();
    listener->set_enabled(false);
    ProductList::get_Instance()->RequestProduct(System::String::New("gold_small").Borrow());
    RunFrame();
    EXPECT_EQ(AppConfig::get_Instance()->LoadPurchaseJournal()->get_Count(), 0);
    listener->set_enabled(true);
    RunFrame();
    ASSERT_EQ(AppConfig::get_Instance()->LoadPurchaseJournal()->get_Count(), 1);
    EXPECT_EQ(AppConfig::get_Instance()->LoadPurchaseJournal()->get_Item(0)->Receipt->ToUtf8(), "receipt-held");
}
} // namespace
