// The bank panel: the balance in hundredths shown with two decimals, the withdrawal's and the deposit's checks and
// requests, the previews, the server's notices and result codes, and the tabs on closing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Game/Data/BagModel.h"
#include "Game/Data/GameUtil.h"
#include "Game/Shell/BankModel.h"
#include "Game/Shell/LobbyController.h"
#include "Game/Panels/PlayerInfoBar.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Tests/Game/Shell/MoneyPanelsTestSupport.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Tools/GameServerPeer/PeerBank.h"

namespace moneypanelstest
{
namespace
{
using managed::Ref;
using System::String;

class BankPanelTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        BankModel::get_Instance()->Reset();
        state->MyPlayer->Gold = 5000;
        bank = Place<BankPanel>(FillBank);
    }
    void TearDown() override
    {
        unsetenv(PeerBankVariable());
        BankModel::get_Instance()->Reset();
        BankPanel::instance = nullptr;
        bank = nullptr;
        FeatureModelTest::TearDown();
    }
    static const char* PeerBankVariable() { return GameServerPeer::PeerBank::kWithdrawalTextVariable; }
    void Show() { bank->get_gameObject()->SetActive(true); }
    static void Type(UIInput* input, const char* text) { input->set_value(String::New(text).Borrow()); }
    void Click(const char* path)
    {
        PexaEventSink::For(bank->get_transform()->Find(String::New(path).Borrow())->get_gameObject().Borrow())->OnClick();
    }
    // Whether the box shows the text (plain or decorated; 0: no box), then the box closed.
    bool TakeBox(int32_t textId)
    {
        const std::string text = BoxText();
        MessageBox::get_Instance()->Hide();
        return textId == 0 ? text.empty() : !text.empty() && text.find(Text(textId)) != std::string::npos;
    }

    Ref<BankPanel> bank;
};

TEST_F(BankPanelTest, TheBalanceInHundredthsShowsWithTwoDecimalsOnlyWhileThePanelShows)
{
    EXPECT_EQ(Shown(bank->bankLabel1), BankPanel::kInitialText);
    EXPECT_EQ(Shown(bank->withdrawPreviewLabel), BankPanel::kInitialText);
    EXPECT_EQ(Shown(bank->goldLabel1), "5000") << "the gold is written at start-up";
    BankModel::get_Instance()->OpenWithBalance(777);
    EXPECT_EQ(BankModel::get_Instance()->get_Balance(), 777);
    EXPECT_EQ(Shown(bank->bankLabel1), BankPanel::kInitialText) << "hidden: only stored";
    Show();
    const std::pair<int64_t, const char*> cases[] = {{123456, "1234.56"}, {5, "0.05"}, {100, "1.00"}, {0, "0.00"},
                                                     {9007199254740993, "90071992547409.93"}};
    for (const auto& [hundredths, text] : cases)
    {
        SCOPED_TRACE(text);
        BankModel::get_Instance()->OpenWithBalance(hundredths);
        EXPECT_EQ(Shown(bank->bankLabel1), text);
        EXPECT_EQ(Shown(bank->bankLabel2), text);
    }
    EXPECT_TRUE(bank->bankView->get_activeSelf());
    EXPECT_EQ(Shown(bank->goldLabel2), "5000");
    // An entry shows the view without writing the balances.
    bank->bankView->SetActive(false);
    BankModel::get_Instance()->OpenWithEntry(12, 3);
    EXPECT_TRUE(bank->bankView->get_activeSelf());
    EXPECT_EQ(BankModel::get_Instance()->get_EntryCount(), 3);
}

