#include <string>

#include "Game/Panels/AccountBindPanel.h"
#include "Game/Panels/AccountFormsLayout.h"
#include "Game/Panels/CatalogueLayout.h"
#include "Game/Panels/CataloguePanel.h"
#include "Game/Panels/SettingsLayout.h"
#include "Game/Panels/SettingsPanel.h"
#include "Game/Panels/TwoFieldFormPanel.h"
#include "Tools/SampleBundle/SampleLobby.h"
#include "Tools/SampleBundle/SampleLobbyMenu.h"
#include "Tools/SampleBundle/SampleShopPanels.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace samplelobbymenu
{
using sampletable::AddTableGroup;
using sampletable::AddTableLabel;
using sampletable::AddTableSprite;
using sampletable::LobbyBehaviour;
using sampletable::LobbyButton;
using sampletable::LobbyPanel;
using sampletable::TableNode;
using sampletable::TableTree;

namespace
{
constexpr float kFormWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr float kFormFill[3] = {0.3f, 0.85f, 0.4f};
constexpr float kFormBack[3] = {0.25f, 0.25f, 0.3f};
constexpr float kFormMark[3] = {1.0f, 0.85f, 0.2f};

// A volume slider: a dark touchable bar, its green fill from the left, and its caption.
void FormSlider(TableTree& tree, TableNode& parent, const char* name, float x, float y, const char* caption)
{
    TableNode& back = AddTableSprite(tree, parent, name, x, y, 400, 36, 3, kFormBack, true);
    TableNode& fill = AddTableSprite(tree, back, "Fill", 0.0f, 0.0f, 400, 36, 4, kFormFill);
    AddTableLabel(tree, back, "Caption", -290.0f, 0.0f, caption, 160, 30, 4);
    const TableNode* fillNode = &fill;
    LobbyBehaviour(tree, back, kSliderScript, "PexaSlider", [fillNode] {
        return samplescript::FieldValues{{"fillWidget", sampletable::LobbyComponentRef(*fillNode, 0)},
                                         {"rawValue", samplescript::Float(0.8f)}};
    });
}

// A switch: a toggle of its own with a lit mark and a caption.
void FormSwitch(TableTree& tree, TableNode& parent, const char* name, float x, float y, const char* caption)
{
    TableNode& box = AddTableSprite(tree, parent, name, x, y, 48, 48, 3, kFormBack, true);
    TableNode& mark = AddTableSprite(tree, box, "Mark", 0.0f, 0.0f, 36, 36, 4, kFormMark);
    AddTableLabel(tree, box, "Caption", 0.0f, -40.0f, caption, 200, 28, 4);
    const TableNode* markNode = &mark;
    LobbyBehaviour(tree, box, sampleshop::kToggleScript, "PexaToggle", [markNode] {
        return samplescript::FieldValues{
            {"checkMark", [markNode](ObjectBodyWriter& body) { body.PPtr(0, markNode->Component(0)); }}};
    });
}

void AddSettingsPanel(TableTree& tree, TableNode& panels)
{
    namespace n = SettingsLayout;
    TableNode& panel = LobbyPanel(tree, panels, SettingsPanel::kPrefabName, 0.0f, 0.0f, 10, false);
    AddTableSprite(tree, panel, "Plate", 0.0f, 0.0f, 700, 440, 1, kMenuFrame);
    AddTableLabel(tree, panel, "Title", 0.0f, 180.0f, "Settings", 400, 36, 3);
    FormSlider(tree, panel, n::kMusicSlider, kMusicSlider.x + 60.0f, kMusicSlider.y, "Music");
    FormSlider(tree, panel, n::kSoundSlider, kSoundSlider.x + 60.0f, kSoundSlider.y, "Sound");
    FormSwitch(tree, panel, n::kChatBlockToggle, -120.0f, kMuteToggle.y, "Hide chat");
    FormSwitch(tree, panel, n::kMuteToggle, kMuteToggle.x, kMuteToggle.y, "Mute");
    LobbyButton(tree, panel, n::kCloseButton1, 320.0f, 190.0f, 44, 44, 3, "X");
    LobbyButton(tree, panel, n::kCloseButton2, kSettingsClose.x, kSettingsClose.y, 160, 48, 3, "Done");
    LobbyBehaviour(tree, panel, kSettingsScript, "SettingsPanel");
}

void AddBindPanel(TableTree& tree, TableNode& panels)
{
    namespace n = AccountFormsLayout::bind;
    TableNode& panel = LobbyPanel(tree, panels, AccountBindPanel::kPrefabName, 0.0f, 0.0f, 11, false);
    AddTableSprite(tree, panel, "Plate", 0.0f, 0.0f, 640, 420, 1, kMenuFrame);
    AddTableLabel(tree, panel, n::kCaption, 0.0f, 150.0f, "", 500, 36, 3);
    MenuInput(tree, panel, n::kNameInput, kFirstInput.x, kFirstInput.y, 3);
    MenuInput(tree, panel, n::kPasswordInput, kSecondInput.x, kSecondInput.y, 3);
    LobbyButton(tree, panel, n::kSubmitButton, kFormSubmit.x, kFormSubmit.y, 180, 48, 3, "Bind");
    LobbyButton(tree, panel, n::kAccountButton, -kFormSubmit.x, kFormSubmit.y, 180, 48, 3, "Phone");
    LobbyButton(tree, panel, n::kCloseButton, kFormClose.x, kFormClose.y, 44, 44, 3, "X");
    LobbyBehaviour(tree, panel, kBindPanelScript, "AccountBindPanel");
}

void AddFormPanel(TableTree& tree, TableNode& panels)
{
    namespace n = AccountFormsLayout::form;
    TableNode& panel = LobbyPanel(tree, panels, TwoFieldFormPanel::kPrefabName, 0.0f, 0.0f, 11, false);
    AddTableSprite(tree, panel, "Plate", 0.0f, 0.0f, 640, 420, 1, kMenuFrame);
    AddTableLabel(tree, panel, n::kCaption, 0.0f, 150.0f, "", 500, 36, 3);
    MenuInput(tree, panel, n::kFirstInput, kFirstInput.x, kFirstInput.y, 3);
    TableNode& fields = AddTableGroup(tree, panel, "Fields");
    MenuInput(tree, fields, "SecondInput", kSecondInput.x, kSecondInput.y, 3);
    LobbyButton(tree, panel, n::kSubmitButton, kFormSubmit.x, kFormSubmit.y, 180, 48, 3, "Send");
    LobbyButton(tree, panel, n::kCloseButton2, -kFormSubmit.x, kFormSubmit.y, 180, 48, 3, "Cancel");
    LobbyButton(tree, panel, n::kCloseButton1, kFormClose.x, kFormClose.y, 44, 44, 3, "X");
    LobbyBehaviour(tree, panel, kFormPanelScript, "TwoFieldFormPanel");
}

// The catalogue: three tabs over the rows of four entries, each entry a name, an icon and a price or a note.
void AddCataloguePanel(TableTree& tree, TableNode& panels)
{
    namespace n = CatalogueLayout;
    TableNode& panel = LobbyPanel(tree, panels, CataloguePanel::kPrefabName, 0.0f, 0.0f, 10, false);
    AddTableSprite(tree, panel, "Plate", 0.0f, 0.0f, 1040, 600, 1, kMenuFrame);
    MenuTab(tree, panel, n::kTab1, -260.0f, 255.0f, 3, 13, true, "Coins");
    MenuTab(tree, panel, n::kTab2, 0.0f, 255.0f, 3, 13, false, "Tools");
    MenuTab(tree, panel, n::kTab3, 260.0f, 255.0f, 3, 13, false, "Maps");
    LobbyButton(tree, panel, n::kCloseButton1, 470.0f, 255.0f, 48, 48, 3, "X");
    LobbyButton(tree, panel, n::kCloseButton2, 440.0f, -270.0f, 120, 40, 3, "Close");
    TableNode& rows = LobbyPanel(tree, panel, n::kRowContainer, 0.0f, 140.0f, 11, true);
    MenuScroll(tree, rows, 1);
    TableNode& row = AddTableGroup(tree, panel, n::kRowTemplate, 0.0f, 0.0f, false);
    for (int32_t i = 1; i <= CataloguePanel::kSlotsARow; ++i)
    {
        TableNode& slot = AddTableSprite(tree, row, n::kSlotPrefix + std::to_string(i), -375.0f + 250.0f * float(i - 1), -80.0f,
                                         230, 170, 2, kMenuPlate);
        AddTableLabel(tree, slot, n::kName, 0.0f, 65.0f, "", 220, 28, 3);
        AddTableSprite(tree, slot, n::kIcon, 0.0f, 10.0f, 64, 64, 3, kFormWhite);
        TableNode& price = AddTableGroup(tree, slot, n::kPriceBlock, 0.0f, -50.0f);
        AddTableLabel(tree, price, "Label", 0.0f, 0.0f, "", 200, 28, 3);
        AddTableSprite(tree, price, "Badge", 90.0f, 50.0f, 30, 30, 4, kFormMark);
        TableNode& note = AddTableGroup(tree, slot, n::kNoteBlock, 0.0f, -50.0f, false);
        AddTableLabel(tree, note, "Label", 0.0f, 0.0f, "", 220, 50, 3);
    }
    AddTableGroup(tree, panel, n::kSpareContainer, 0.0f, 0.0f);
    LobbyBehaviour(tree, panel, kCatalogueScript, "CataloguePanel");
}
} // namespace

void AddLobbyForms(TableTree& tree, TableNode& panels)
{
    AddSettingsPanel(tree, panels);
    AddBindPanel(tree, panels);
    AddFormPanel(tree, panels);
    AddCataloguePanel(tree, panels);
}
} // namespace samplelobbymenu
