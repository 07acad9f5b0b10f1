#pragma once
// BankPanel: the bank. Gold moves into the bank in thousands (one unit a thousand gold) and out of it in units; the
// server keeps the balance in hundredths of a unit and decides every amount. The panel checks what is typed, sends
// the request and shows the server's answers: the balances, a notice in place of the bank view, or a message.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"

class PexaToggle;
class UIInput;
class UILabel;

class BankPanel : public PanelBase
{
    ORVEL_CLASS(BankPanel)
public:
    static constexpr char kPrefabName[] = "BankPanel";
    static constexpr int32_t kWaitingReason = 6;
    static constexpr int32_t kBalance34Text = 2060;
    static constexpr int32_t kBalance35Text = 2057;
    static constexpr int32_t kEntryText = 4801;
    static constexpr int32_t kTitleText = 10001;
    static constexpr int32_t kWithdrawHintText = 10006;
    static constexpr int32_t kDepositHintText = 10005;
    static constexpr int32_t kJoinedCaptionTexts[2] = {10004, 10002};
    static constexpr int32_t kNoWithdrawalText = 2061;
    static constexpr int32_t kAboveBalanceText = 2058;
    static constexpr int32_t kNoDepositText = 2054;
    static constexpr int32_t kAboveGoldText = 10010;
    static constexpr int32_t kNotThousandsText = 10007;
    static constexpr int32_t kEmptyNoticeText = 2071;
    static constexpr int32_t kSetupHintText = 2041;
    static constexpr int32_t kSetupDoneText = 2045;
    static constexpr int32_t kSetupRefusedText = 2046;
    static constexpr int32_t kRefusedText = 2053;
    static constexpr int32_t kGold = 1000;  // gold a unit
    // What the five amount labels show until the server's first answer; the deposit's check takes it, and the
    // input's own hint, for nothing typed.
    static constexpr char kInitialText[] = "--";
    static constexpr char kDepositHint[] = "Gold to deposit";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<BankPanel>);

    ORVEL_DECLARE_FIELD_WITH(noticeBox, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(noticeLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(sideObject1, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(sideObject2, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(hintLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(tabToggle1, (.NotSerialized()), managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD_WITH(tabToggle2, (.NotSerialized()), managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD_WITH(goldLabel1, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(bankLabel1, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(withdrawInput, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(spareInput, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(withdrawPreviewLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(goldLabel2, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(bankLabel2, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(depositInput, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(depositPreviewLabel, (.NotSerialized()), managed::Ref<UILabel>);
    // Set in the panel's resource; the start-up does not look it up.
    ORVEL_DECLARE_FIELD(setupSection, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(bankView, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<BankPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // The panel when the level has loaded it, else null (asking does not load it).
    static BankPanel* get_Loaded();
    ORVEL_EXPOSE(get_Loaded);
    ORVEL_OVERRIDE(OnInit, void());
    // Opening (PanelBase.Open): the panel shows without its bank view and asks for the balance.
    ORVEL_OVERRIDE(OnOpen, void());
    // Shows the bank view while the panel is shown; mode 1 writes the balances too.
    ORVEL_DECLARE_METHOD(Show, void(int32_t mode));
    ORVEL_DECLARE_STATIC_METHOD(RequestBalance, void());
    ORVEL_DECLARE_METHOD(ShowNotice, void(System::String* text));

    ORVEL_DECLARE_METHOD(OnMessage67, void(int32_t value, System::Object* text));
    ORVEL_DECLARE_METHOD(OnMessage73, void(int32_t value));
    ORVEL_DECLARE_METHOD(OnStatus, void(int32_t status, System::String* text));
    // The bank's result codes (2, 15, 44, 45, 49).
    ORVEL_DECLARE_METHOD(OnLoginResult, void(int32_t code));
    // The balance messages 34 and 35: the bank flow opens with the amount, then the box shows its text.
    ORVEL_DECLARE_STATIC_METHOD(OnBalanceMessage34, void(int64_t amount));
    ORVEL_DECLARE_STATIC_METHOD(OnBalanceMessage35, void(int64_t amount));
    // The entry message 44.
    ORVEL_DECLARE_STATIC_METHOD(OnEntryMessage, void(Message43* record));

    ORVEL_DECLARE_METHOD(OnCloseClicked, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnTab1Changed, void());
    ORVEL_DECLARE_METHOD(OnTab2Changed, void());
    ORVEL_DECLARE_METHOD(OnWithdrawClicked, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnDepositClicked, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnWithdrawInputChanged, void());
    ORVEL_DECLARE_METHOD(OnDepositInputChanged, void());
};
