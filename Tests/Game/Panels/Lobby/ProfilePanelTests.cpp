// The profile panel: the name and second-text checks before anything is sent, what a save and an avatar choice
// send, the avatar cells' selection and the grid the panel builds.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Game/Data/GameState.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Net/NetClient.h"
#include "Game/Net/WireRecords.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/ProfileLayout.h"
#include "Game/Panels/ProfilePanel.h"
#include "Game/Panels/WaitingPanel.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Tests/Game/Shell/MoneyPanelsTestSupport.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaToggle.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

namespace profilepaneltest
{
namespace
{
using managed::Ref;
using moneypanelstest::PathPart;
using moneypanelstest::PathWith;
using OrvelEngine::GameObject;
using System::String;
namespace n = ProfileLayout;

void FillProfile(GameObject* panel)
{
    panel->AddComponent<PexaPanel>();
    PathWith<PexaPanel>(panel, n::kInnerPanel);
    for (const char* object : {n::kCloseButton, n::kInfoCloseButton, n::kSaveButton, n::kAvatarBack1, n::kAvatarBack2,
                               n::kAvatarConfirm, n::kChoiceLabel})
        PathPart(panel, object);
    PathWith<PexaSprite>(panel, n::kAvatarIcon);
    PathWith<UIInput>(panel, n::kNameInput);
    PathWith<UIInput>(panel, n::kExtraInput);
    for (const char* toggle : {n::kChoiceA, n::kChoiceB})
    {
        PathWith<PexaToggle>(panel, toggle)->groupId = 21;
        PathWith<UILabel>(panel, (std::string(toggle) + "/" + n::kToggleCaption).c_str());
    }
    PathWith<UILabel>(panel, n::kNotice);
    PathWith<PexaScrollArea>(panel, n::kAvatarGrid)->get_gameObject()->AddComponent<PexaPanel>();
    Ref<GameObject> row = PathPart(panel, n::kAvatarRowTemplate);
    for (int32_t c = 1; c <= n::kColumns; ++c)
    {
        const std::string cell = n::kCellPrefix + std::to_string(c);
        for (const char* part : {n::kCellButton, n::kCellCurrent, n::kCellHighlight})
            PathPart(row, (cell + "/" + part).c_str());
        PathWith<PexaSprite>(row, (cell + "/" + n::kCellIcon).c_str());
        PathWith<UILabel>(row, (cell + "/Caption").c_str());
    }
}

class ProfilePanelTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        SoundManager::Instance = managed::New<SoundManager>();
        Connect("profile");
        Ref<PlayerData> data = managed::New<PlayerData>();
        data->name = String::New("Ann");
        data->avatarId = 4;
        state->MyPlayer = managed::New<PlayerInfo>(data, managed::Array<int32_t>::New(4).Borrow());
        panel = moneypanelstest::Place<ProfilePanel>(FillProfile);
        panel->Open();
    }
    void TearDown() override
    {
        ProfilePanel::instance = nullptr;
        SoundManager::Instance = nullptr;
        panel = nullptr;
        FeatureModelTest::TearDown();
    }
    void Click(const char* path) { PexaEventSink::For(panelchildren::Child(panel.Get(), path).Borrow())->OnClick(); }
    void Save(const std::string& name, const std::string& extra)
    {
        panel->get_gameObject()->SetActive(true);
        panel->nameInput->currentValue = String::New(name);
        panel->extraInput->currentValue = String::New(extra);
        Click(n::kSaveButton);
    }
    Ref<AvatarItem> Cell(int32_t id) { return panel->avatarItems->get_Item(id); }
    size_t SentCount(const std::string& command)
    {
        const std::string log = Sent(), needle = "\"command\":\"" + command + "\"";
        size_t count = 0;
        for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1))
            ++count;
        return count;
    }

    Ref<ProfilePanel> panel;
};
} // namespace

