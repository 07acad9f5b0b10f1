#pragma once
// The lobby's money panels as their level holds them: each panel's children by the names header, so the panels
// bind at start-up as in the game. Place* puts a filled, initialised panel in as the class's loaded one.
#include "Game/Panels/BagPanel.h"
#include "Game/Shell/BankPanel.h"
#include "Game/Shell/MoneyPanelLayout.h"
#include "Game/Shell/PairedListPanel.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Shell/ItemPanelsTestSupport.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaToggle.h"

namespace moneypanelstest
{
using itempanelstest::Part;
using itempanelstest::PartWith;

// The object at the path under the root, made with its parents where missing.
inline managed::Ref<OrvelEngine::GameObject> PathPart(OrvelEngine::GameObject* root, const char* path, bool active = true)
{
    managed::Ref<OrvelEngine::GameObject> at(root);
    std::string rest = path;
    while (!rest.empty())
    {
        const size_t slash = rest.find('/');
        const std::string name = rest.substr(0, slash);
        rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        managed::Ref<OrvelEngine::Transform> found = at->get_transform()->Find(System::String::New(name.c_str()).Borrow());
        at = found != nullptr ? found->get_gameObject() : Part(at, name.c_str(), rest.empty() ? active : true);
    }
    return at;
}

template <typename T>
managed::Ref<T> PathWith(OrvelEngine::GameObject* root, const char* path, bool active = true)
{
    return PathPart(root, path, active)->template AddComponent<T>();
}

inline void FillBank(OrvelEngine::GameObject* panel)
{
    namespace n = moneypanels::bank;
    for (const char* object : {n::kCloseButton, n::kBackButton, n::kSide1, n::kSide2, n::kSpare1, n::kSpare2})
        PathPart(panel, object);
    for (const char* label : {n::kTitle, n::kHint, n::kGoldLabel1, n::kBankLabel1, n::kWithdrawPreview, n::kGoldLabel2,
                              n::kBankLabel2, n::kDepositPreview, n::kJoinedCaption})
        PathWith<UILabel>(panel, label);
    for (const char* caption : n::kCaptions)
        PathWith<UILabel>(panel, caption);
    for (const char* input : {n::kWithdrawInput, n::kSpareInput, n::kDepositInput})
        PathWith<UIInput>(panel, input);
    PathPart(panel, n::kWithdrawButton);
    PathPart(panel, n::kDepositButton);
    for (const char* tab : {n::kTab1, n::kTab2})
    {
        managed::Ref<PexaToggle> toggle = PathWith<PexaToggle>(panel, tab);
        toggle->groupId = 8;
    }
    PathPart(panel, n::kBankView, false);
    PathPart(panel, n::kNoticeBox, false);
    PathWith<UILabel>(panel, n::kNoticeLabel);
    PathPart(panel, n::kSetupSection, false);
}

// The bag panel: its cell template (sprite, collider, marker, icon and count) and slot template (icon, count,
// minus and plus) among its pages.
inline void FillBag(OrvelEngine::GameObject* panel)
{
    namespace n = moneypanels::bag;
    for (const char* object : {n::kCloseButton, n::kBackButton, n::kMainPage, n::kGiveButton, n::kDetailArea,
                               n::kDetailButton, n::kSlotArea, n::kSlotSendButton, n::kSlotBackButton, n::kGiveForm,
                               n::kFormConfirmButton, n::kFormCancelButton, n::kConfirmDialog, n::kDialogConfirmButton,
                               n::kDialogCancelButton, n::kDialogCloseButton})
        PathPart(panel, object);
    for (const char* label : {n::kTitle, n::kSlotHint, n::kEmptyNotice, n::kDetailLabel, n::kDialogText})
        PathWith<UILabel>(panel, label);
    PathWith<PexaSprite>(panel, n::kDetailIcon);
    PathWith<PexaPanel>(panel, n::kGrid)->get_gameObject()->AddComponent<PexaScrollArea>();
    managed::Ref<OrvelEngine::GameObject> cell = PathPart(panel, n::kCellTemplate);
    cell->AddComponent<PexaSprite>();
    cell->AddComponent<OrvelEngine::BoxCollider>();
    Part(cell, n::kCellMarker);
    PartWith<PexaSprite>(cell, n::kCellIcon);
    PartWith<UILabel>(cell, n::kCellCount);
    managed::Ref<OrvelEngine::GameObject> slot = PathPart(panel, n::kSlotTemplate);
    PartWith<PexaSprite>(slot, n::kSlotIcon);
    PartWith<UILabel>(slot, n::kSlotCount);
    Part(slot, n::kSlotMinus);
    Part(slot, n::kSlotPlus);
    for (const char* input : {n::kSlotRecipientInput, n::kFormRecipientInput, n::kFormCountInput})
    {
        managed::Ref<OrvelEngine::GameObject> field = PathPart(panel, input);
        field->AddComponent<UIInput>();
        PartWith<UILabel>(field, n::kCaption);
    }
}

// A catalogue row: four slots, each with its parts.
inline void FillListRow(OrvelEngine::GameObject* row)
{
    namespace n = moneypanels::lists;
    for (int32_t i = 1; i <= n::kSlotsARow; ++i)
    {
        managed::Ref<OrvelEngine::GameObject> slot = Part(row, (n::kSlotPrefix + std::to_string(i)).c_str());
        PartWith<PexaSprite>(slot, n::kItemIcon);
        for (const char* label : {n::kItemStock, n::kItemCost, n::kItemInfo, n::kItemName})
            PartWith<UILabel>(slot, label);
        managed::Ref<OrvelEngine::GameObject> take = Part(slot, n::kItemTakeButton);
        take->AddComponent<OrvelEngine::BoxCollider>();
        take->AddComponent<PexaButton>();
    }
}

inline void FillLists(OrvelEngine::GameObject* panel)
{
    namespace n = moneypanels::lists;
    panel->AddComponent<PexaPanel>();
    for (const char* object : {n::kCloseButton, n::kBackButton, n::kFormCloseButton, n::kSubmitButton, n::kSecretRow})
        PathPart(panel, object);
    for (int32_t t = 0; t < 3; ++t)
    {
        managed::Ref<PexaToggle> toggle = PathWith<PexaToggle>(panel, n::kTabs[t]);
        toggle->groupId = 9;
        PathPart(panel, n::kPages[t], t == 0);
        managed::Ref<OrvelEngine::GameObject> content = PathPart(panel, n::kContents[t]);
        content->AddComponent<PexaPanel>();
        content->AddComponent<PexaScrollArea>();
        managed::Ref<OrvelEngine::GameObject> row = PathPart(panel, n::kTemplates[t], false);
        if (t < 2)
            FillListRow(row);
        else
            for (const char* label : {n::kRecordName, n::kRecordAmount, n::kRecordText, n::kRecordStatus})
                PartWith<UILabel>(row, label);
        PathPart(panel, n::kHolders[t], false);
    }
    for (const char* label : {n::kBalance, n::kTitle, n::kEmptyNotice, n::kSecretCaption})
        PathWith<UILabel>(panel, label);
    for (const char* caption : n::kCaptions)
        PathWith<UILabel>(panel, caption);
    for (const char* caption : n::kDetailCaptions)
        PathWith<UILabel>(panel, caption);
    for (const char* input : {n::kDetailInput, n::kConfirmInput, n::kSecretInput})
        PathWith<UIInput>(panel, input);
    PathPart(panel, n::kFormOverlay)->AddComponent<PexaPanel>();
    PathPart(panel, n::kFormOverlay)->SetActive(false);
}

template <typename T>
managed::Ref<T> Place(void (*fill)(OrvelEngine::GameObject*))
{
    return itempanelstest::PlaceFilled<T>(nullptr, fill);
}

inline std::string Shown(UILabel* label)
{
    managed::Ref<System::String> text = label->get_text();
    return text == nullptr ? "" : text->ToUtf8();
}
} // namespace moneypanelstest
