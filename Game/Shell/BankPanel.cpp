#include "Game/Shell/BankPanel.h"

#include <cinttypes>

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/MoneyAmount.h"
#include "Game/Net/DeploymentSettings.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/BankModel.h"
#include "Game/Shell/MoneyNumbers.h"
#include "Game/Shell/MoneyPanelLayout.h"
#include "Game/Shell/MoneyPanelTrace.h"
#include "Platform/Bcl/Formatting.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaToggle.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace bankNames = moneypanels::bank;

ORVEL_DEFINE_CLASS(BankPanel, PanelBase, "Assembly-CSharp.dll", "", "BankPanel")
{
}

namespace
{
constexpr int32_t kLobbyScene = 2;

bool InLobby()
{
    return GameState::get_Instance()->get_SceneState() == kLobbyScene;
}

void BankShowText(int32_t textId, bool decorate)
{
    MoneyPanelTrace::Line("bank: text %d in the message box", textId);
    managed::NullCheck(MessageBox::get_Instance())->ShowText(GameUtil::GetText(textId).Borrow(), decorate);
}

void BankWait(float timeoutSeconds)
{
    managed::NullCheck(WaitingPanel::get_Instance())->Show(BankPanel::kWaitingReason, timeoutSeconds);
}

void BankStopWaiting()
{
    managed::NullCheck(WaitingPanel::get_Instance())->Hide(BankPanel::kWaitingReason);
}

void BankSetText(UILabel* label, String* text)
{
    if (panelchildren::Exists(label))
        label->set_text(text);
}

void BankSetText(UILabel* label, int32_t textId)
{
    BankSetText(label, GameUtil::GetText(textId).Borrow());
}

int64_t BankGold()
{
    Ref<PlayerInfo> player = GameState::get_Instance()->get_MyPlayer();
    return managed::NullCheck(player.Get())->get_Gold();
}

Ref<String> BankTyped(UIInput* input)
{
    return panelchildren::Exists(input) ? input->get_value() : nullptr;
}

// The text every withdrawal's digest is made of: an installation's setting, kept out of the code and the logs.
Ref<String> BankWithdrawalText()
{
    Ref<String> text = NativeBridge::GetDeploymentSetting(String::New(DeploymentSettings::kBankWithdrawalText.name).Borrow());
    if (text == nullptr)
        return String::Empty();
    return text;
}
} // namespace

void BankPanel::Ctor()
{
    PanelBase::Ctor();
}

managed::NullChecked<BankPanel> BankPanel::get_Instance()
{
    return LoadedPanel<BankPanel>(instance, kPrefabName);
}

BankPanel* BankPanel::get_Loaded()
{
    return OrvelEngine::Object::op_Implicit(instance.Get()) ? instance.Get() : nullptr;
}

