// The update dialog (the download address and its sources, the waiting panel it hides), the network notice, the
// text and two-button notices, and the order the topmost panels draw in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Game/Data/PanelDepths.h"
#include "Game/Net/AppConfig.h"
#include "Game/Panels/NoticePanels.h"
#include "Game/Panels/NoticePanelsLayout.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelPaths.h"
#include "Game/Panels/ReconnectPanel.h"
#include "Game/Panels/UpdateDialog.h"
#include "Game/Panels/WaitingPanel.h"
#include "Platform/Host/HostURLOpener.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Tests/Game/Shell/MoneyPanelsTestSupport.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/UILabel.h"

namespace noticepanelstest
{
namespace
{
using managed::Ref;
using moneypanelstest::PathPart;
using moneypanelstest::PathWith;
using OrvelEngine::GameObject;
using System::String;

void FillUpdate(GameObject* panel)
{
    namespace u = NoticePanelsLayout::update;
    panel->AddComponent<PexaPanel>();
    PathWith<UILabel>(panel, u::kText);
    PathPart(panel, u::kCloseButton);
    PathPart(panel, u::kDownloadButton);
}

void FillTwoButton(GameObject* panel)
{
    namespace t = NoticePanelsLayout::twobutton;
    panel->AddComponent<PexaPanel>();
    for (const char* button : {t::kCloseButton1, t::kCloseButton2, t::kFirstButton, t::kSecondButton})
        PathPart(panel, button);
}

void FillTextNotice(GameObject* panel)
{
    panel->AddComponent<PexaPanel>();
    panel->AddComponent<UILabel>();
}

void Click(PanelBase* panel, const char* child)
{
    PexaEventSink::For(panelchildren::Child(panel, child).Borrow())->OnClick();
}

int32_t Depth(PanelBase* panel)
{
    return panel->get_gameObject()->GetComponent<PexaPanel>()->get_depth();
}

class NoticePanelsTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        unsetenv("ORVEL_GAME_UPDATE_DOWNLOAD_URL");
        host::ClearOpenedURLs();
    }
    void TearDown() override
    {
        unsetenv("ORVEL_GAME_UPDATE_DOWNLOAD_URL");
        host::ClearOpenedURLs();
        UpdateDialog::instance = nullptr;
        TwoButtonNoticePanel::instance = nullptr;
        TextNoticePanel::instance = nullptr;
        ReconnectPanel::Hide();
        ReconnectPanel::instance = nullptr;
        FeatureModelTest::TearDown();
    }
    void HoldUpdateAddress(const char* address)
    {
        Ref<ServerConfig> record = managed::New<ServerConfig>();
        record->Host = String::New("127.0.0.1");
        record->Port = 1;
        record->UpdateUrl = String::New(address);
        AppConfig::get_Instance()->SaveServerConfigFile(record.Get());
    }
};
} // namespace

TEST_F(NoticePanelsTest, TheDownloadOpensTheHeldRecordsWebAddressElseTheSettingAndEachPressOpensItAgain)
{
    Ref<UpdateDialog> dialog = moneypanelstest::Place<UpdateDialog>(FillUpdate);
    EXPECT_EQ(moneypanelstest::Shown(panelchildren::ChildPart<UILabel>(dialog.Get(), NoticePanelsLayout::update::kText).Borrow()),
              Text(NoticePanelsLayout::update::kTextRow));
    dialog->Open();
    // No record held and no setting: nothing opens.
    Click(dialog.Get(), NoticePanelsLayout::update::kDownloadButton);
    EXPECT_TRUE(host::GetOpenedURLs().empty());
    setenv("ORVEL_GAME_UPDATE_DOWNLOAD_URL", "https://example.org/setting", 1);
    struct Case
    {
        const char* held;
        const char* opened;
    };
    for (const Case c : {Case{"", "https://example.org/setting"}, Case{"javascript:alert(1)", "https://example.org/setting"},
                         Case{"file:///etc/passwd", "https://example.org/setting"},
                         Case{"http://127.0.0.1/update", "http://127.0.0.1/update"}})
    {
        HoldUpdateAddress(c.held);
        EXPECT_EQ(UpdateDialog::DownloadAddress()->ToUtf8(), c.opened) << c.held;
    }
    Click(dialog.Get(), NoticePanelsLayout::update::kDownloadButton);
    Click(dialog.Get(), NoticePanelsLayout::update::kDownloadButton);
    EXPECT_EQ(host::GetOpenedURLs(), (std::vector<std::string>{"http://127.0.0.1/update", "http://127.0.0.1/update"}));
    EXPECT_TRUE(dialog->get_gameObject()->get_activeSelf()) << "the dialog stays";
    // A setting that is no web address opens nothing either.
    HoldUpdateAddress("");
    setenv("ORVEL_GAME_UPDATE_DOWNLOAD_URL", "ftp://example.org/", 1);
    EXPECT_EQ(UpdateDialog::DownloadAddress()->ToUtf8(), "");
    Click(dialog.Get(), NoticePanelsLayout::update::kCloseButton);
    EXPECT_FALSE(dialog->get_gameObject()->get_activeSelf());
}

