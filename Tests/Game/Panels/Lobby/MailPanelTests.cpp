// The mail panel: the list from pooled rows, the detail view by attachment count and state, the 10 s gate on the
// mailbox request, reading, deleting and collecting, and attachments the server sent short.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "Game/Data/MailModel.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Net/NetClient.h"
#include "Game/Panels/MailAttachmentItem.h"
#include "Game/Panels/MailListItem.h"
#include "Game/Panels/MailPanel.h"
#include "Game/Panels/MailPanelLayout.h"
#include "ScriptAPI/Transform.h"
#include "Game/Panels/PanelChildren.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Tests/Game/Panels/Lobby/LobbyPanelsTestSupport.h"
#include "Tests/Game/Shell/MoneyPanelsTestSupport.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

namespace mailpaneltest
{
namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace n = MailPanelLayout;

Ref<managed::Array<managed::Array<int32_t>>> Attachments(std::initializer_list<std::vector<int32_t>> entries, bool nullFirst = false)
{
    Ref<managed::Array<managed::Array<int32_t>>> all = managed::Array<managed::Array<int32_t>>::New(int32_t(entries.size()));
    int32_t i = 0;
    for (const std::vector<int32_t>& entry : entries)
    {
        Ref<managed::Array<int32_t>> values = managed::Array<int32_t>::New(int32_t(entry.size()));
        for (size_t j = 0; j < entry.size(); ++j)
            (*values)[int32_t(j)] = entry[j];
        (*all)[i] = nullFirst && i == 0 ? nullptr : values;
        ++i;
    }
    return all;
}

class MailPanelTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        SoundManager::Instance = managed::New<SoundManager>();
        MailModel::get_Instance()->Reset();
        panel = moneypanelstest::Place<MailPanel>(lobbypanelstest::FillMail);
    }
    void TearDown() override
    {
        MailModel::get_Instance()->Reset();
        MailPanel::instance = nullptr;
        SoundManager::Instance = nullptr;
        panel = nullptr;
        FeatureModelTest::TearDown();
    }
    // The server's list of n mails (ids 1..n, unread, no attachments) with the changes given.
    void Receive(int32_t count, const std::function<void(int32_t, MailRecord*)>& change = {})
    {
        Ref<managed::Array<MailRecord>> mails = managed::Array<MailRecord>::New(count);
        for (int32_t i = 0; i < count; ++i)
        {
            Ref<MailRecord> record = managed::New<MailRecord>();
            record->id = i + 1;
            record->title = String::New(("Mail " + std::to_string(i + 1)).c_str());
            record->body = String::New("Body");
            record->subtitle = String::New("From the crew");
            if (change)
                change(i + 1, record);
            (*mails)[i] = record;
        }
        MailModel::get_Instance()->OnMailList(mails);
    }
    Ref<GameObject> Row(int32_t position)
    {
        return panelchildren::Child(panel->listRoot.Get(), (std::string(n::kItemPrefix) + std::to_string(position)).c_str());
    }
    Ref<GameObject> Cell(int32_t position)
    {
        return panelchildren::Child(panel->gridRoot.Get(), (std::string(n::kItemPrefix) + std::to_string(position)).c_str());
    }
    std::vector<float> RowYs()
    {
        std::vector<float> ys;
        for (int32_t i = 1; Row(i) != nullptr; ++i)
            if (Row(i)->get_activeSelf())
                ys.push_back(Row(i)->get_transform()->get_localPosition().y);
        return ys;
    }
    void Tap(GameObject* object) { PexaEventSink::For(object)->OnClick(); }
    // A row's tap as the UI's event system delivers it: the click message to the row's components, no parameter;
    // no component of the row may fail to take it.
    static std::string& TapLog()
    {
        static std::string log;
        return log;
    }
    static int KeepTapLog(int /*level*/, const char* format, va_list args)
    {
        char line[1024];
        vsnprintf(line, sizeof(line), format, args);
        TapLog() += line;
        return 1;
    }
    void TapRow(int32_t position)
    {
        TapLog().clear();
        const ConsolePrintHook before = GetConsolePrintHook();
        SetConsolePrintHook(&KeepTapLog);
        Row(position)->SendMessage(System::String::New("OnClick").Borrow(), nullptr, OrvelEngine::SendMessageOptions::DontRequireReceiver);
        SetConsolePrintHook(before);
        EXPECT_EQ(TapLog().find("Failed to call function OnClick"), std::string::npos) << TapLog();
    }
    size_t Sounds() { return NotedCount("SoundManager.PlayEffect"); }
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t count = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }

    Ref<MailPanel> panel;
};

