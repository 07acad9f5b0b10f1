// The paired list panel: pooled rows of four slots, the records page, the tabs' request throttle, the slots' cost,
// stock and take button, the selections and the details form.
#include <gtest/gtest.h>

#include <string>

#include "Game/Data/BagModel.h"
#include "Game/Data/ExchangeModel.h"
#include "Game/Shell/LobbyController.h"
#include "Game/Shell/PairedListItem.h"
#include "Game/Shell/PairedListRecordRow.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Tests/Game/Shell/MoneyPanelsTestSupport.h"

namespace moneypanelstest
{
namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace n = moneypanels::lists;

class PairedListPanelTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        ExchangeModel::get_Instance()->Reset();
        lists = Place<PairedListPanel>(FillLists);
        lists->get_gameObject()->SetActive(true);
        state->MyPlayer->SetExchangeBalance(100);
    }
    void TearDown() override
    {
        ExchangeModel::get_Instance()->Reset();
        PairedListPanel::instance = nullptr;
        lists = nullptr;
        FeatureModelTest::TearDown();
    }
    // List A of n entries: id 101 + k, cost 10, scale 1, stock 5 (kind from the exchange table's rows).
    static void ListA(int32_t count, int32_t cost = 10, float scale = 1.0f, int64_t stock = 5)
    {
        ExchangeModel::get_Instance()->Reset();
        Ref<managed::Array<CatalogueRecord>> records = managed::Array<CatalogueRecord>::New(count);
        for (int32_t k = 0; k < count; ++k)
        {
            Ref<CatalogueRecord> record = managed::New<CatalogueRecord>();
            record->id = 101 + k;
            record->cost = cost;
            record->factor = scale;
            record->stock = stock;
            (*records)[k] = record;
        }
        ExchangeModel::get_Instance()->OnMessage48(records);
    }
    int32_t Children(GameObject* object) { return object->get_transform()->get_childCount(); }
    int32_t ActiveRows(GameObject* content)
    {
        int32_t active = 0;
        for (int32_t i = 0; i < Children(content); ++i)
            active += content->get_transform()->GetChild(i)->get_gameObject()->get_activeSelf() ? 1 : 0;
        return active;
    }
    bool Scrolls(GameObject* content) { return content->GetComponent<PexaScrollArea>()->get_enabled(); }
    Ref<PairedListItem> SlotView(int32_t row, int32_t slot)
    {
        Ref<OrvelEngine::Transform> found = lists->content1->get_transform()->Find(
            String::New(("Row" + std::to_string(row) + "/Slot" + std::to_string(slot)).c_str()).Borrow());
        return found->get_gameObject()->GetComponent<PairedListItem>();
    }
    size_t SentCount(const std::string& frame)
    {
        size_t count = 0;
        for (size_t at = Sent().find(frame); at != std::string::npos; at = Sent().find(frame, at + 1))
            ++count;
        return count;
    }
    // Connected once the script's first message (a bag) has come: requests before it may go to the first connection.
    void ConnectReady(const char* identity)
    {
        Connect(identity, "bag 1001 1\nwait 20000\n");
        ASSERT_TRUE(RunUntil([] { return BagModel::get_Instance()->GetItemCount(1001) == 1; }));
    }
    bool TakeBox(int32_t textId)
    {
        const std::string text = BoxText();
        MessageBox::get_Instance()->Hide();
        return textId == 0 ? text.empty() : text.find(Text(textId)) != std::string::npos;
    }

    Ref<PairedListPanel> lists;
};