void BankPanel::OnInit_Impl()
{
    Ref<BankPanel> keep(this);
    using panelchildren::Child;
    using panelchildren::ChildPart;
    bankView = Child(this, bankNames::kBankView);
    sideObject1 = Child(this, bankNames::kSide1);
    sideObject2 = Child(this, bankNames::kSide2);
    panelchildren::SetShown(Child(this, bankNames::kSpare1).Borrow(), false);
    panelchildren::SetShown(Child(this, bankNames::kSpare2).Borrow(), false);
    panelchildren::OnClick<&BankPanel::OnCloseClicked>(Child(this, bankNames::kCloseButton).Borrow(), this);
    panelchildren::OnClick<&BankPanel::OnCloseClicked>(Child(this, bankNames::kBackButton).Borrow(), this);
    BankSetText(ChildPart<UILabel>(this, bankNames::kTitle).Borrow(), kTitleText);
    panelchildren::OnClick<&BankPanel::OnWithdrawClicked>(Child(this, bankNames::kWithdrawButton).Borrow(), this);
    panelchildren::OnClick<&BankPanel::OnDepositClicked>(Child(this, bankNames::kDepositButton).Borrow(), this);
    hintLabel = ChildPart<UILabel>(this, bankNames::kHint);
    tabToggle1 = ChildPart<PexaToggle>(this, bankNames::kTab1);
    tabToggle2 = ChildPart<PexaToggle>(this, bankNames::kTab2);
    const auto bindTab = [](PexaToggle* tab, EventDelegate::Callback* handler) {
        if (!panelchildren::Exists(tab))
            return;
        if (tab->onChange == nullptr)
            tab->onChange = managed::New<EventDelegate::List>();
        EventDelegate::Add(tab->onChange.Get(), handler);
        // Closing switches tab 2 off from code, also inside the tabs' group.
        tab->allowAllOff = true;
    };
    bindTab(tabToggle1, EventDelegate::Callback::Create<&BankPanel::OnTab1Changed>(this).Borrow());
    bindTab(tabToggle2, EventDelegate::Callback::Create<&BankPanel::OnTab2Changed>(this).Borrow());
    for (size_t i = 0; i < std::size(bankNames::kCaptions); ++i)
        BankSetText(ChildPart<UILabel>(this, bankNames::kCaptions[i]).Borrow(), bankNames::kCaptionTexts[i]);
    BankSetText(ChildPart<UILabel>(this, bankNames::kJoinedCaption).Borrow(),
                String::Concat(GameUtil::GetText(kJoinedCaptionTexts[0]).Borrow(), GameUtil::GetText(kJoinedCaptionTexts[1]).Borrow())
                    .Borrow());
    goldLabel1 = ChildPart<UILabel>(this, bankNames::kGoldLabel1);
    bankLabel1 = ChildPart<UILabel>(this, bankNames::kBankLabel1);
    withdrawInput = ChildPart<UIInput>(this, bankNames::kWithdrawInput);
    spareInput = ChildPart<UIInput>(this, bankNames::kSpareInput);
    withdrawPreviewLabel = ChildPart<UILabel>(this, bankNames::kWithdrawPreview);
    goldLabel2 = ChildPart<UILabel>(this, bankNames::kGoldLabel2);
    bankLabel2 = ChildPart<UILabel>(this, bankNames::kBankLabel2);
    depositInput = ChildPart<UIInput>(this, bankNames::kDepositInput);
    depositPreviewLabel = ChildPart<UILabel>(this, bankNames::kDepositPreview);
    Ref<String> initial = String::New(kInitialText);
    for (UILabel* label : {goldLabel1.Get(), bankLabel1.Get(), withdrawPreviewLabel.Get(), goldLabel2.Get(), bankLabel2.Get()})
        BankSetText(label, initial.Get());
    if (panelchildren::Exists(goldLabel1.Get()) && GameState::get_Instance()->get_MyPlayer() != nullptr)
        GameUtil::SetMoneyLabel(goldLabel1, BankGold());
    const auto bindInput = [](UIInput* input, EventDelegate::Callback* handler) {
        if (!panelchildren::Exists(input))
            return;
        input->onChange = managed::New<EventDelegate::List>();
        EventDelegate::Add(input->onChange.Get(), handler);
    };
    bindInput(withdrawInput, EventDelegate::Callback::Create<&BankPanel::OnWithdrawInputChanged>(this).Borrow());
    bindInput(depositInput, EventDelegate::Callback::Create<&BankPanel::OnDepositInputChanged>(this).Borrow());
    noticeBox = Child(this, bankNames::kNoticeBox);
    noticeLabel = ChildPart<UILabel>(this, bankNames::kNoticeLabel);
}

void BankPanel::OnOpen_Impl()
{
    Ref<BankPanel> keep(this);
    EnsureInit();
    SetVisible(true);
    panelchildren::SetShown(bankView, false);
    BankSetText(hintLabel, kWithdrawHintText);
    MoneyPanelTrace::Line("bank: opened, asking for the balance");
    RequestBalance();
}

void BankPanel::RequestBalance()
{
    BankWait(AppRoot::ResetTimer());
    GameRequest::get_Instance()->SendBankQuery();
}

