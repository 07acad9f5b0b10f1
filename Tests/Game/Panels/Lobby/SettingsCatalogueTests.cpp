// The settings panel (mute and the sliders, saving on close), the catalogue panel (rows of four reused from the
// spares, their heights) and the small behaviours (the avatar picker's marks, the price tag by kind and level).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include <unistd.h>

#include "Game/Data/ConfigData.h"
#include "Game/Data/GameState.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Data/SettingsStore.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Panels/AvatarPicker.h"
#include "Game/Panels/CatalogueLayout.h"
#include "Game/Panels/CataloguePanel.h"
#include "Game/Panels/PriceTag.h"
#include "Game/Panels/SettingsLayout.h"
#include "Game/Panels/SettingsPanel.h"
#include "ScriptAPI/Transform.h"
#include "Game/Panels/PanelChildren.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Tests/Game/Shell/MoneyPanelsTestSupport.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaSlider.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaToggle.h"
#include "Toolkits/UI/UILabel.h"

namespace settingscataloguetest
{
namespace
{
using managed::Ref;
using moneypanelstest::PathPart;
using moneypanelstest::PathWith;
using OrvelEngine::GameObject;
using System::String;

void FillSettings(GameObject* panel)
{
    namespace s = SettingsLayout;
    // Each slider with its fill: a bar without one turns itself off.
    for (const char* slider : {s::kMusicSlider, s::kSoundSlider})
        PathWith<PexaSlider>(panel, slider)->set_fillWidget(PathWith<PexaSprite>(panel, (std::string(slider) + "/Fill").c_str()).Borrow());
    PathWith<PexaToggle>(panel, s::kChatBlockToggle);
    PathWith<PexaToggle>(panel, s::kMuteToggle);
    PathPart(panel, s::kCloseButton1);
    PathPart(panel, s::kCloseButton2);
}

void FillCatalogue(GameObject* panel)
{
    namespace c = CatalogueLayout;
    PathWith<PexaScrollArea>(panel, c::kRowContainer);
    PathPart(panel, c::kSpareContainer);
    for (const char* tab : {c::kTab1, c::kTab2, c::kTab3})
        PathWith<PexaToggle>(panel, tab)->groupId = 13;
    PathPart(panel, c::kCloseButton1);
    PathPart(panel, c::kCloseButton2);
    Ref<GameObject> row = PathPart(panel, c::kRowTemplate);
    for (int32_t i = 1; i <= 4; ++i)
    {
        Ref<GameObject> slot = PathPart(row, (std::string(c::kSlotPrefix) + std::to_string(i)).c_str());
        PathWith<UILabel>(slot, c::kName);
        PathWith<PexaSprite>(slot, c::kIcon);
        PathWith<UILabel>(slot, c::kPriceLabel);
        PathPart(slot, c::kBadge);
        PathWith<UILabel>(slot, c::kNoteLabel);
    }
}

class LobbySmallPanelsTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        SoundManager::Instance = managed::New<SoundManager>();
        settingsFile = std::filesystem::temp_directory_path() / ("orvel-settings-panel-" + std::to_string(::getpid()) + ".xml");
        std::filesystem::remove(settingsFile);
        SettingsStore::s_Instance = SettingsStore::ForFile(String::New(settingsFile.string()).Borrow());
        SettingsStore::get_Instance()->Load();
    }
    void TearDown() override
    {
        SettingsPanel::instance = nullptr;
        CataloguePanel::instance = nullptr;
        SettingsStore::s_Instance = nullptr;
        SoundManager::Instance = nullptr;
        std::filesystem::remove(settingsFile);
        FeatureModelTest::TearDown();
    }
    std::string SettingsText()
    {
        std::stringstream text;
        text << std::ifstream(settingsFile).rdbuf();
        return text.str();
    }

    std::filesystem::path settingsFile;
};