TEST_F(PairedListPanelTest, CataloguesFillRowsOfFourThatAreParkedAndTakenBackWithoutCloning)
{
    struct Case
    {
        int32_t entries, rows, stored;
        bool scrolls;
    };
    // Rows are never destroyed: the content and the holder together keep every row made.
    const Case cases[] = {{0, 0, 0, false}, {1, 1, 1, false}, {4, 1, 1, false}, {5, 2, 2, true},
                          {10, 3, 3, true}, {2, 1, 3, false},  {10, 3, 3, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entries);
        ListA(c.entries);
        lists->Refresh();
        EXPECT_EQ(ActiveRows(lists->content1), c.rows);
        EXPECT_EQ(Children(lists->content1), c.rows);
        EXPECT_EQ(Children(lists->content1) + Children(lists->rowHolder1), c.stored) << "rows made so far";
        EXPECT_EQ(Scrolls(lists->content1), c.scrolls);
    }
    // After the shrink to 2 entries rows 2 and 3 lay in the holder; growing back took them, so still three rows.
    EXPECT_EQ(Children(lists->rowHolder1), 0);
    ListA(5);
    lists->Refresh();
    EXPECT_FALSE(lists->content1->get_transform()->Find(String::New("Row2/Slot2").Borrow())->get_gameObject()->get_activeSelf())
        << "the second row shows one slot";
    EXPECT_EQ(SlotView(2, 1)->index, 4);
    EXPECT_EQ(SlotView(2, 1)->get_Id(), 105);
}

TEST_F(PairedListPanelTest, TheRecordsPageScrollsAboveFourRecordsAndTellsWhenThereAreNone)
{
    for (const auto& [count, scrolls] : {std::pair<int32_t, bool>{0, false}, {4, false}, {5, true}})
    {
        SCOPED_TRACE(count);
        ExchangeModel::get_Instance()->Reset();
        Ref<managed::Array<ExchangeEntry>> entries = managed::Array<ExchangeEntry>::New(count);
        for (int32_t k = 0; k < count; ++k)
        {
            (*entries)[k] = managed::New<ExchangeEntry>();
            (*entries)[k]->count = 10 + k;
            (*entries)[k]->status = static_cast<uint8_t>(k % 4);
        }
        ExchangeModel::get_Instance()->OnMessage50(entries);
        lists->BuildRecords();
        EXPECT_EQ(ActiveRows(lists->content3), count);
        EXPECT_EQ(Scrolls(lists->content3), scrolls);
        EXPECT_EQ(lists->emptyNotice3->get_activeSelf(), count == 0);
    }
    Ref<PairedListRecordRow> row =
        lists->content3->get_transform()->Find(String::New("Row2").Borrow())->get_gameObject()->GetComponent<PairedListRecordRow>();
    EXPECT_EQ(Shown(row->amountLabel), "11" + Text(PairedListRecordRow::kUnitText));
    EXPECT_EQ(Shown(row->statusLabel), Text(4801));
}