TEST_F(BankPanelTest, AWithdrawalWithinTheBalanceSendsItsUnitsAndTheSettingsDigestOnly)
{
    setenv(PeerBankVariable(), "vault key", 1);
    Connect("bank-withdrawal");
    Show();
    BankModel::get_Instance()->OpenWithBalance(123456);
    const std::pair<const char*, int32_t> refused[] = {{"1235", 2058}, {"", 2061}, {"   ", 2061}, {"0", 2061},
                                                       {"-5", 2061}, {"12.5", 2061}, {"u12", 2061},
                                                       {"99999999999999999999", 2061}};
    for (const auto& [typed, textId] : refused)
    {
        SCOPED_TRACE(typed);
        Type(bank->withdrawInput, typed);
        Click(moneypanels::bank::kWithdrawButton);
        EXPECT_TRUE(TakeBox(textId)) << BoxText();
    }
    Type(bank->withdrawInput, " 1234 ");
    Click(moneypanels::bank::kWithdrawButton);
    EXPECT_EQ(WaitingPanel::get_Instance()->get_ShownReason(), BankPanel::kWaitingReason);
    ASSERT_TRUE(SentCommand("bankTransfer")) << Sent();
    const std::string digest = GameServerPeer::HexDigest("vault key");
    EXPECT_NE(Sent().find(R"("command":"bankTransfer","data":[{"long":1234},{"string":")" + digest + "\"}]"), std::string::npos)
        << Sent();
    EXPECT_EQ(Sent().find("vault key"), std::string::npos) << "only the digest leaves";
    const size_t first = Sent().find(R"("command":"bankTransfer",)");
    EXPECT_EQ(Sent().find(R"("command":"bankTransfer",)", first + 1), std::string::npos) << "the refused ones sent nothing";
}

TEST_F(BankPanelTest, ADepositTakesWholeThousandsWithinTheGold)
{
    Connect("bank-deposit");
    state->MyPlayer->Gold = 5000;
    Show();
    const std::pair<const char*, int32_t> refused[] = {
        {"", 2054},       {BankPanel::kInitialText, 2054}, {BankPanel::kDepositHint, 2054}, {"999", 10007},
        {"1500", 10007},  {"0", 10007},                    {"-1000", 10007},                {"ten", 10007},
        {"6000", 10010},  {"10000000000000000000000", 10007},
    };
    for (const auto& [typed, textId] : refused)
    {
        SCOPED_TRACE(typed);
        Type(bank->depositInput, typed);
        Click(moneypanels::bank::kDepositButton);
        EXPECT_TRUE(TakeBox(textId)) << BoxText();
    }
    Type(bank->depositInput, "1000");
    Click(moneypanels::bank::kDepositButton);
    ASSERT_TRUE(SentCommand("bankTransferThousands")) << Sent();
    EXPECT_NE(Sent().find(R"("command":"bankTransferThousands","data":[{"long":1}])"), std::string::npos) << Sent();
    EXPECT_EQ(WaitingPanel::get_Instance()->get_ShownReason(), BankPanel::kWaitingReason);
}

TEST_F(BankPanelTest, ThePreviewsShowTheTypedAmountInTheOtherUnit)
{
    const std::tuple<UIInput*, UILabel*, const char*, const char*> cases[] = {
        {bank->withdrawInput, bank->withdrawPreviewLabel, "25", "25000"},
        {bank->withdrawInput, bank->withdrawPreviewLabel, "", "0"},
        {bank->withdrawInput, bank->withdrawPreviewLabel, "2.5", "0"},
        {bank->withdrawInput, bank->withdrawPreviewLabel, "9223372036854775807", "-1000"},  // wrapped as the runtime does
        {bank->depositInput, bank->depositPreviewLabel, "2500", "2"},
        {bank->depositInput, bank->depositPreviewLabel, "999", "0"},
        {bank->depositInput, bank->depositPreviewLabel, "-2500", "-2"},
        {bank->depositInput, bank->depositPreviewLabel, "lots", "0"},
    };
    for (const auto& [input, preview, typed, shown] : cases)
    {
        SCOPED_TRACE(typed);
        Type(input, typed);
        if (input == bank->withdrawInput.Get())
            bank->OnWithdrawInputChanged();
        else
            bank->OnDepositInputChanged();
        EXPECT_EQ(Shown(preview), shown);
    }
}

