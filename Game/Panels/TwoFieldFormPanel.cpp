#include "Game/Panels/TwoFieldFormPanel.h"

#include "Game/Data/GameUtil.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Net/GameRequest.h"
#include "Game/Panels/AccountFormsLayout.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace formnames = AccountFormsLayout::form;

ORVEL_DEFINE_CLASS(TwoFieldFormPanel, PanelBase, "Assembly-CSharp.dll", "", "TwoFieldFormPanel")
{
}

namespace
{
Ref<String> FormValue(UIInput* input)
{
    return panelchildren::Exists(input) ? input->get_value() : nullptr;
}

void FormShowText(int32_t textId)
{
    LobbyPanelTrace::Line("form: text %d", textId);
    MessageBox::get_Instance()->ShowText(GameUtil::GetText(textId).Borrow(), false);
}
} // namespace

void TwoFieldFormPanel::Ctor()
{
    PanelBase::Ctor();
}

managed::NullChecked<TwoFieldFormPanel> TwoFieldFormPanel::get_Instance()
{
    return LoadedPanel<TwoFieldFormPanel>(instance, kPrefabName);
}

void TwoFieldFormPanel::OnInit_Impl()
{
    Ref<TwoFieldFormPanel> keep(this);
    if (Ref<PexaPanel> own = get_gameObject()->GetComponent<PexaPanel>())
        own->set_depth(PanelDepths::Get(kDepthEntry));
    panelchildren::OnClick<&TwoFieldFormPanel::OnCloseClick>(panelchildren::Child(this, formnames::kCloseButton1).Borrow(), this);
    panelchildren::OnClick<&TwoFieldFormPanel::OnCloseClick>(panelchildren::Child(this, formnames::kCloseButton2).Borrow(), this);
    panelchildren::OnClick<&TwoFieldFormPanel::OnSubmitClick>(panelchildren::Child(this, formnames::kSubmitButton).Borrow(), this);
    firstInput = panelchildren::ChildPart<UIInput>(this, formnames::kFirstInput);
    secondInput = GameUtil::FindChildComponentOf<UIInput>(this, String::New(formnames::kSecondInput).Borrow());
    if (panelchildren::Exists(firstInput.Get()))
        firstInput->set_defaultText(GameUtil::GetText(kFirstPlaceholderText).Borrow());
    if (panelchildren::Exists(secondInput.Get()))
        secondInput->set_defaultText(GameUtil::GetText(kSecondPlaceholderText).Borrow());
    if (Ref<UILabel> caption = panelchildren::ChildPart<UILabel>(this, formnames::kCaption))
        caption->set_text(GameUtil::GetText(kCaptionText).Borrow());
}

void TwoFieldFormPanel::Show()
{
    Ref<TwoFieldFormPanel> keep(this);
    EnsureInit();
    if (panelchildren::Exists(firstInput.Get()))
        firstInput->set_value(String::Empty());
    SetVisible(true);
    LobbyPanelTrace::Line("form: shown");
}

void TwoFieldFormPanel::Hide()
{
    SetVisible(false);
}

void TwoFieldFormPanel::Submit(String* first, String* second)
{
    WaitingPanel::get_Instance()->Show(kWaitingReason, AppRoot::ResetTimer());
    GameRequest::get_Instance()->SendAccountPair2(first, second);
    LobbyPanelTrace::Line("form: both texts sent");
}

int32_t TwoFieldFormPanel::ResultText(int32_t result)
{
    switch (result)
    {
    case 2: return 6108;
    case 3: return 6104;
    case 4: return 6105;
    default: return 6103;
    }
}

void TwoFieldFormPanel::OnMessage74(int32_t result)
{
    WaitingPanel::get_Instance()->Hide(kWaitingReason);
    FormShowText(ResultText(result));
}

void TwoFieldFormPanel::OnCloseClick(GameObject* /*button*/)
{
    panelchildren::PlayClick();
    SetVisible(false);
}

void TwoFieldFormPanel::OnSubmitClick(GameObject* /*button*/)
{
    Ref<TwoFieldFormPanel> keep(this);
    panelchildren::PlayClick();
    Ref<String> first = FormValue(firstInput);
    Ref<String> second = FormValue(secondInput);
    if (String::IsNullOrEmpty(first.Get()))
        return FormShowText(kFirstEmptyText);
    if (String::IsNullOrEmpty(second.Get()))
        return FormShowText(kSecondEmptyText);
    if (first->get_Length() > kLongestText)
        return FormShowText(kFirstLongText);
    if (second->get_Length() > kLongestText)
        return FormShowText(kSecondLongText);
    Submit(first.Get(), second.Get());
}