void BankPanel::Show(int32_t mode)
{
    Ref<BankPanel> keep(this);
    if (!get_gameObject()->get_activeSelf())
        return;
    panelchildren::SetShown(bankView, true);
    BankStopWaiting();
    if (mode != 1)
        return;
    const int64_t gold = BankGold();
    GameUtil::SetMoneyLabel(managed::NullCheck(goldLabel1.Get()), gold);
    GameUtil::SetMoneyLabel(managed::NullCheck(goldLabel2.Get()), gold);
    // Hundredths as a decimal with two places: exact, no float on the way.
    const MoneyAmount balance{BankModel::get_Instance()->get_Balance(), 2};
    GameUtil::FormatMoneyText(managed::NullCheck(bankLabel1.Get()), balance);
    GameUtil::FormatMoneyText(managed::NullCheck(bankLabel2.Get()), balance);
    MoneyPanelTrace::Line("bank: balance %s, gold %" PRId64, balance.ToText().c_str(), gold);
}

void BankPanel::ShowNotice(String* text)
{
    Ref<BankPanel> keep(this);
    Ref<String> shown(text);
    panelchildren::SetShown(noticeBox, true);
    BankSetText(noticeLabel, String::IsNullOrEmpty(shown.Get()) ? GameUtil::GetText(kEmptyNoticeText).Borrow() : shown.Get());
}

void BankPanel::OnCloseClicked(GameObject* /*button*/)
{
    Ref<BankPanel> keep(this);
    panelchildren::PlayClick();
    SetVisible(false);
    if (panelchildren::Exists(tabToggle1.Get()))
        tabToggle1->set_value(true);
    if (panelchildren::Exists(tabToggle2.Get()))
        tabToggle2->set_value(false);
    panelchildren::SetShown(bankView, false);
}

void BankPanel::OnTab1Changed()
{
    Ref<BankPanel> keep(this);
    if (!get_gameObject()->get_activeInHierarchy() || !panelchildren::Exists(tabToggle1.Get()) || !tabToggle1->get_value())
        return;
    panelchildren::PlayClick();
    BankSetText(hintLabel, kWithdrawHintText);
    RequestBalance();
}

void BankPanel::OnTab2Changed()
{
    Ref<BankPanel> keep(this);
    if (!panelchildren::Exists(tabToggle2.Get()) || !tabToggle2->get_value())
        return;
    panelchildren::PlayClick();
    BankSetText(hintLabel, kDepositHintText);
    RequestBalance();
}

void BankPanel::OnWithdrawInputChanged()
{
    Ref<BankPanel> keep(this);
    Ref<String> typed = BankTyped(withdrawInput);
    int64_t units = 0;
    // A text that is no whole number previews nothing to take out.
    if (typed != nullptr && !moneynumbers::ReadWhole(typed.Get(), units))
        units = 0;
    Ref<String> preview = bcl::Int64ToString(moneynumbers::WrappedProduct(units, kGold));
    BankSetText(withdrawPreviewLabel, preview.Get());
    MoneyPanelTrace::Line("bank: withdrawal preview %s", preview->ToUtf8().c_str());
}

void BankPanel::OnDepositInputChanged()
{
    Ref<BankPanel> keep(this);
    int64_t gold = 0;
    if (!moneynumbers::ReadWhole(BankTyped(depositInput).Borrow(), gold))
        gold = 0;
    Ref<String> preview = bcl::Int64ToString(gold / kGold);
    BankSetText(depositPreviewLabel, preview.Get());
    MoneyPanelTrace::Line("bank: deposit preview %s", preview->ToUtf8().c_str());
}

void BankPanel::OnWithdrawClicked(GameObject* /*button*/)
{
    Ref<BankPanel> keep(this);
    panelchildren::PlayClick();
    // The limit is what the bank label shows; a label that is no number (before the first answer) takes nothing.
    double limit = 0.0;
    const bool limitKnown =
        panelchildren::Exists(bankLabel1.Get()) && moneynumbers::ReadDecimal(bankLabel1->get_text().Borrow(), limit);
    Ref<String> typed = BankTyped(withdrawInput);
    Ref<String> trimmed = typed == nullptr ? Ref<String>(String::Empty()) : typed->Trim();
    int64_t units = 0;
    // A text that is no whole number is refused as an empty one is.
    if (trimmed->get_Length() == 0 || !moneynumbers::ReadWhole(trimmed.Get(), units) || units <= 0)
    {
        BankShowText(kNoWithdrawalText, true);
        return;
    }
    if (!limitKnown)
        return;
    if (limit < static_cast<double>(units))
    {
        BankShowText(kAboveBalanceText, true);
        return;
    }
    BankWait(AppRoot::ResetTimer());
    GameRequest::get_Instance()->SendBankTransfer(units, BankWithdrawalText().Borrow());
    MoneyPanelTrace::Line("bank: withdrawal of %" PRId64 " sent", units);
}

