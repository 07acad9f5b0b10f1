#include "Game/Panels/AccountPanel.h"

#include <string>

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Net/GameRequest.h"
#include "Game/Panels/ButtonClickSound.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Data/ColorPalette.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Panels/PhonePrefixes.h"
#include "ScriptAPI/TouchScreenKeyboard.h"
#include "Game/Panels/WaitingPanel.h"
#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaPanel.h"

using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(AccountPanel, PanelBase, "Assembly-CSharp.dll", "", "AccountPanel") {}

namespace
{
constexpr int32_t kAccountDepthEntry = 12;
constexpr int32_t kAccountCaptionColor = 5;
constexpr int32_t kAccountPhoneLength = 11;
constexpr int32_t kAccountCodeLength = 6;
constexpr int32_t kAccountStartScreen = 3;
constexpr int32_t kAccountLobby = 2;
// Texts of the form.
constexpr int32_t kAccountBadPhoneText = 2014;
constexpr int32_t kAccountEmptyPasswordText = 2002;
constexpr int32_t kAccountPasswordLengthText = 2004;
constexpr int32_t kAccountPasswordHint = 5704;
constexpr int32_t kAccountPhoneHint = 5705;
constexpr int32_t kAccountCodeHint = 5706;
constexpr int32_t kAccountCaptionText = 5707;
constexpr int32_t kAccountCodeFailedText = 5708;
constexpr int32_t kAccountCodeSentText = 5709;
constexpr int32_t kAccountPhoneTakenText = 5710;
constexpr int32_t kAccountCodeLengthText = 5711;

int32_t AccountLength(String* text)
{
    return text == nullptr ? 0 : text->get_Length();
}

Ref<OrvelEngine::GameObject> AccountChild(AccountPanel* panel, const char* path)
{
    Ref<OrvelEngine::Transform> child = panel->get_transform()->Find(String::New(path).Borrow());
    return managed::NullCheck(child.Get())->get_gameObject();
}

void AccountSetUpInput(UIInput* input, int32_t hintText, PexaInputKind kind, OrvelEngine::TouchScreenKeyboardType keyboard,
                       PexaInputRule rule, int32_t limit)
{
    Ref<String> hint = GameUtil::GetText(hintText);
    input->set_defaultText(hint);
    input->inputKind = kind;
    input->keyboardKind = static_cast<int32_t>(keyboard);
    input->inputRule = rule;
    input->maxChars = limit;
}
} // namespace

void AccountPanel::Ctor()
{
    acceptedPrefixes = managed::Array<int32_t>::New(kPhonePrefixCount);
    for (int32_t i = 0; i < kPhonePrefixCount; ++i)
        (*acceptedPrefixes)[i] = kPhonePrefixes[i];
}

managed::NullChecked<AccountPanel> AccountPanel::get_Instance()
{
    return LoadedPanel<AccountPanel>(instance, AccountPanelLayout::kPrefabName);
}