TEST_F(ProfilePanelTest, NamesOfFourToTwelveAndSecondTextsOfNoneOrElevenAreSentOthersShowTheirText)
{
    struct Case
    {
        std::string name, extra;
        int32_t text;  // 0: sent
    };
    const Case cases[] = {{"Abc", "", n::kNameLengthText},          {"Abcd", "", 0},
                          {"Abcdefghijkl", "", 0},                   {"Abcdefghijklm", "", n::kNameLengthText},
                          {"Abcd", "0123456789", n::kExtraLengthText}, {"Abcd", "01234567890", 0}};
    size_t sent = 0;
    for (const Case& c : cases)
    {
        Save(c.name, c.extra);
        if (c.text != 0)
        {
            EXPECT_NE(BoxText().find(Text(c.text)), std::string::npos) << BoxText() << ": " << c.name << " / " << c.extra;
            EXPECT_TRUE(panel->get_gameObject()->get_activeSelf()) << "the panel stays";
            MessageBox::get_Instance()->Hide();
            continue;
        }
        ++sent;
        ASSERT_TRUE(RunUntil([&] { return SentCount("textValue") == sent; })) << Sent();
        EXPECT_NE(Sent().find(R"({"string":")" + c.name + R"("},{"int":0},{"string":")" + c.extra + R"("}])"), std::string::npos)
            << Sent();
        EXPECT_FALSE(panel->get_gameObject()->get_activeSelf()) << "saving closes the panel";
        EXPECT_EQ(WaitingPanel::get_Instance()->get_ShownReason(), n::kWaitReason);
        WaitingPanel::get_Instance()->Hide(n::kWaitReason);
        // The client drops a request repeated within its window.
        std::this_thread::sleep_for(std::chrono::milliseconds(NetClient::SendRepeatWindowMs + 100));
    }
    // The second choice sends 1.
    panel->choiceToggleB->set_value(true);
    Save("Abcde", "");
    ASSERT_TRUE(RunUntil([&] { return SentCount("textValue") == sent + 1; })) << Sent();
    EXPECT_NE(Sent().find(R"({"string":"Abcde"},{"int":1},{"string":""}])"), std::string::npos) << Sent();
}

TEST_F(ProfilePanelTest, TheOwnAvatarIsNotSelectableAndTheAvatarPageOpensUnselected)
{
    // Nine cells in three rows at y 130, 10 and -110; the player's avatar 4 carries the current mark.
    ASSERT_EQ(panel->avatarItems->get_Count(), 9);
    const float ys[3] = {130.0f, 10.0f, -110.0f};
    for (int32_t r = 1; r <= 3; ++r)
        EXPECT_FLOAT_EQ(panelchildren::Child(panel->avatarGrid.Get(), (n::kRowPrefix + std::to_string(r)).c_str())
                            ->get_transform()->get_localPosition().y,
                        ys[r - 1]);
    EXPECT_FALSE(panel->avatarGrid->GetComponent<PexaScrollArea>()->get_enabled()) << "fewer than four rows";
    Click(n::kAvatarIcon);
    EXPECT_TRUE(panelchildren::IsShown(panel->avatarPage.Get()));
    EXPECT_TRUE(panelchildren::IsShown(Cell(4)->currentMark.Get()));
    PexaEventSink::For(panelchildren::Child(Cell(4)->get_gameObject().Borrow(), n::kCellButton).Borrow())->OnClick();
    EXPECT_EQ(panel->selectedItem, nullptr) << "the own avatar";
    for (int32_t id : {2, 7})
        PexaEventSink::For(panelchildren::Child(Cell(id)->get_gameObject().Borrow(), n::kCellButton).Borrow())->OnClick();
    EXPECT_EQ(panel->selectedItem.Get(), Cell(7).Get());
    EXPECT_FALSE(panelchildren::IsShown(Cell(2)->highlight.Get())) << "the highlight moved";
    EXPECT_TRUE(panelchildren::IsShown(Cell(7)->highlight.Get()));
    // Back and in again: nothing selected.
    Click(n::kAvatarBack1);
    Click(n::kAvatarIcon);
    EXPECT_EQ(panel->selectedItem, nullptr);
    EXPECT_FALSE(panelchildren::IsShown(Cell(7)->highlight.Get()));
    // Confirming without a choice sends nothing; with one it sends the number.
    Click(n::kAvatarConfirm);
    Click(n::kAvatarIcon);
    PexaEventSink::For(panelchildren::Child(Cell(7)->get_gameObject().Borrow(), n::kCellButton).Borrow())->OnClick();
    Click(n::kAvatarConfirm);
    ASSERT_TRUE(RunUntil([&] { return SentCount("value") == 1; })) << Sent();
    EXPECT_NE(Sent().find(R"("command":"value","data":[{"int":7}])"), std::string::npos) << Sent();
    EXPECT_TRUE(panelchildren::IsShown(panel->infoPage.Get()));
}
} // namespace profilepaneltest