void BankPanel::OnDepositClicked(GameObject* /*button*/)
{
    Ref<BankPanel> keep(this);
    panelchildren::PlayClick();
    const int64_t gold = BankGold();
    Ref<String> typed = BankTyped(depositInput);
    if (String::IsNullOrEmpty(typed.Get()) || typed->Equals(String::New(kInitialText).Borrow()) ||
        typed->Equals(String::New(kDepositHint).Borrow()))
    {
        BankShowText(kNoDepositText, false);
        return;
    }
    int64_t amount = 0;
    // A text that is no whole number is no amount of thousands.
    if (!moneynumbers::ReadWhole(typed.Get(), amount))
    {
        BankShowText(kNotThousandsText, false);
        return;
    }
    if (gold < amount)
    {
        BankShowText(kAboveGoldText, true);
        return;
    }
    if (amount >= kGold && amount % kGold == 0)
    {
        GameRequest::get_Instance()->SendBankTransferThousands(amount / kGold);
        BankWait(0.0f);
        MoneyPanelTrace::Line("bank: deposit of %" PRId64 " units sent", amount / kGold);
        return;
    }
    BankShowText(kNotThousandsText, false);
}

void BankPanel::OnMessage67(int32_t value, System::Object* text)
{
    Ref<BankPanel> keep(this);
    Ref<String> notice = managed::As<String>(Ref<System::Object>(text));
    if (!InLobby())
        return;
    BankStopWaiting();
    if (value == 0)
    {
        ShowNotice(notice.Get());
        panelchildren::SetShown(bankView, false);
        return;
    }
    panelchildren::SetShown(bankView, true);
}

void BankPanel::OnMessage73(int32_t value)
{
    Ref<BankPanel> keep(this);
    if (!InLobby())
        return;
    BankStopWaiting();
    switch (value)
    {
    case 0:
        panelchildren::SetShown(setupSection, true);
        BankSetText(hintLabel, kSetupHintText);
        break;
    case 1:
        panelchildren::SetShown(setupSection, false);
        BankShowText(kSetupDoneText, false);
        RequestBalance();
        BankWait(0.0f);
        break;
    case 2:
        BankShowText(kSetupRefusedText, false);
        break;
    default:
        break;
    }
}

void BankPanel::OnStatus(int32_t status, String* text)
{
    Ref<BankPanel> keep(this);
    Ref<String> notice(text);
    BankStopWaiting();
    if (status != 4)
        return;
    panelchildren::SetShown(noticeBox, true);
    BankSetText(noticeLabel, String::IsNullOrEmpty(notice.Get()) ? GameUtil::GetText(kRefusedText).Borrow() : notice.Get());
}

void BankPanel::OnLoginResult(int32_t code)
{
    Ref<BankPanel> keep(this);
    BankStopWaiting();
    switch (code)
    {
    case 2:
        panelchildren::SetShown(noticeBox, true);
        BankSetText(noticeLabel, 2052);
        break;
    case 15: BankShowText(2059, true); break;
    case 44:
        panelchildren::SetShown(noticeBox, true);
        BankSetText(noticeLabel, 2051);
        break;
    case 49: BankShowText(1050, true); break;
    default: break;
    }
}

void BankPanel::OnBalanceMessage34(int64_t amount)
{
    BankModel::get_Instance()->OpenWithBalance(amount);
    BankShowText(kBalance34Text, true);
}

void BankPanel::OnBalanceMessage35(int64_t amount)
{
    BankModel::get_Instance()->OpenWithBalance(amount);
    BankShowText(kBalance35Text, true);
}

void BankPanel::OnEntryMessage(Message43* record)
{
    managed::NullCheck(record);
    BankModel::get_Instance()->OpenWithEntry(record->amount, record->value1);
    BankShowText(kEntryText, true);
}
