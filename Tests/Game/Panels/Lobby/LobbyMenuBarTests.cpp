// The lobby menu bar: the row its start-up lays out in each client mode, the slot moves, the second page's slide
// and the back key.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Game/Fishing/SoundManager.h"
#include "Game/Panels/LobbyMenuBar.h"
#include "Game/Panels/LobbyMenuBarLayout.h"
#include "Game/Shell/IndicatorRegistry.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Transform.h"
#include "Game/Panels/PanelChildren.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Tests/Game/Panels/Lobby/LobbyPanelsTestSupport.h"
#include "Tests/Game/Shell/MoneyPanelsTestSupport.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTweenMotion.h"

namespace lobbymenubartest
{
namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
using Button = LobbyMenuButton;
namespace bar = LobbyMenuBarLayout;

class LobbyMenuBarTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        SoundManager::Instance = managed::New<SoundManager>();
        IndicatorRegistry::get_Instance()->Clear();
        barObject = NewChild(root->get_gameObject().Borrow(), bar::kBarPath);
        lobbypanelstest::FillMenuBar(barObject);
    }
    void TearDown() override
    {
        LobbyMenuBar::instance = nullptr;
        SoundManager::Instance = nullptr;
        IndicatorRegistry::get_Instance()->Clear();
        barObject = nullptr;
        FeatureModelTest::TearDown();
    }
    // The bar's start-up, as the engine runs it.
    Ref<LobbyMenuBar> Started(int32_t clientMode)
    {
        state->ClientMode = clientMode;
        Ref<LobbyMenuBar> menu = LobbyMenuBar::get_Instance();
        RunFrame();
        return menu;
    }
    // The shown buttons by slot, with their places.
    static std::vector<std::pair<int32_t, std::pair<float, float>>> Row(LobbyMenuBar* menu)
    {
        std::vector<std::pair<int32_t, std::pair<float, float>>> row(9, {-1, {0.0f, 0.0f}});
        for (int32_t i = 0; i < bar::kBarButtonCount; ++i)
        {
            const int32_t slot = menu->GetButtonSlot(static_cast<Button>(i));
            Ref<OrvelEngine::Transform> button = menu->barPage->get_transform()->Find(
                String::New((std::string(bar::kButtonPrefix) + bar::kBarButtonNames[i]).c_str()).Borrow());
            if (slot < 0)
            {
                EXPECT_FALSE(button->get_gameObject()->get_activeSelf()) << i;
                continue;
            }
            EXPECT_TRUE(button->get_gameObject()->get_activeSelf()) << i;
            const OrvelEngine::Vector3 at = button->get_localPosition();
            row[slot] = {i, {at.x, at.y}};
        }
        row.erase(std::remove_if(row.begin(), row.end(), [](const auto& entry) { return entry.first < 0; }), row.end());
        return row;
    }
    static std::vector<int32_t> Order(LobbyMenuBar* menu)
    {
        std::vector<int32_t> order;
        for (const auto& entry : Row(menu))
            order.push_back(entry.first);
        return order;
    }
    size_t Sounds() { return NotedCount("SoundManager.PlayEffect"); }

    Ref<GameObject> barObject;
};

TEST_F(LobbyMenuBarTest, StartUpLaysOutTheRowByClientModeAndRegistersTheMailMarker)
{
    Ref<LobbyMenuBar> menu = Started(1);
    using Place = std::pair<int32_t, std::pair<float, float>>;
    const std::vector<Place> expected = {{2, {-200.0f, 65.0f}}, {4, {-325.0f, 65.0f}}, {0, {-450.0f, 65.0f}}, {6, {-575.0f, 65.0f}}};
    EXPECT_EQ(Row(menu), expected);
    EXPECT_TRUE(menu->barPage->get_activeSelf());
    EXPECT_FALSE(menu->morePage->get_activeSelf());
    EXPECT_FALSE(panelchildren::Child(menu.Get(), bar::kButtonTemplate)->get_activeSelf());
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown()) << "no stored receipts: nothing sent, no wait";
    // The mail button's marker answers the unread indicator.
    IndicatorRegistry::get_Instance()->SetShown(LobbyMenuBar::kMailMarkerKey, true);
    Ref<GameObject> marker = panelchildren::Child(menu->barPage.Get(), "Button_bar_mail/Indicator");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->get_activeSelf());
    // Each clone shows its own sprite names.
    Ref<PexaButton> rank = panelchildren::ChildPart<PexaButton>(menu->barPage.Get(), "Button_bar_rank");
    EXPECT_EQ(rank->hoverSprite->ToUtf8(), "bar_rank_normal");
    EXPECT_EQ(rank->pressedSprite->ToUtf8(), "bar_rank_pressed");
    EXPECT_TRUE(panelchildren::IsShown(panelchildren::Child(menu.Get(), bar::kClientModeChild).Get()));
}

TEST_F(LobbyMenuBarTest, ClientModeZeroTakesTheWebLinkOffAndSendsNothing)
{
    Ref<LobbyMenuBar> zero = Started(0);
    EXPECT_EQ(Order(zero), (std::vector<int32_t>{2, 4, 0}));
    EXPECT_FALSE(panelchildren::IsShown(panelchildren::Child(zero.Get(), bar::kClientModeChild).Get()));
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
}

