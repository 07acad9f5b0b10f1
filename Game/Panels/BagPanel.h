#pragma once
// BagPanel: the bag's items in a grid, and gifts of them to another player, named by a typed code (the marker, then
// the player's number). The normal mode gives the selected item in a typed count; the multi mode gives up to four
// items from its slots, each with its own count. A gift asks the server about the player first; its answer shows
// the confirmation, and only the confirmation sends the items.
#include <cstdint>
#include "Game/Data/BagModel.h"
#include "Game/Panels/PanelBase.h"
#include "Platform/Bcl/Text/StringBuilder.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"

class PexaScrollArea;
class UIInput;
class UILabel;

// One multi-mode slot: the item's definition id, how many to give (1 up to the owned count) and its index in the
// panel's item list.
class BagSlot : public System::Object
{
    ORVEL_CLASS(BagSlot)
public:
    ORVEL_DECLARE_FIELD(itemId, int32_t);
    ORVEL_DECLARE_FIELD(count, int32_t);
    ORVEL_DECLARE_FIELD(itemIndex, int32_t);

    void Ctor() {}
};

class BagPanel : public PanelBase
{
    ORVEL_CLASS(BagPanel)
public:
    static constexpr char kPrefabName[] = "BagPanel";
    // The first of the summary's separators; the table's chat bubbles join their lines with it too.
    static constexpr char kFirstSummarySeparator[] = ", ";
    static constexpr char kSecondSummarySeparator[] = " / ";
    static constexpr char kCountSeparator[] = " x ";
    // A recipient's code: this letter, then the player's number (validation mode 4 lets only small letters in).
    static constexpr char16_t kRecipientMarker = u'u';
    static constexpr int32_t kSlotCount = 4;
    static constexpr int32_t kLeastCells = 9;
    static constexpr int32_t kTitleText = 6000;
    static constexpr int32_t kDetailText = 6001;
    static constexpr int32_t kSlotHintText = 6002;
    static constexpr int32_t kMultiTitleText = 6003;
    static constexpr int32_t kConfirmText = 6004;
    static constexpr int32_t kRecipientCaptionText = 6007;
    static constexpr int32_t kCountCaptionText = 6008;
    static constexpr int32_t kEmptyText = 6009;
    static constexpr int32_t kNoRecipientText = 5651;
    static constexpr int32_t kNoCountText = 5652;
    static constexpr int32_t kAboveOwnedText = 5656;
    static constexpr int32_t kBadRecipientCode = 19;
    static constexpr int32_t kTitleColourEntry = 5;
    // Pages.
    static constexpr int32_t kSetUp = 0;
    static constexpr int32_t kNothing = 1;
    static constexpr int32_t kOverlaysClosed = 2;
    static constexpr int32_t kNormal = 3;
    static constexpr int32_t kGiveForm = 4;
    static constexpr int32_t kMulti = 5;
    static constexpr int32_t kConfirmation = 6;
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<BagPanel>);

    ORVEL_DECLARE_FIELD_WITH(mainPage, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(emptyNotice, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(detailArea, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(slotArea, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(giveForm, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(confirmDialog, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(giveButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(slotHint, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(items, (.NotSerialized()), managed::Ref<BagModel::ItemList>);
    ORVEL_DECLARE_FIELD_WITH(gridRoot, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(gridScroll, (.NotSerialized()), managed::Ref<PexaScrollArea>);
    ORVEL_DECLARE_FIELD_WITH(cellTemplate, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(selectedIndex, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(slots, (.NotSerialized()), managed::Ref<managed::Array<BagSlot>>);
    ORVEL_DECLARE_FIELD_WITH(page, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(nameBuilder, (.NotSerialized()), managed::Ref<System::Text::StringBuilder>);
    ORVEL_DECLARE_FIELD_WITH(titleLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(confirmText, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(recipientInput, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(countInput, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(slotRecipientInput, (.NotSerialized()), managed::Ref<UIInput>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<BagPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    // Opening (PanelBase.Open): the panel shows, then redraws from the bag.
    ORVEL_OVERRIDE(OnOpen, void());
    // Redraws from the bag view.
    ORVEL_DECLARE_METHOD(Refresh, void());
    ORVEL_DECLARE_METHOD(ShowPage, void(int32_t type));
    ORVEL_DECLARE_METHOD(RebuildGrid, void());
    ORVEL_DECLARE_METHOD(RefreshCell, void(int32_t index));
    ORVEL_DECLARE_METHOD(RefreshDetail, void());
    // The server named the target player: the confirmation page.
    ORVEL_DECLARE_METHOD(OnResult, void(int32_t value1, int32_t value2, System::String* text));

    ORVEL_DECLARE_METHOD(OnClose, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnGiveButton, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnMultiModeButton, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnItemClick, void(OrvelEngine::GameObject* cell));
    ORVEL_DECLARE_METHOD(OnSlotMinus, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnSlotPlus, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnBackToNormal, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnMultiSend, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnGiveConfirm, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnCloseOverlay, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnConfirmSend, void(OrvelEngine::GameObject* button));

    // The number of items shown (an absent list counts as empty), the item at an index (null past the end), and
    // whether the multi mode is showing.
    int32_t ItemCount();
    managed::Ref<BagItem> ItemAt(int32_t index);
    bool InMultiMode();

private:
    managed::Ref<OrvelEngine::GameObject> SlotObject(int32_t slot);
    managed::Ref<System::String> Summary();
    void EmptySlots();
    int32_t IndexIn(OrvelEngine::GameObject* named);
};