TEST_F(PairedListPanelTest, ASlotShowsItsRoundedCostAndTakesOnlyWithStockAndPoints)
{
    struct Case
    {
        int32_t cost;
        float scale;
        int64_t stock;
        const char* shown;
        bool usable;
    };
    const Case cases[] = {{3, 0.5f, 5, "2", true}, {100, 1.0f, 5, "100", true}, {101, 1.0f, 5, "101", false},
                          {10, 1.0f, 0, "10", false}, {10, 2.5f, 1, "25", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        ListA(1, c.cost, c.scale, c.stock);
        lists->Refresh();
        Ref<PairedListItem> view = SlotView(1, 1);
        EXPECT_EQ(Shown(view->costLabel), c.shown);
        EXPECT_EQ(view->CanTake(), c.usable);
        EXPECT_EQ(view->takeButton->get_IsInteractive(), c.usable);
    }
}

TEST_F(PairedListPanelTest, ATabAsksOnceInItsDelayAndASuccessMakesTheRecordsAskAgain)
{
    RunFrame(1.0);  // the toggles start; the clock past 0, where a request time counts as none
    RunFrame(1.0);
    lists->Open();
    EXPECT_GT(lists->requestTime1, 0.0f) << "opening asks for list A";
    lists->tabToggle2->set_value(true);
    const float asked = lists->requestTime2;
    EXPECT_GT(asked, 0.0f);
    EXPECT_TRUE(lists->page2->get_activeSelf());
    EXPECT_FALSE(lists->page1->get_activeSelf());
    RunFrame(1.0);
    lists->tabToggle1->set_value(true);
    lists->tabToggle2->set_value(true);
    EXPECT_EQ(lists->requestTime2, asked) << "within the delay: no second request";
    lists->tabToggle3->set_value(true);
    const float records = lists->requestTime3;
    RunFrame(1.0);
    lists->tabToggle1->set_value(true);
    lists->tabToggle3->set_value(true);
    EXPECT_EQ(lists->requestTime3, records);
    // A success expires the records: the next selection asks again.
    lists->ExpireRecords();
    RunFrame(1.0);
    lists->tabToggle1->set_value(true);
    lists->tabToggle3->set_value(true);
    EXPECT_GT(lists->requestTime3, records);
    // Closing resets every request time and returns to tab 1.
    lists->OnCloseClicked(nullptr);
    EXPECT_EQ(lists->requestTime2, 0.0f);
    EXPECT_TRUE(lists->tabToggle1->get_value());
}

TEST_F(PairedListPanelTest, TheDetailsFormChecksItsTextsAndSendsTheSecretOnlyAsADigest)
{
    ConnectReady("paired-list-form");
    RunFrame();
    lists->SelectB(7);
    lists->SelectA(101);
    EXPECT_EQ(lists->get_SelectedIdB(), 0) << "picking in one list clears the other";
    struct Case
    {
        int32_t accountKind;
        const char* detail;
        const char* again;
        const char* secret;
        int32_t text;
    };
    const Case cases[] = {{0, "", "1", "", 2014}, {0, "123456789012", "123456789012", "", 2014}, {0, "12345", "12346", "", 4809},
                          {1, "12345", "12345", "abcde", 2004}, {1, "12345", "12345", "aaaaaaaaaaaaaaaaaaaaa", 2004}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.detail) + " / " + c.secret);
        state->AccountKind = c.accountKind;
        lists->OpenForm();
        EXPECT_EQ(lists->secretInputObject->get_activeSelf(), c.accountKind == 1);
        EXPECT_EQ(lists->secretRowObject->get_activeSelf(), c.accountKind == 1);
        // The secret's caption goes with its row: no caption without the input.
        Ref<GameObject> caption = lists->get_transform()->Find(String::New(moneypanels::lists::kSecretCaption).Borrow())->get_gameObject();
        EXPECT_EQ(caption->get_activeInHierarchy(), c.accountKind == 1);
        lists->detailInput->set_value(String::New(c.detail).Borrow());
        lists->detailConfirmInput->set_value(String::New(c.again).Borrow());
        lists->secretInput->set_value(String::New(c.secret).Borrow());
        lists->OnFormSubmitClicked(nullptr);
        EXPECT_TRUE(TakeBox(c.text)) << BoxText();
        EXPECT_TRUE(lists->form->get_activeSelf()) << "the form stays open";
    }
    // Flag 0: the secret row hidden and an empty fourth datum, never a digest.
    state->AccountKind = 0;
    lists->OpenForm();
    lists->detailInput->set_value(String::New(" 13800000000 ").Borrow());
    lists->detailConfirmInput->set_value(String::New("13800000000").Borrow());
    lists->secretInput->set_value(String::New("ignored secret").Borrow());
    lists->OnFormSubmitClicked(nullptr);
    EXPECT_FALSE(lists->formOverlay->get_activeSelf());
    ASSERT_TRUE(SentCommand("exchangeEntry")) << Sent();
    EXPECT_NE(Sent().find(R"("command":"exchangeEntry","data":[{"byte":2},{"int":101},{"string":"13800000000"},{"string":""}])"),
              std::string::npos)
        << Sent();
    EXPECT_EQ(Sent().find("ignored secret"), std::string::npos);
}
} // namespace
} // namespace moneypanelstest