TEST_F(LobbySmallPanelsTest, MuteZeroesBothSlidersASliderAboveZeroClearsItAndClosingSaves)
{
    Ref<SettingsPanel> panel = moneypanelstest::Place<SettingsPanel>(FillSettings);
    Ref<GameSettings> settings = GameState::get_Instance()->get_Settings();
    settings->SetMusicVolume(0.6f);
    settings->SetSoundVolume(0.4f);
    panel->Open();
    RunFrame();
    EXPECT_NEAR(panel->musicSlider->get_value(), 0.6f, 0.01f);
    EXPECT_NEAR(panel->soundSlider->get_value(), 0.4f, 0.01f);
    panel->muteToggle->set_value(true);
    EXPECT_TRUE(settings->MuteAll);
    EXPECT_EQ(panel->musicSlider->get_value(), 0.0f);
    EXPECT_EQ(panel->soundSlider->get_value(), 0.0f);
    EXPECT_EQ(settings->get_MusicVolume(), 0.0f);
    EXPECT_EQ(settings->get_SoundVolume(), 0.0f);
    panel->muteToggle->set_value(false);
    EXPECT_EQ(settings->get_SoundVolume(), 0.0f) << "unmuting restores nothing";
    panel->muteToggle->set_value(true);
    panel->soundSlider->set_value(0.5f);
    EXPECT_FALSE(settings->MuteAll);
    EXPECT_FALSE(panel->muteToggle->get_value());
    panel->chatBlockToggle->set_value(false);
    EXPECT_FALSE(settings->HideOtherChat);
    // Closing writes the file, also with nothing changed since.
    std::filesystem::remove(settingsFile);
    PexaEventSink::For(panelchildren::Child(panel.Get(), SettingsLayout::kCloseButton2).Borrow())->OnClick();
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
    EXPECT_NE(SettingsText().find("<SoundVolume>0.5</SoundVolume>"), std::string::npos) << SettingsText();
    std::filesystem::remove(settingsFile);
    panel->Open();
    RunFrame();
    PexaEventSink::For(panelchildren::Child(panel.Get(), SettingsLayout::kCloseButton1).Borrow())->OnClick();
    EXPECT_NE(SettingsText().find("<MusicVolume>0</MusicVolume>"), std::string::npos) << SettingsText();
}

TEST_F(LobbySmallPanelsTest, CatalogueRowsHoldFourEntriesAndAreParkedAndTakenBackWithoutCloning)
{
    namespace c = CatalogueLayout;
    Ref<CataloguePanel> panel = moneypanelstest::Place<CataloguePanel>(FillCatalogue);
    auto row = [&panel](int32_t j) {
        return panelchildren::Child(panel->rowContainer->get_gameObject().Borrow(), (std::string(c::kRowPrefix) + std::to_string(j)).c_str());
    };
    auto slotShown = [&](int32_t j, int32_t i) {
        return panelchildren::Child(row(j).Get(), (std::string(c::kSlotPrefix) + std::to_string(i)).c_str())->get_activeSelf();
    };
    // Tab 1 of the sample tables: five entries, the fourth with a note.
    panel->ShowTab(1);
    ASSERT_NE(row(2), nullptr);
    EXPECT_EQ(row(3), nullptr);
    EXPECT_TRUE(slotShown(2, 1));
    EXPECT_FALSE(slotShown(2, 2));
    EXPECT_FALSE(slotShown(2, 4));
    EXPECT_FLOAT_EQ(row(1)->get_transform()->get_localPosition().y, -10.0f);
    EXPECT_FLOAT_EQ(row(2)->get_transform()->get_localPosition().y, -10.0f - 237.0f) << "a row with a note";
    EXPECT_TRUE(panel->rowContainer->get_gameObject()->GetComponent<PexaScrollArea>()->get_enabled());
    Ref<GameObject> noteSlot = panelchildren::Child(row(1).Get(), "Slot4");
    EXPECT_TRUE(panelchildren::Child(noteSlot.Get(), c::kNoteBlock)->get_activeSelf());
    EXPECT_FALSE(panelchildren::Child(noteSlot.Get(), c::kPriceBlock)->get_activeSelf());
    Ref<UILabel> price = panelchildren::ChildPart<UILabel>(row(1).Get(), "Slot1/Price/Label");
    EXPECT_EQ(moneypanelstest::Shown(price), "6 " + Text(1552));
    EXPECT_EQ(price->get_fontSize(), 23);
    // Tab 2: a text entry's price block shows its note text, small, without the badge.
    panel->ShowTab(2);
    Ref<UILabel> textPrice = panelchildren::ChildPart<UILabel>(row(1).Get(), "Slot3/Price/Label");
    EXPECT_EQ(moneypanelstest::Shown(textPrice), Text(5502));
    EXPECT_EQ(textPrice->get_fontSize(), 17);
    EXPECT_FALSE(panelchildren::Child(row(1).Get(), "Slot3/Price/Badge")->get_activeSelf());
    EXPECT_FLOAT_EQ(row(1)->get_transform()->get_localPosition().y, -10.0f);
    EXPECT_EQ(panel->spareContainer->get_childCount(), 1) << "the second row parked";
    EXPECT_FALSE(panel->rowContainer->get_gameObject()->GetComponent<PexaScrollArea>()->get_enabled());
    const Ref<GameObject> parked = panelchildren::Child(panel->spareContainer->get_gameObject().Borrow(), "Row2");
    panel->ShowTab(1);
    EXPECT_EQ(row(2).Get(), parked.Get()) << "taken back from the spares, not cloned";
    EXPECT_EQ(panel->spareContainer->get_childCount(), 0);
}