TEST_F(BankPanelTest, TheServersNoticesAndResultCodesShowInTheNoticeOrTheBox)
{
    bank->setupSection = bank->get_transform()->Find(String::New(moneypanels::bank::kSetupSection).Borrow())->get_gameObject();
    Show();
    bank->OnMessage67(0, String::Empty());
    EXPECT_TRUE(bank->noticeBox->get_activeSelf());
    EXPECT_EQ(Shown(bank->noticeLabel), Text(BankPanel::kEmptyNoticeText));
    EXPECT_FALSE(bank->bankView->get_activeSelf());
    bank->OnMessage67(0, String::New("Closed for today").Borrow());
    EXPECT_EQ(Shown(bank->noticeLabel), "Closed for today");
    bank->OnMessage67(1, String::Empty());
    EXPECT_TRUE(bank->bankView->get_activeSelf());
    bank->noticeBox->SetActive(false);
    // The set-up answer: 0 shows the set-up, 1 hides it and asks again, 2 tells of the failure.
    bank->OnMessage73(0);
    EXPECT_TRUE(bank->setupSection->get_activeSelf());
    EXPECT_EQ(Shown(bank->hintLabel), Text(BankPanel::kSetupHintText));
    bank->OnMessage73(2);
    EXPECT_TRUE(TakeBox(BankPanel::kSetupRefusedText));
    const std::tuple<int32_t, int32_t, int32_t> codes[] = {{2, 2052, 0}, {44, 2051, 0}, {15, 0, 2059}, {49, 0, 1050},
                                                           {45, 0, 0}};
    for (const auto& [code, notice, box] : codes)
    {
        SCOPED_TRACE(code);
        bank->noticeBox->SetActive(false);
        WaitingPanel::get_Instance()->Show(BankPanel::kWaitingReason, 0.0f);
        bank->OnLoginResult(code);
        EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
        EXPECT_EQ(bank->noticeBox->get_activeSelf(), notice != 0);
        if (notice != 0)
            EXPECT_EQ(Shown(bank->noticeLabel), Text(notice));
        EXPECT_TRUE(TakeBox(box));
    }
    bank->OnStatus(4, nullptr);
    EXPECT_EQ(Shown(bank->noticeLabel), Text(BankPanel::kRefusedText));
}

TEST_F(BankPanelTest, ClosingOnTheSecondTabReturnsToTheFirst)
{
    Show();
    RunFrame();
    bank->tabToggle2->set_value(true);
    EXPECT_FALSE(bank->tabToggle1->get_value());
    bank->OnCloseClicked(nullptr);
    EXPECT_TRUE(bank->tabToggle1->get_value());
    EXPECT_FALSE(bank->tabToggle2->get_value());
    EXPECT_FALSE(bank->get_gameObject()->get_activeSelf());
}

TEST_F(BankPanelTest, OpeningAsksTheServerWhoseBalanceFillsTheView)
{
    // The bag the script sends first tells that the script's connection is up.
    Connect("bank-open", "bank 123456\nbag 1001 1\nwait 20000\n");
    ASSERT_TRUE(RunUntil([] { return BagModel::get_Instance()->GetItemCount(1001) == 1; }));
    Ref<OrvelEngine::GameObject> lobbyObject = NewChild(nullptr, "Lobby", false);
    Ref<LobbyController> lobby = lobbyObject->AddComponent<LobbyController>();
    state->set_LobbyController(lobby);
    // The lobby's player bar, which the balance refreshes too.
    PlayerInfoBar::instance = NewChild(nullptr, "Bar", false)->AddComponent<PlayerInfoBar>();
    bank->Open();
    EXPECT_TRUE(bank->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(bank->bankView->get_activeSelf());
    EXPECT_EQ(Shown(bank->hintLabel), Text(BankPanel::kWithdrawHintText));
    ASSERT_TRUE(RunUntil([this] { return bank->bankView->get_activeSelf(); })) << Sent() << BankModel::get_Instance()->get_Balance();
    EXPECT_EQ(Shown(bank->bankLabel1), "1234.56");
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
    PlayerInfoBar::instance = nullptr;
}
} // namespace
} // namespace moneypanelstest
