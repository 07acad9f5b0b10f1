// The account bind panel and the two-field form: their checks in order, the requests with the password as its
// digest, the login data that takes the bind button off the bar, and the form's result texts.
#include <gtest/gtest.h>

#include <string>

#include "Game/Fishing/SoundManager.h"
#include "Game/Panels/AccountBindPanel.h"
#include "Game/Panels/AccountFormsLayout.h"
#include "Game/Panels/LobbyMenuBar.h"
#include "Game/Panels/TwoFieldFormPanel.h"
#include "Game/Panels/PanelChildren.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Tests/Game/Panels/Lobby/LobbyPanelsTestSupport.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Tests/Game/Shell/MoneyPanelsTestSupport.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"
#include "Tools/GameServerPeer/PeerBank.h"

namespace accountformstest
{
namespace
{
using managed::Ref;
using moneypanelstest::PathPart;
using moneypanelstest::PathWith;
using OrvelEngine::GameObject;
using System::String;

void FillBind(GameObject* panel)
{
    namespace b = AccountFormsLayout::bind;
    panel->AddComponent<PexaPanel>();
    PathWith<UILabel>(panel, b::kCaption);
    PathWith<UIInput>(panel, b::kNameInput);
    PathWith<UIInput>(panel, b::kPasswordInput);
    for (const char* button : {b::kCloseButton, b::kSubmitButton, b::kAccountButton})
        PathPart(panel, button);
}

void FillForm(GameObject* panel)
{
    namespace f = AccountFormsLayout::form;
    panel->AddComponent<PexaPanel>();
    PathWith<UILabel>(panel, f::kCaption);
    PathWith<UIInput>(panel, f::kFirstInput);
    PathWith<UIInput>(panel, f::kSecondInput);
    for (const char* button : {f::kCloseButton1, f::kCloseButton2, f::kSubmitButton})
        PathPart(panel, button);
}

class AccountFormsTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        SoundManager::Instance = managed::New<SoundManager>();
        bind = moneypanelstest::Place<AccountBindPanel>(FillBind);
        form = moneypanelstest::Place<TwoFieldFormPanel>(FillForm);
    }
    void TearDown() override
    {
        AccountBindPanel::instance = nullptr;
        TwoFieldFormPanel::instance = nullptr;
        LobbyMenuBar::instance = nullptr;
        SoundManager::Instance = nullptr;
        bind = nullptr;
        form = nullptr;
        FeatureModelTest::TearDown();
    }
    static void Type(UIInput* input, const std::string& text) { input->set_value(String::New(text.c_str()).Borrow()); }
    void Tap(PanelBase* panel, const char* path) { PexaEventSink::For(panelchildren::Child(panel, path).Borrow())->OnClick(); }
    // The box's text (then closed), or "".
    std::string TakeBox()
    {
        const std::string text = BoxText();
        MessageBox::get_Instance()->Hide();
        return text;
    }

    Ref<AccountBindPanel> bind;
    Ref<TwoFieldFormPanel> form;
};

TEST_F(AccountFormsTest, TheBindChecksComeInOrderAndAValidPairGoesOutWithThePasswordsDigest)
{
    EXPECT_EQ(bind->nameInput->maxChars, 16);
    EXPECT_EQ(bind->passwordInput->inputKind, PexaInputKind::Masked);
    EXPECT_EQ(bind->passwordInput->maxChars, 20);
    EXPECT_EQ(bind->passwordInput->defaultText->ToUtf8(), Text(5704));
    struct Case
    {
        const char* name;
        const char* password;
        int32_t text;
    };
    bind->Show();
    for (const Case& c : {Case{"abc", "secret1", 2003}, Case{"abcd", "12345", 2004}, Case{"abcde", "", 2004}})
    {
        SCOPED_TRACE(c.name);
        Type(bind->nameInput, c.name);
        Type(bind->passwordInput, c.password);
        Tap(bind, AccountFormsLayout::bind::kSubmitButton);
        EXPECT_EQ(TakeBox().find(Text(c.text)) != std::string::npos, true);
        EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
    }
    Connect("account-bind");
    Type(bind->nameInput, "captain");
    Type(bind->passwordInput, "sea-secret");
    Tap(bind, AccountFormsLayout::bind::kSubmitButton);
    ASSERT_TRUE(SentCommand("accountPair"));
    EXPECT_NE(Sent().find(GameServerPeer::HexDigest("sea-secret")), std::string::npos) << Sent();
    EXPECT_EQ(Sent().find("sea-secret"), std::string::npos) << "only the digest goes out";
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
}

TEST_F(AccountFormsTest, LoginDataClosesTheShownBindPanelAndTakesItsButtonOffTheBar)
{
    Ref<GameObject> barObject = NewChild(root->get_gameObject().Borrow(), "LobbyMenuBar");
    lobbypanelstest::FillMenuBar(barObject);
    Ref<LobbyMenuBar> menu = LobbyMenuBar::get_Instance();
    RunFrame();
    ASSERT_NE(menu->buttonSlots, nullptr);
    ASSERT_EQ(menu->buttonSlots->get_Count(), 9) << (menu->barPage == nullptr ? "no page" : "page");
    menu->SetButtonSlot(LobbyMenuButton::Bind, 1);
    bind->OnLoginData();
    EXPECT_EQ(menu->GetButtonSlot(LobbyMenuButton::Bind), 1) << "hidden: nothing changes";
    bind->Show();
    WaitingPanel::get_Instance()->Show(AccountBindPanel::kWaitingReason, 5.0f);
    bind->OnLoginData();
    EXPECT_FALSE(bind->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_EQ(menu->GetButtonSlot(LobbyMenuButton::Bind), -1);
}

TEST_F(AccountFormsTest, TheFormChecksEmptinessBeforeLengthAndShowsTheTextOfEachResult)
{
    struct Case
    {
        std::string first, second;
        int32_t text;
    };
    const std::string long21(21, 'a');
    form->Show();
    for (const Case& c : {Case{"", "", 6101}, Case{"", "b", 6101}, Case{long21, "", 2062}, Case{long21, "b", 6102},
                          Case{"a", std::string(21, 'b'), 1012}})
    {
        SCOPED_TRACE(c.text);
        Type(form->firstInput, c.first);
        Type(form->secondInput, c.second);
        Tap(form, AccountFormsLayout::form::kSubmitButton);
        EXPECT_NE(TakeBox().find(Text(c.text)), std::string::npos);
    }
    for (const auto& [result, text] : {std::pair{0, 6103}, {1, 6103}, {2, 6108}, {3, 6104}, {4, 6105}, {5, 6103}})
    {
        SCOPED_TRACE(result);
        TwoFieldFormPanel::OnMessage74(result);
        EXPECT_NE(TakeBox().find(Text(text)), std::string::npos);
        EXPECT_TRUE(form->get_gameObject()->get_activeSelf()) << "the form stays open";
    }
    Type(form->firstInput, "first");
    Type(form->secondInput, "second");
    form->Show();
    EXPECT_EQ(form->firstInput->get_value()->ToUtf8(), "");
    EXPECT_EQ(form->secondInput->get_value()->ToUtf8(), "second");
    Connect("two-field-form");
    Type(form->firstInput, "first");
    Tap(form, AccountFormsLayout::form::kSubmitButton);
    ASSERT_TRUE(SentCommand("accountPair2"));
    EXPECT_NE(Sent().find(R"("string":"first"},{"string":"second")"), std::string::npos) << Sent();
}
} // namespace
} // namespace accountformstest