TEST_F(LobbySmallPanelsTest, TheAvatarPickerMarksOnlyItsChosenOptionAndAPriceTagHidesFromLevelFour)
{
    Ref<GameObject> pickerObject = NewChild(nullptr, "Picker");
    Ref<AvatarPicker> picker = pickerObject->AddComponent<AvatarPicker>();
    picker->avatarSprite = NewChild(pickerObject, "Avatar")->AddComponent<PexaSprite>();
    picker->options = managed::Array<AvatarOption>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        Ref<GameObject> optionObject = NewChild(pickerObject, ("Option" + std::to_string(i)).c_str());
        Ref<AvatarOption> option = optionObject->AddComponent<AvatarOption>();
        option->avatarId = i + 1;
        option->checkMark = NewChild(optionObject, "Check")->AddComponent<PexaSprite>();
        (*picker->options)[i] = option;
    }
    auto marks = [&picker] {
        std::string shown;
        for (int32_t i = 0; i < 3; ++i)
            shown += (*picker->options)[i]->checkMark->get_gameObject()->get_activeSelf() ? '1' : '0';
        return shown;
    };
    picker->SetAvatar(2);
    EXPECT_EQ(marks(), "010");
    picker->SetAvatar(9);
    EXPECT_EQ(marks(), "000") << "an unknown avatar clears every mark";
    EXPECT_EQ(picker->chosenAvatarId, 9);
    picker->SetAvatar(1);
    picker->OnOptionClick((*picker->options)[2]->get_gameObject().Borrow());
    EXPECT_EQ(marks(), "001");
    EXPECT_EQ(picker->chosenAvatarId, 3);

    for (const auto& [kind, level, shown] : {std::tuple{1, 3, true}, {1, 4, false}, {2, 9, true}, {3, 9, true}})
    {
        SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(level));
        Ref<GameObject> tagObject = NewChild(nullptr, "Tag");
        Ref<PriceTag> tag = tagObject->AddComponent<PriceTag>();
        tag->amountLabel = NewChild(tagObject, "Amount")->AddComponent<UILabel>();
        tag->priceLabel = NewChild(tagObject, "Price")->AddComponent<UILabel>();
        tag->tagKind = kind;
        tag->tagLevel = level;
        tag->amountText = String::New("100");
        tag->priceText = String::New("6");
        RunFrame();
        EXPECT_EQ(tagObject->get_activeSelf(), shown);
        EXPECT_EQ(moneypanelstest::Shown(tag->priceLabel), shown && kind != 3 ? "$6" : "");
        EXPECT_EQ(moneypanelstest::Shown(tag->amountLabel), shown && kind != 3 ? "x100" : "");
    }
}
} // namespace
} // namespace settingscataloguetest
