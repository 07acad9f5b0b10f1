#include "Game/Panels/NoticePanels.h"

#include "Game/Data/PanelDepths.h"
#include "Game/Panels/NoticePanelsLayout.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
namespace twonames = NoticePanelsLayout::twobutton;

ORVEL_DEFINE_CLASS(TextNoticePanel, PanelBase, "Assembly-CSharp.dll", "", "TextNoticePanel")
{
}
ORVEL_DEFINE_CLASS(TwoButtonNoticePanel, PanelBase, "Assembly-CSharp.dll", "", "TwoButtonNoticePanel")
{
}
ORVEL_DEFINE_CLASS(PlainItemView, PanelBase, "Assembly-CSharp.dll", "", "PlainItemView")
{
}

namespace
{
constexpr int32_t kTextNoticeDepthEntry = 16;
constexpr int32_t kTwoButtonDepthEntry = 15;

void NoticeDepth(PanelBase* panel, int32_t entry)
{
    if (Ref<PexaPanel> own = panel->get_gameObject()->GetComponent<PexaPanel>())
        own->set_depth(PanelDepths::Get(entry));
}
} // namespace

void TextNoticePanel::Ctor()
{
    PanelBase::Ctor();
}

managed::NullChecked<TextNoticePanel> TextNoticePanel::get_Instance()
{
    return LoadedPanel<TextNoticePanel>(instance, kPrefabName);
}

void TextNoticePanel::OnInit_Impl()
{
    noticeLabel = get_gameObject()->GetComponent<UILabel>();
    NoticeDepth(this, kTextNoticeDepthEntry);
}

void TextNoticePanel::SetText(System::String* text)
{
    managed::NullCheck(noticeLabel.Get())->set_text(text);
}

Ref<System::String> TextNoticePanel::GetText()
{
    return managed::NullCheck(noticeLabel.Get())->get_text();
}

bool TextNoticePanel::IsShown()
{
    return get_gameObject()->get_activeSelf();
}

void TextNoticePanel::Show()
{
    get_gameObject()->SetActive(true);
}

void TextNoticePanel::HideIfShown()
{
    if (get_gameObject()->get_activeSelf())
        get_gameObject()->SetActive(false);
}

void TwoButtonNoticePanel::Ctor()
{
    PanelBase::Ctor();
}

managed::NullChecked<TwoButtonNoticePanel> TwoButtonNoticePanel::get_Instance()
{
    return LoadedPanel<TwoButtonNoticePanel>(instance, kPrefabName);
}

void TwoButtonNoticePanel::OnInit_Impl()
{
    Ref<TwoButtonNoticePanel> keep(this);
    NoticeDepth(this, kTwoButtonDepthEntry);
    panelchildren::OnClick<&TwoButtonNoticePanel::OnCloseClick>(panelchildren::Child(this, twonames::kCloseButton1).Borrow(), this);
    panelchildren::OnClick<&TwoButtonNoticePanel::OnCloseClick>(panelchildren::Child(this, twonames::kCloseButton2).Borrow(), this);
    panelchildren::OnClick<&TwoButtonNoticePanel::OnFirstClick>(panelchildren::Child(this, twonames::kFirstButton).Borrow(), this);
    panelchildren::OnClick<&TwoButtonNoticePanel::OnSecondClick>(panelchildren::Child(this, twonames::kSecondButton).Borrow(), this);
}

void TwoButtonNoticePanel::Show()
{
    SetVisible(true);
}

void TwoButtonNoticePanel::Hide()
{
    SetVisible(false);
}

void TwoButtonNoticePanel::OnCloseClick(GameObject* /*button*/)
{
    SetVisible(false);
}

void TwoButtonNoticePanel::OnFirstClick(GameObject* /*button*/)
{
}

void TwoButtonNoticePanel::OnSecondClick(GameObject* /*button*/)
{
}

void PlainItemView::Ctor()
{
    PanelBase::Ctor();
}

void PlainItemView::ShowItem_Impl(int32_t extra, int32_t index_, int32_t itemId_, GameObject* /*slot*/, PanelBase* owner_)
{
    value = extra;
    index = index_;
    itemId = itemId_;
    owner = owner_;
}
