// The exchange model: catalogues merged in place, records appended, results applied in the lobby only, and
// one redraw shortly after a burst of list messages.
#include <gtest/gtest.h>

#include "Game/Data/ExchangeModel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/LobbyController.h"
#include "Game/Shell/MoneyPanelLayout.h"
#include "Game/Shell/PairedListPanel.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Toolkits/UI/UILabel.h"

namespace exchangemodeltest
{
using managed::Ref;
using featuremodeltest::FeatureModelTest;

Ref<managed::Array<CatalogueRecord>> Catalogue(std::initializer_list<std::pair<int32_t, int64_t>> items)
{
    Ref<managed::Array<CatalogueRecord>> array = managed::Array<CatalogueRecord>::New(static_cast<int32_t>(items.size()));
    int32_t i = 0;
    for (const auto& [id, stock] : items)
    {
        Ref<CatalogueRecord> record = managed::New<CatalogueRecord>();
        record->id = id;
        record->cost = id * 10;
        record->factor = 1.5f;
        record->stock = stock;
        (*array)[i++] = record;
    }
    return array;
}

class ExchangeModelTest : public FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        ExchangeModel::get_Instance()->Reset();
        ExchangeModel::get_Instance()->refreshPending = false;
    }
    void TearDown() override
    {
        ExchangeModel::get_Instance()->Reset();
        FeatureModelTest::TearDown();
    }
    void EnterLobby()
    {
        Ref<OrvelEngine::GameObject> lobbyObject = NewChild(nullptr, "Lobby", false);
        Ref<LobbyController> lobby = lobbyObject->AddComponent<LobbyController>();
        state->set_LobbyController(lobby);
    }
    static Ref<Message47> Result(uint8_t result, int32_t itemId, int32_t value2)
    {
        Ref<Message47> record = managed::New<Message47>();
        record->result = result;
        record->itemId = itemId;
        record->value2 = value2;
        return record;
    }
};

TEST_F(ExchangeModelTest, CataloguesMergeInPlaceInOrderOfFirstArrival)
{
    Ref<ExchangeModel> exchange = ExchangeModel::get_Instance();
    exchange->OnMessage48(Catalogue({{7, 1}, {9, 2}}).Borrow());
    exchange->OnMessage48(Catalogue({{9, 5}, {11, 3}}).Borrow());
    ASSERT_EQ(exchange->CountA(), 3);
    EXPECT_EQ(exchange->GetEntryA(0)->Id, 7);
    EXPECT_EQ(exchange->GetEntryA(0)->Stock, 1);
    EXPECT_EQ(exchange->GetEntryA(1)->Stock, 5);
    EXPECT_EQ(exchange->GetEntryA(2)->Id, 11);
    EXPECT_EQ(exchange->GetEntryA(3), nullptr);
    EXPECT_THROW(exchange->GetEntryA(-1), managed::ManagedException);
    EXPECT_EQ(exchange->CountB(), 0);
    // An id twice in one catalogue: the second record merges into the item the first added.
    exchange->OnMessage49(Catalogue({{5, 1}, {6, 2}, {5, 4}}).Borrow());
    ASSERT_EQ(exchange->CountB(), 2);
    EXPECT_EQ(exchange->GetEntryB(0)->Stock, 4);
    EXPECT_EQ(exchange->GetEntryB(1)->Id, 6);
}

TEST_F(ExchangeModelTest, AResultChangesTheFirstCatalogueItemAndOnlyInTheLobby)
{
    Ref<ExchangeModel> exchange = ExchangeModel::get_Instance();
    exchange->OnMessage48(Catalogue({{7, 4}}).Borrow());
    exchange->OnMessage49(Catalogue({{7, 4}}).Borrow());
    // No lobby: nothing at all, the waiting panel stays.
    WaitingPanel::get_Instance()->Show(5, 0.0f);
    exchange->OnMessage47(Result(1, 7, -1).Borrow());
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_EQ(exchange->GetEntryA(0)->Stock, 4);

    EnterLobby();
    PairedListPanel::instance->requestTime3 = 5.0f;
    exchange->OnMessage47(Result(1, 7, -1).Borrow());
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_EQ(exchange->GetEntryA(0)->Stock, -1);
    EXPECT_EQ(exchange->GetEntryB(0)->Stock, 4);
    EXPECT_EQ(PairedListPanel::instance->requestTime3, 0.0f) << "the records are asked for again";
    EXPECT_EQ(BoxText().find(Text(4830)) != std::string::npos, true) << BoxText();
    exchange->OnMessage47(Result(2, 7, 0).Borrow());
    EXPECT_EQ(exchange->GetEntryA(0)->Stock, 0);
    EXPECT_NE(BoxText().find(Text(4831)), std::string::npos);
}

TEST_F(ExchangeModelTest, ABurstOfListsIsRedrawnOnceAtTheThirdShortFrame)
{
    Ref<ExchangeModel> exchange = ExchangeModel::get_Instance();
    Ref<AppRoot> root = AppRoot::get_Instance();  // its update ticks the model
    // The panel shows list A: its redraw writes the page's title.
    Ref<OrvelEngine::GameObject> panelObject = PairedListPanel::instance->get_gameObject();
    NewChild(panelObject, moneypanels::lists::kPages[0]);
    NewChild(panelObject, moneypanels::lists::kTitle)->AddComponent<UILabel>();
    PairedListPanel::instance->EnsureInit();
    panelObject->SetActive(true);
    const auto redrawn = [] {
        Ref<System::String> title = PairedListPanel::instance->titleLabel->get_text();
        const bool written = title != nullptr && title->ToUtf8() == Text(PairedListPanel::kCatalogueTitleText);
        PairedListPanel::instance->titleLabel->set_text(System::String::Empty());
        return written ? 1u : 0u;
    };
    RunFrame(0.02);
    exchange->TickRefresh();
    EXPECT_EQ(exchange->refreshTimer, 0.0f) << "nothing pending: the timer is left";
    exchange->OnMessage48(Catalogue({{7, 1}}).Borrow());
    Ref<managed::Array<ExchangeEntry>> entries = managed::Array<ExchangeEntry>::New(1);
    (*entries)[0] = managed::New<ExchangeEntry>();
    exchange->OnMessage50(entries);
    exchange->OnMessage50(entries);
    EXPECT_EQ(exchange->CountC(), 2) << "records are appended";
    // Frames of 0.02 s: 0.04 s after two, redrawn after the third.
    RunFrame(0.02);
    RunFrame(0.02);
    EXPECT_EQ(redrawn(), 0u);
    RunFrame(0.02);
    EXPECT_EQ(redrawn(), 1u);
    RunFrame(0.02);
    EXPECT_EQ(redrawn(), 0u) << "once";
}
} // namespace exchangemodeltest
