#pragma once
// LobbyMenuBar: the lobby's row of menu buttons and the toggle that slides a second page of four buttons in and
// out. Each of the nine bar buttons stands at a slot of the row or is hidden; moving one shifts the others, so the
// shown buttons always fill the slots from 0. It lives on a fixed child of the lobby's UI root, resends the stored
// purchase receipts at start-up (unless client mode 0) and leaves the lobby on the back key.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Bcl/Text/StringBuilder.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"

class PurchaseEntry;

// The nine bar buttons, numbering the bar's name and handler lists.
enum class LobbyMenuButton : int32_t
{
    Mail = 0,
    SoundOnly = 1,
    Leaderboard = 2,
    PairedList = 3,
    Bank = 4,
    Bag = 5,
    WebLink = 6,
    Bind = 7,
    Form = 8,
};
ORVEL_DECLARE_ENUM(LobbyMenuButton);

class LobbyMenuBar : public PanelBase
{
    ORVEL_CLASS(LobbyMenuBar)
public:
    using MenuButton = LobbyMenuButton;
    static constexpr int32_t kMailMarkerKey = 1;
    static constexpr int32_t kReceiptResendKind = 1;
    static constexpr int32_t kEscapeKey = 27;
    using Handler = managed::Delegate<void(OrvelEngine::GameObject*)>;
    using NameList = System::Collections::Generic::List<System::String>;
    using HandlerList = System::Collections::Generic::List<Handler>;
    using SlotMap = System::Collections::Generic::Dictionary<System::String, int32_t>;

    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<LobbyMenuBar>);
    ORVEL_DECLARE_FIELD_WITH(barPage, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(morePage, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(barButtonNames, (.NotSerialized()), managed::Ref<NameList>);
    ORVEL_DECLARE_FIELD_WITH(barButtonHandlers, (.NotSerialized()), managed::Ref<HandlerList>);
    ORVEL_DECLARE_FIELD_WITH(buttonSlots, (.NotSerialized()), managed::Ref<SlotMap>);
    ORVEL_DECLARE_FIELD_WITH(pageButtonNames, (.NotSerialized()), managed::Ref<NameList>);
    ORVEL_DECLARE_FIELD_WITH(pageButtonHandlers, (.NotSerialized()), managed::Ref<HandlerList>);
    ORVEL_DECLARE_FIELD_WITH(firstSlotX, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(pageBaseY, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(pageState, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(storedReceipts, (.NotSerialized()), managed::Ref<System::Collections::Generic::List<PurchaseEntry>>);
    ORVEL_DECLARE_FIELD_WITH(nameBuilder, (.NotSerialized()), managed::Ref<System::Text::StringBuilder>);

    void Ctor();
    // The bar on the UI root's fixed child, added there when the child has none.
    static LobbyMenuBar* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

    // Slot -1 hides the button; a slot beyond the last shown one appends it.
    void SetButtonSlot(MenuButton button, int32_t slot);
    ORVEL_EXPOSE_AS(SetButtonSlot, void (LobbyMenuBar::*)(MenuButton, int32_t));
    ORVEL_DECLARE_METHOD(SetButtonSlotByName, void(System::String* name, int32_t slot));
    ORVEL_DECLARE_METHOD(LayoutButtons, void());
    ORVEL_DECLARE_METHOD(ResendStoredReceipts, void());
    // The button's current slot (-1 hidden, -2 no such button).
    int32_t GetButtonSlot(MenuButton button);
    ORVEL_EXPOSE(GetButtonSlot);
    // The address the web-link button opens: the fixed address and the page argument as a query value; empty
    // when it may not be opened.
    static managed::Ref<System::String> WebLinkAddress(System::String* fixedAddress, System::String* pageArgs);
    ORVEL_EXPOSE(WebLinkAddress);

    ORVEL_DECLARE_METHOD(OnMailClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnSoundOnlyClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnLeaderboardClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnPairedListClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnBankClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnBagClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnWebLinkClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnBindClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnFormClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnLeaveClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnCatalogueClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnSettingsClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnWebPageClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnMoreClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnMoreTweenFinished, void());

private:
    managed::Ref<System::String> ComposedName(System::String* name);
    managed::Ref<OrvelEngine::GameObject> PageButton(int32_t index);
};