void AccountPanel::OnInit_Impl()
{
    GetComponent<PexaPanel>()->set_depth(PanelDepths::Get(kAccountDepthEntry));
    Ref<OrvelEngine::GameObject> close = AccountChild(this, AccountPanelLayout::kCloseButton);
    PexaEventSink::For(close)->onClick = PexaEventSink::Handler::Create<&AccountPanel::OnCloseClick>(this);

    Ref<UILabel> caption = AccountChild(this, AccountPanelLayout::kCaption)->GetComponent<UILabel>();
    Ref<String> captionText = GameUtil::GetText(kAccountCaptionText);
    caption->set_text(captionText);
    caption->set_color(ColorPalette::Get(kAccountCaptionColor));

    phoneInput = AccountChild(this, AccountPanelLayout::kPhoneInput)->GetComponent<UIInput>();
    passwordInput = AccountChild(this, AccountPanelLayout::kPasswordInput)->GetComponent<UIInput>();
    codeInput = AccountChild(this, AccountPanelLayout::kCodeInput)->GetComponent<UIInput>();
    AccountSetUpInput(phoneInput, kAccountPhoneHint, PexaInputKind::Plain, OrvelEngine::TouchScreenKeyboardType::NumberPad,
                      PexaInputRule::Digits, 11);
    AccountSetUpInput(passwordInput, kAccountPasswordHint, PexaInputKind::Masked,
                      OrvelEngine::TouchScreenKeyboardType::ASCIICapable, PexaInputRule::None, 20);
    AccountSetUpInput(codeInput, kAccountCodeHint, PexaInputKind::Plain, OrvelEngine::TouchScreenKeyboardType::NumberPad,
                      PexaInputRule::Digits, 6);

    Ref<OrvelEngine::GameObject> code = AccountChild(this, AccountPanelLayout::kCodeButton);
    PexaEventSink::For(code)->onClick = PexaEventSink::Handler::Create<&AccountPanel::OnCodeClick>(this);
    codeButton = code->GetComponent<PexaButton>();
    Ref<OrvelEngine::Transform> label = code->get_transform()->Find(String::New(AccountPanelLayout::kCountdownLabel).Borrow());
    countdownLabel = managed::NullCheck(label.Get())->GetComponent<UILabel>();

    Ref<OrvelEngine::GameObject> submit = AccountChild(this, AccountPanelLayout::kSubmitButton);
    PexaEventSink::For(submit)->onClick = PexaEventSink::Handler::Create<&AccountPanel::OnSubmitClick>(this);
}

void AccountPanel::Show()
{
    phoneInput->set_value(String::Empty());
    passwordInput->set_value(String::Empty());
    codeInput->set_value(String::Empty());
    ResetCodeButton(true);
    SetVisible(true);
    LobbyPanelTrace::Line("account: shown");
}

void AccountPanel::Hide()
{
    SetVisible(false);
}

managed::Enumerator AccountPanel::StartCountdown(float seconds)
{
    Ref<AccountPanel> owner(this);
    co_yield managed::New<OrvelEngine::WaitForSeconds>(1.0f);
    if (seconds > 0.0f)
    {
        const int32_t left = managed::ConvToInt32(seconds - 1.0f);
        Ref<String> text = String::Concat(String::New(kCountdownPrefix).Borrow(), String::New(std::to_string(left)).Borrow(),
                                          String::New(kCountdownSuffix).Borrow());
        owner->countdownLabel->set_text(text);
        owner->StartCountdownStep(seconds - 1.0f);
    }
    else
    {
        owner->countdownStep = nullptr;
        owner->ResetCodeButton(true);
    }
}

void AccountPanel::OnDestroy()
{
    countdownStep = nullptr;
}

void AccountPanel::StartCountdownStep(float seconds)
{
    countdownStep = StartCoroutine(StartCountdown(seconds));
}

void AccountPanel::ResetCodeButton(bool enable)
{
    codeButton->set_enabled(enable);
    Ref<OrvelEngine::GameObject> label = countdownLabel->get_gameObject();
    label->SetActive(!enable);
    if (enable)
    {
        Ref<OrvelEngine::Coroutine> running = countdownStep;
        countdownStep = nullptr;
        if (running != nullptr)
            StopCoroutine(running.Get());
    }
    else
        StartCountdownStep(kCountdownSeconds);
}

void AccountPanel::RequestCode(String* phone)
{
    WaitingPanel::get_Instance()->Show(kWaitingReason, kCodeWaitSeconds);
    GameRequest::get_Instance()->SendAccountText(phone);
}

