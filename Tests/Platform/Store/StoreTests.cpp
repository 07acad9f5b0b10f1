// The store layer: its script of answers, the answers in order, and events held while no listener is there.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Platform/Store/Store.h"

namespace
{
class StoreTest : public testing::Test
{
protected:
    void SetUp() override { store::Reset(); }
    void TearDown() override
    {
        store::Reset();
        std::remove(m_Path.c_str());
    }
    std::string Script(const std::string& text)
    {
        std::ofstream(m_Path) << text;
        return m_Path;
    }
    std::string m_Path = "/tmp/orvel-store-" + std::to_string(getpid()) + ".txt";
};

TEST_F(StoreTest, TheScriptGivesOneAnswerALineAndNamesTheLineOfAMistake)
{
    std::vector<store::Answer> answers;
    std::string error;
    ASSERT_TRUE(store::ParseAnswers(Script("# two purchases\nsucceed R1\n\ncancel changed my mind\nfail no network\n"), answers, error));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].kind, store::AnswerKind::kSucceed);
    EXPECT_EQ(answers[0].text, "R1");
    EXPECT_EQ(answers[1].text, "changed my mind");
    EXPECT_EQ(answers[2].kind, store::AnswerKind::kFail);
    const std::pair<const char*, const char*> bad[] = {{"succeed R1\nrefund R2\n", ":2: unknown answer 'refund'"},
                                                       {"succeed\n", ":1: 'succeed' needs a text"}};
    for (const auto& [text, wanted] : bad)
    {
        EXPECT_FALSE(store::ParseAnswers(Script(text), answers, error)) << text;
        EXPECT_NE(error.find(m_Path + wanted), std::string::npos) << error;
    }
    EXPECT_FALSE(store::ParseAnswers("/nonexistent/store.txt", answers, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST_F(StoreTest, PurchasesTakeTheAnswersInOrderAndEventsWaitForAListener)
{
    EXPECT_FALSE(store::CanMakePayments());
    store::SetAnswers({{store::AnswerKind::kSucceed, "R1"}, {store::AnswerKind::kCancel, "no"}});
    EXPECT_TRUE(store::CanMakePayments());
    store::Purchase("gold_small", 1);
    store::Purchase("gold_large", 1);
    store::Purchase("gold_large", 1);
    store::Event event;
    EXPECT_FALSE(store::TakeEvent(event)) << "no listener yet: the completed purchase is held";
    store::Subscribe();
    ASSERT_TRUE(store::TakeEvent(event));
    EXPECT_EQ(event.kind, store::EventKind::kPurchaseSucceeded);
    EXPECT_EQ(event.transaction.receipt, "R1");
    EXPECT_EQ(event.transaction.productId, "gold_small");
    ASSERT_TRUE(store::TakeEvent(event));
    EXPECT_EQ(event.kind, store::EventKind::kPurchaseCancelled);
    ASSERT_TRUE(store::TakeEvent(event));
    EXPECT_EQ(event.kind, store::EventKind::kPurchaseFailed) << "no answer left";
    EXPECT_FALSE(store::TakeEvent(event));
    store::RequestProducts("a,b");
    ASSERT_TRUE(store::TakeEvent(event));
    EXPECT_EQ(event.products.size(), 2u);
    const std::vector<std::string> requests = {"purchase gold_small 1", "purchase gold_large 1", "purchase gold_large 1",
                                               "products a,b"};
    EXPECT_EQ(store::Requests(), requests);
}
} // namespace
