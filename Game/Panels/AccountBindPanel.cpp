#include "Game/Panels/AccountBindPanel.h"

#include "Game/Data/ColorPalette.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Net/GameRequest.h"
#include "Game/Panels/AccountFormsLayout.h"
#include "Game/Panels/AccountPanel.h"
#include "Game/Panels/LobbyMenuBar.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace bindnames = AccountFormsLayout::bind;

ORVEL_DEFINE_CLASS(AccountBindPanel, PanelBase, "Assembly-CSharp.dll", "", "AccountBindPanel")
{
}

namespace
{
constexpr int32_t kBindCaptionColour = 5;
constexpr int32_t kBindBoxKind = 4;

void BindInput(UIInput* input, PexaInputKind kind, int32_t keyboard, PexaInputRule rule, int32_t limit, int32_t placeholder)
{
    if (!panelchildren::Exists(input))
        return;
    input->inputKind = kind;
    input->keyboardKind = keyboard;
    input->inputRule = rule;
    input->maxChars = limit;
    input->set_defaultText(GameUtil::GetText(placeholder).Borrow());
}

int32_t BindLength(UIInput* input)
{
    if (!panelchildren::Exists(input))
        return 0;
    Ref<String> value = input->get_value();
    return value == nullptr ? 0 : value->get_Length();
}

Ref<String> BindValue(UIInput* input)
{
    Ref<String> value = panelchildren::Exists(input) ? input->get_value() : nullptr;
    return value == nullptr ? Ref<String>(String::Empty()) : value;
}

void BindRefuse(int32_t textId)
{
    LobbyPanelTrace::Line("bind: text %d", textId);
    MessageBox::get_Instance()->Show(kBindBoxKind, GameUtil::GetText(textId).Borrow(), true, false);
}
} // namespace

void AccountBindPanel::Ctor()
{
    PanelBase::Ctor();
}

managed::NullChecked<AccountBindPanel> AccountBindPanel::get_Instance()
{
    return LoadedPanel<AccountBindPanel>(instance, kPrefabName);
}

void AccountBindPanel::OnInit_Impl()
{
    Ref<AccountBindPanel> keep(this);
    if (Ref<PexaPanel> own = get_gameObject()->GetComponent<PexaPanel>())
        own->set_depth(PanelDepths::Get(kDepthEntry));
    if (Ref<UILabel> caption = panelchildren::ChildPart<UILabel>(this, bindnames::kCaption))
    {
        caption->set_text(GameUtil::GetText(kCaptionText).Borrow());
        caption->set_color(ColorPalette::Get(kBindCaptionColour));
    }
    nameInput = panelchildren::ChildPart<UIInput>(this, bindnames::kNameInput);
    passwordInput = panelchildren::ChildPart<UIInput>(this, bindnames::kPasswordInput);
    BindInput(nameInput, PexaInputKind::Plain, 0, PexaInputRule::HanOrAlphanumeric, 16, kNamePlaceholderText);
    BindInput(passwordInput, PexaInputKind::Masked, 1, PexaInputRule::None, 20, kPasswordPlaceholderText);
    panelchildren::OnClick<&AccountBindPanel::OnCloseClick>(panelchildren::Child(this, bindnames::kCloseButton).Borrow(), this);
    panelchildren::OnClick<&AccountBindPanel::OnSubmitClick>(panelchildren::Child(this, bindnames::kSubmitButton).Borrow(), this);
    panelchildren::OnClick<&AccountBindPanel::OnAccountClick>(panelchildren::Child(this, bindnames::kAccountButton).Borrow(), this);
}

void AccountBindPanel::Show()
{
    Ref<AccountBindPanel> keep(this);
    EnsureInit();
    for (UIInput* input : {nameInput.Get(), passwordInput.Get()})
        if (panelchildren::Exists(input))
            input->set_value(String::Empty());
    SetVisible(true);
    LobbyPanelTrace::Line("bind: shown");
}

void AccountBindPanel::Hide()
{
    SetVisible(false);
}

void AccountBindPanel::SendBind(String* name, String* password)
{
    WaitingPanel::get_Instance()->Show(kWaitingReason, kWaitSeconds);
    // The request digests the password; neither it nor its digest is logged.
    GameRequest::get_Instance()->SendAccountPair(name, password);
    LobbyPanelTrace::Line("bind: account pair sent");
}

void AccountBindPanel::OnLoginData()
{
    Ref<AccountBindPanel> keep(this);
    if (!get_gameObject()->get_activeSelf())
        return;
    WaitingPanel::get_Instance()->Hide(kWaitingReason);
    SetVisible(false);
    LobbyMenuBar::get_Instance()->SetButtonSlot(LobbyMenuBar::MenuButton::Bind, -1);
    LobbyPanelTrace::Line("bind: confirmed, the bind button leaves the bar");
}

void AccountBindPanel::OnCloseClick(GameObject* /*button*/)
{
    panelchildren::PlayClick();
    SetVisible(false);
}

void AccountBindPanel::OnSubmitClick(GameObject* /*button*/)
{
    Ref<AccountBindPanel> keep(this);
    panelchildren::PlayClick();
    const int32_t nameLength = BindLength(nameInput);
    if (nameLength < 4 || nameLength > 16)
        return BindRefuse(kNameLengthText);
    const int32_t passwordLength = BindLength(passwordInput);
    if (passwordLength < 6 || passwordLength > 20)
        return BindRefuse(kPasswordLengthText);
    SendBind(BindValue(nameInput).Borrow(), BindValue(passwordInput).Borrow());
}

void AccountBindPanel::OnAccountClick(GameObject* /*button*/)
{
    panelchildren::PlayClick();
    managed::NullCheck(AccountPanel::get_Instance())->Show();
}