void AccountPanel::Submit(String* phone, String* password, String* code)
{
    WaitingPanel::get_Instance()->Show(kWaitingReason, kSubmitWaitSeconds);
    const int32_t scene = GameState::get_Instance()->get_SceneState();
    if (scene == kAccountStartScreen)
    {
        GameRequest::get_Instance()->SendAccountRegister(phone, password, code);
        LobbyPanelTrace::Line("account: sign-up sent");
    }
    else if (scene == kAccountLobby)
    {
        GameRequest::get_Instance()->SendAccountChange(phone, password, code);
        LobbyPanelTrace::Line("account: change sent");
    }
}

bool AccountPanel::HasAcceptedPrefix(String* phone)
{
    // A prefix that is not a number is no accepted prefix.
    Ref<String> head = phone->Substring(0, 3);
    int32_t prefix = 0;
    int32_t digits = 0;
    for (int32_t i = 0; i < head->get_Length(); ++i)
    {
        const char16_t c = head->get_Chars(i);
        if (c == u' ' || c == u'\t')
        {
            for (int32_t j = i; j < head->get_Length(); ++j)
                if (head->get_Chars(j) != u' ' && head->get_Chars(j) != u'\t')
                    return false;
            break;
        }
        if (c < u'0' || c > u'9')
            return false;
        prefix = prefix * 10 + (c - u'0');
        ++digits;
    }
    if (digits == 0)
        return false;
    for (int32_t i = 0; i < acceptedPrefixes->get_Length(); ++i)
        if ((*acceptedPrefixes)[i] == prefix)
            return true;
    return false;
}

void AccountPanel::OnCodeClick(OrvelEngine::GameObject* /*button*/)
{
    PanelSounds::PlayClick();
    Ref<String> phone = phoneInput->get_value();
    if (AccountLength(phone) == kAccountPhoneLength && HasAcceptedPrefix(phone))
    {
        ResetCodeButton(false);
        RequestCode(phone);
        return;
    }
    MessageBox::ShowNotice(kAccountBadPhoneText);
}

void AccountPanel::OnSubmitClick(OrvelEngine::GameObject* /*button*/)
{
    PanelSounds::PlayClick();
    Ref<String> phone = phoneInput->get_value();
    Ref<String> password = passwordInput->get_value();
    Ref<String> code = codeInput->get_value();
    if (AccountLength(phone) != kAccountPhoneLength)
        return MessageBox::ShowNotice(kAccountBadPhoneText);
    const int32_t passwordLength = AccountLength(password);
    if (passwordLength < 6 || passwordLength > 20)
        return MessageBox::ShowNotice(passwordLength == 0 ? kAccountEmptyPasswordText : kAccountPasswordLengthText);
    if (AccountLength(code) != kAccountCodeLength)
        return MessageBox::ShowNotice(kAccountCodeLengthText);
    Submit(phone, password, code);
}

void AccountPanel::OnCloseClick(OrvelEngine::GameObject* /*button*/)
{
    PanelSounds::PlayClick();
    SetVisible(false);
}

void AccountPanel::OnMessage65(int32_t result)
{
    WaitingPanel::get_Instance()->Hide(kWaitingReason);
    LobbyPanelTrace::Line("account: code result %d", result);
    if (result != 1)
        ResetCodeButton(true);
    if (result == 0)
        MessageBox::ShowNotice(kAccountCodeFailedText);
    else if (result == 1)
        MessageBox::ShowNotice(kAccountCodeSentText);
    else if (result == 2)
        MessageBox::ShowNotice(kAccountPhoneTakenText);
}

void AccountPanel::OnLoginResult(int32_t code)
{
    if (code < 52 || code > 57)
        return;
    LobbyPanelTrace::Line("account: refused with result %d", code);
    WaitingPanel::get_Instance()->Hide(kWaitingReason);
    ResetCodeButton(true);
}

void AccountPanel::OnLoginData()
{
    if (!get_gameObject()->get_activeSelf())
        return;
    WaitingPanel::get_Instance()->Hide(kWaitingReason);
    SetVisible(false);
    LobbyPanelTrace::Line("account: signed in, the form closes");
}