TEST_F(NoticePanelsTest, OpeningTheUpdateDialogHidesOnlyAWaitOfReasonZero)
{
    Ref<UpdateDialog> dialog = moneypanelstest::Place<UpdateDialog>(FillUpdate);
    Ref<WaitingPanel> waiting = WaitingPanel::get_Instance().Get();
    waiting->Show(2, 0.0f);
    dialog->Open();
    EXPECT_TRUE(waiting->IsShown()) << "reason 2 stays";
    waiting->Hide(2);
    waiting->Show(0, 0.0f);
    dialog->Open();
    EXPECT_FALSE(waiting->IsShown());
    EXPECT_TRUE(dialog->get_gameObject()->get_activeSelf());
}

TEST_F(NoticePanelsTest, TheTopmostPanelsDrawTwoButtonsBelowTheWaitBelowTheNetworkNoticeBelowTheUpdate)
{
    Ref<UpdateDialog> dialog = moneypanelstest::Place<UpdateDialog>(FillUpdate);
    Ref<TwoButtonNoticePanel> two = moneypanelstest::Place<TwoButtonNoticePanel>(FillTwoButton);
    // The network notice in the level's panel container, where the session's calls find it.
    Ref<PexaRoot> root = NewUIRoot();
    Ref<GameObject> container = panelchildren::Child(root.Get(), PanelPaths::kContainer);
    Ref<GameObject> notice = NewChild(container, ReconnectPanel::kPrefabName, false);
    notice->AddComponent<PexaPanel>();
    PathWith<UILabel>(notice, NoticePanelsLayout::reconnect::kText);
    notice->AddComponent<ReconnectPanel>();
    ReconnectPanel::Open();
    ASSERT_NE(ReconnectPanel::get_Instance(), nullptr);
    EXPECT_TRUE(notice->get_activeSelf());
    EXPECT_EQ(moneypanelstest::Shown(panelchildren::ChildPart<UILabel>(notice.Get(), NoticePanelsLayout::reconnect::kText).Borrow()),
              Text(ReconnectPanel::kLabelText));
    const int32_t waitDepth = PanelDepths::Get(17);
    EXPECT_LT(Depth(two.Get()), waitDepth);
    EXPECT_LT(waitDepth, Depth(ReconnectPanel::get_Instance()));
    EXPECT_LT(Depth(ReconnectPanel::get_Instance()), Depth(dialog.Get()));
    EXPECT_EQ(Depth(two.Get()), 290);
    EXPECT_EQ(Depth(dialog.Get()), 400);
    ReconnectPanel::Hide();
    EXPECT_FALSE(notice->get_activeSelf());
    EXPECT_FALSE(ReconnectPanel::get_IsShown());
    // Both close buttons close the two-button notice; its other two do nothing.
    for (const char* close : {NoticePanelsLayout::twobutton::kCloseButton1, NoticePanelsLayout::twobutton::kCloseButton2})
    {
        two->Show();
        Click(two.Get(), NoticePanelsLayout::twobutton::kFirstButton);
        Click(two.Get(), NoticePanelsLayout::twobutton::kSecondButton);
        EXPECT_TRUE(two->get_gameObject()->get_activeSelf());
        Click(two.Get(), close);
        EXPECT_FALSE(two->get_gameObject()->get_activeSelf()) << close;
    }
}

TEST_F(NoticePanelsTest, TheTextNoticeKeepsItsTextAndHidesOnlyWhenShown)
{
    Ref<TextNoticePanel> notice = moneypanelstest::Place<TextNoticePanel>(FillTextNotice);
    EXPECT_EQ(Depth(notice.Get()), 295);
    notice->SetText(String::New("Tide rising").Borrow());
    EXPECT_EQ(notice->GetText()->ToUtf8(), "Tide rising");
    EXPECT_FALSE(notice->IsShown());
    notice->HideIfShown();
    EXPECT_FALSE(notice->IsShown());
    notice->Show();
    EXPECT_TRUE(notice->IsShown());
    notice->HideIfShown();
    EXPECT_FALSE(notice->IsShown());
    // The plain item view keeps what it is given.
    Ref<PlainItemView> view = NewChild(nullptr, "Item")->AddComponent<PlainItemView>();
    view->ShowItem(7, 2, 1003, nullptr, notice.Get());
    EXPECT_EQ(view->value, 7);
    EXPECT_EQ(view->index, 2);
    EXPECT_EQ(view->itemId, 1003);
    EXPECT_EQ(view->owner.Get(), static_cast<System::Object*>(notice.Get()));
}
} // namespace noticepanelstest