TEST_F(LobbyMenuBarTest, SlotMovesShiftTheOtherButtonsSoTheRowStaysWhole)
{
    struct Move
    {
        const char* what;
        std::vector<std::pair<Button, int32_t>> before;
        Button button;
        int32_t slot;
        std::vector<int32_t> row;
    };
    const std::vector<Move> moves = {
        {"button 0 from slot 2 to 0", {}, Button::Mail, 0, {0, 2, 4, 6}},
        {"hidden 7 at slot 1 of four", {}, Button::Bind, 1, {2, 7, 4, 0, 6}},
        {"hidden 7 at 100 after three", {{Button::WebLink, -1}}, Button::Bind, 100, {2, 4, 0, 7}},
        {"shown 4 to 100", {}, Button::Bank, 100, {2, 0, 6, 4}},
        {"hiding slot 1 of four", {}, Button::Bank, -1, {2, 0, 6}},
        {"an equal slot changes nothing", {}, Button::Mail, 2, {2, 4, 0, 6}},
        {"hiding a hidden button changes nothing", {}, Button::Form, -1, {2, 4, 0, 6}},
    };
    Ref<LobbyMenuBar> menu = Started(1);
    for (const Move& move : moves)
    {
        SCOPED_TRACE(move.what);
        for (int32_t i = 0; i < bar::kBarButtonCount; ++i)
            menu->SetButtonSlot(static_cast<Button>(i), -1);
        for (Button button : {Button::Leaderboard, Button::Bank, Button::Mail, Button::WebLink})
            menu->SetButtonSlot(button, 100);
        for (const auto& [button, slot] : move.before)
            menu->SetButtonSlot(button, slot);
        menu->SetButtonSlot(move.button, move.slot);
        EXPECT_EQ(Order(menu), move.row);
    }
    menu->SetButtonSlotByName(String::New("no_such_button").Borrow(), 0);
    EXPECT_EQ(Order(menu), (std::vector<int32_t>{2, 4, 0, 6}));
    EXPECT_EQ(menu->GetButtonSlot(Button::SoundOnly), -1);
}

TEST_F(LobbyMenuBarTest, TheSecondPageSlidesOpenAndClosedAndIgnoresTogglesWhileSliding)
{
    Ref<LobbyMenuBar> menu = Started(1);
    Ref<GameObject> toggle = panelchildren::Child(menu.Get(), bar::kMoreToggle);
    Ref<PexaButton> toggleButton = toggle->GetComponent<PexaButton>();
    toggleButton->pressedSprite = String::New("more_pressed");
    toggleButton->hoverSprite = String::New("more_normal");
    const size_t before = Sounds();
    PexaEventSink::For(toggle.Get())->OnClick();
    EXPECT_TRUE(menu->morePage->get_activeSelf());
    EXPECT_EQ(menu->pageState, 2);
    Ref<PexaTweenPosition> last = panelchildren::ChildPart<PexaTweenPosition>(menu->morePage.Get(), "Button_page_web");
    EXPECT_NEAR(last->to.y, 525.0f, 0.01f);
    EXPECT_NEAR(last->duration, 0.2f, 0.001f);
    PexaEventSink::For(toggle.Get())->OnClick();
    EXPECT_EQ(menu->pageState, 2) << "a toggle during the slide only sounds";
    EXPECT_EQ(Sounds(), before + 2);
    for (int32_t i = 0; i < 30 && menu->pageState != 0; ++i)
        RunFrame(0.02);
    EXPECT_EQ(menu->pageState, 0);
    EXPECT_TRUE(menu->morePage->get_activeSelf());
    EXPECT_EQ(toggleButton->get_IdleSprite()->ToUtf8(), "more_pressed");
    PexaEventSink::For(toggle.Get())->OnClick();
    EXPECT_EQ(menu->pageState, 1);
    EXPECT_TRUE(menu->morePage->get_activeSelf()) << "open until the last tween has run back";
    for (int32_t i = 0; i < 30 && menu->pageState != 0; ++i)
        RunFrame(0.02);
    EXPECT_FALSE(menu->morePage->get_activeSelf());
    EXPECT_EQ(toggleButton->get_IdleSprite()->ToUtf8(), "more_normal");
}

TEST_F(LobbyMenuBarTest, TheBackKeyDoesNothingWhileTheGameWaits)
{
    InputManager* input = static_cast<InputManager*>(
        Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kInputManager, input);
    Ref<LobbyMenuBar> menu = Started(1);
    WaitingPanel::get_Instance()->Show(7, 0.0f);
    const size_t before = Sounds();
    input->SetKeyState(LobbyMenuBar::kEscapeKey, true);
    RunFrame();
    EXPECT_EQ(Sounds(), before) << "no leave click";
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
    input->SetKeyState(LobbyMenuBar::kEscapeKey, false);
    SetGlobalManager(kInputManager, nullptr);
    DeleteObjectImmediately(input);
}

TEST_F(LobbyMenuBarTest, WebLinksOpenOnlyWebAddressesWithThePageArgumentEncoded)
{
    struct Link
    {
        const char* fixed;
        const char* args;
        const char* opened;
    };
    const Link links[] = {
        {"https://example.test/p?x=", "a b&c=d#e", "https://example.test/p?x=a%20b%26c%3Dd%23e"},
        {"http://example.test/?v=", "", "http://example.test/?v="},
        {"http://example.test/?v=", "\xC3\xA9", "http://example.test/?v=%C3%A9"},
        {"", "anything", ""},
        {"javascript:alert(1)//", "x", ""},
        {"file:///etc/passwd?", "x", ""},
        {"https:///nohost", "x", ""},
    };
    for (const Link& link : links)
    {
        SCOPED_TRACE(link.fixed);
        Ref<String> opened = LobbyMenuBar::WebLinkAddress(String::New(link.fixed).Borrow(), String::New(link.args).Borrow());
        EXPECT_EQ(opened->ToUtf8(), link.opened);
    }
    EXPECT_EQ(LobbyMenuBar::WebLinkAddress(String::New("https://a.test/?q=").Borrow(), nullptr)->ToUtf8(), "https://a.test/?q=");
}
} // namespace
} // namespace lobbymenubartest