TEST_F(MailPanelTest, TheListShowsItsRowsFromThePoolAndScrollsFromFiveMails)
{
    panel->Show();
    Receive(0);
    EXPECT_EQ(moneypanelstest::Shown(panel->statusLabel), Text(5603));
    EXPECT_FALSE(panel->listRoot->get_activeSelf());
    EXPECT_FALSE(panel->detailView->get_activeSelf());
    EXPECT_EQ(moneypanelstest::Shown(panel->countLabel), "Account 0");

    MailModel::get_Instance()->Reset();
    Receive(5);
    EXPECT_EQ(moneypanelstest::Shown(panel->statusLabel), Text(5605));
    EXPECT_EQ(RowYs(), (std::vector<float>{140.0f, 55.0f, -30.0f, -115.0f, -200.0f}));
    EXPECT_TRUE(panel->listRoot->GetComponent<PexaScrollArea>()->get_enabled());
    Ref<GameObject> first = Row(1);
    EXPECT_EQ(moneypanelstest::Shown(panelchildren::ChildPart<UILabel>(first.Get(), n::kRowTitle).Get()), "Mail 1");

    MailModel::get_Instance()->Reset();
    Receive(4);
    EXPECT_EQ(RowYs().size(), 4u);
    EXPECT_FALSE(panel->listRoot->GetComponent<PexaScrollArea>()->get_enabled());
    EXPECT_EQ(Row(1).Get(), first.Get()) << "rows are reused by name";
    EXPECT_EQ(panel->rowPool->get_transform()->get_childCount(), 1) << "the fifth row is parked";
    MailModel::get_Instance()->Reset();
    Receive(5);
    EXPECT_EQ(panel->rowPool->get_transform()->get_childCount(), 0) << "and taken back, not cloned again";
    EXPECT_EQ(panel->listRoot->get_transform()->get_childCount(), 5);
}

TEST_F(MailPanelTest, TheDetailShowsAttachmentsByCountAndTheButtonsByState)
{
    panel->Show();
    Receive(5, [](int32_t id, MailRecord* mail) {
        if (id == 1)
            mail->attachments = Attachments({{1001, 5}, {1002, 7}});
        if (id == 2)
            mail->attachments = Attachments({{1003, 9}});
        if (id == 4)
        {
            mail->attachments = Attachments({{1001, 5}});
            mail->state = 2;
        }
        if (id == 5)
            mail->attachments = Attachments({});
    });
    struct Case
    {
        int32_t id;
        bool single, grid, deleteOnly;
    };
    for (const Case& c : {Case{1, false, true, false}, Case{2, true, false, false}, Case{3, false, false, true},
                          Case{4, true, false, true}})
    {
        SCOPED_TRACE(c.id);
        panel->ShowDetail(c.id);
        EXPECT_EQ(panel->singleAttachment->get_activeSelf(), c.single);
        EXPECT_EQ(panel->attachmentGridBox->get_activeSelf(), c.grid);
        EXPECT_EQ(panel->deleteButton->get_activeSelf(), c.deleteOnly);
        EXPECT_EQ(panel->collectButton->get_activeSelf(), !c.deleteOnly);
        EXPECT_EQ(panel->collectRemoveButton->get_activeSelf(), !c.deleteOnly);
    }
    panel->ShowDetail(1);
    ASSERT_NE(Cell(2), nullptr);
    EXPECT_FLOAT_EQ(Cell(1)->get_transform()->get_localPosition().x, -150.0f);
    EXPECT_FLOAT_EQ(Cell(2)->get_transform()->get_localPosition().x, -20.0f);
    EXPECT_EQ(moneypanelstest::Shown(panelchildren::ChildPart<UILabel>(Cell(2).Get(), n::kCellAmount).Get()), "7");
    EXPECT_NE(moneypanelstest::Shown(panel->bodyLabel).find("x 7 pcs"), std::string::npos);
    panel->ShowDetail(2);
    EXPECT_EQ(moneypanelstest::Shown(panel->singleAttachmentAmount), "9");
    panel->ShowDetail(3);
    EXPECT_EQ(moneypanelstest::Shown(panel->bodyLabel), "Body");
    const OrvelEngine::Color blue = panel->bodyLabel->get_color();
    EXPECT_NEAR(blue.b, 219.0f / 255.0f, 0.01f) << "a mail without attachments in the blue";
    // The row's attachment icon: shown for a first entry, not for an empty array or none.
    auto rowIcon = [this](int32_t position) {
        return panelchildren::Child(Row(position).Get(), n::kRowAttachmentIcon)->get_activeSelf();
    };
    EXPECT_TRUE(rowIcon(1));
    EXPECT_FALSE(rowIcon(3));
    EXPECT_FALSE(rowIcon(5));
    panel->ShowDetail(-1);
    EXPECT_FALSE(panel->deleteButton->get_activeSelf());
    EXPECT_FALSE(panel->titleLabel->get_gameObject()->get_activeSelf());
}

TEST_F(MailPanelTest, OpeningTwiceWithinTenSecondsAsksOnceAndSelectingSendsTheReadRequest)
{
    Connect("mail-panel");
    panel->Show();
    ASSERT_TRUE(SentCommand("mailList"));
    Receive(3, [](int32_t id, MailRecord* mail) { mail->state = id == 2 ? 1 : 0; });
    panel->Hide();
    panel->Show();
    EXPECT_EQ(RowYs().size(), 3u) << "rebuilt from the model";
    const size_t sounds = Sounds();
    TapRow(2);
    ASSERT_TRUE(SentCommand("mailRead"));
    EXPECT_TRUE(panel->detailView->get_activeSelf());
    EXPECT_EQ(panel->get_SelectedMailId(), 2);
    TapRow(2);
    EXPECT_EQ(Sounds(), sounds + 2) << "the selected row again only sounds";
    // The client drops a repeat of the last command within half a second: the player's next tap comes later.
    std::this_thread::sleep_for(std::chrono::milliseconds(NetClient::SendRepeatWindowMs + 100));
    TapRow(1);
    EXPECT_EQ(MailModel::get_Instance()->FindEntry(1)->State, 1);
    EXPECT_TRUE(RunUntil([this] { return Count(Sent(), "\"command\":\"mailRead\"") == 2; }));
    EXPECT_EQ(Count(Sent(), "\"command\":\"mailList\""), 1u);
    EXPECT_EQ(Count(Sent(), "\"command\":\"mailRead\""), 2u) << Sent();
    // Ten seconds on, the next opening asks the server again.
    for (int32_t i = 0; i < 150; ++i)
        RunFrame(0.1);
    panel->Show();
    ASSERT_TRUE(RunUntil([this] { return Count(Sent(), "\"command\":\"mailList\"") == 2; }));
}

TEST_F(MailPanelTest, CollectAndDeleteRemovesTheRowAtOnceAndPlainCollectWaitsForTheAnswer)
{
    Connect("mail-collect");
    panel->Show();
    Receive(3, [](int32_t, MailRecord* mail) { mail->attachments = Attachments({{1001, 2}}); });
    TapRow(1);
    Tap(panel->collectButton);
    ASSERT_TRUE(SentCommand("mailClaim"));
    EXPECT_EQ(RowYs().size(), 3u) << "plain collect: the list waits for message 58";
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
    MailModel::get_Instance()->OnMailResult(1, 1, 2);
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_TRUE(panel->deleteButton->get_activeSelf()) << "collected: delete only";
    MessageBox::get_Instance()->Hide();
    TapRow(2);
    Tap(panel->collectRemoveButton);
    EXPECT_EQ(RowYs().size(), 2u) << "collect and delete: gone before the answer";
    EXPECT_EQ(MailModel::get_Instance()->FindEntry(2), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Sent().find(R"("command":"mailClaim","data":[{"int":2},{"int":1}])") != std::string::npos; }))
        << Sent();
    // With nothing selected the detail buttons neither act nor sound.
    panel->Hide();
    const size_t sounds = Sounds();
    Tap(panel->deleteButton);
    Tap(panel->collectButton);
    EXPECT_EQ(Sounds(), sounds);
}

TEST_F(MailPanelTest, ShortOrNullAttachmentsAreSkippedAndARepeatedIdKeepsTheLaterRow)
{
    panel->Show();
    Receive(3, [](int32_t id, MailRecord* mail) {
        if (id == 1)
            mail->attachments = Attachments({{0}, {1001}, {1002, 4}, {1003, 6}}, true);
        if (id == 3)
            mail->id = 2;
    });
    EXPECT_NO_THROW(panel->ShowDetail(1));
    EXPECT_EQ(panel->gridRoot->get_transform()->get_childCount(), 4);
    EXPECT_FALSE(panelchildren::Child(Row(1).Get(), n::kRowAttachmentIcon)->get_activeSelf()) << "a null first entry";
    const std::string body = moneypanelstest::Shown(panel->bodyLabel);
    EXPECT_NE(body.find("x 4 pcs"), std::string::npos);
    EXPECT_NE(body.find("x 6 pcs"), std::string::npos);
    // The model keeps one mail 2; the list shows what the model holds and the id leads to its last row.
    Ref<MailListItem> row;
    ASSERT_TRUE(panel->rowsById->TryGetValue(2, row));
    EXPECT_EQ(row->get_gameObject().Get(), Row(MailModel::get_Instance()->Count()).Get());
}
} // namespace
} // namespace mailpaneltest
