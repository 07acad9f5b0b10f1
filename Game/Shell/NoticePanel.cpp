#include "Game/Data/GameUtil.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Shell/SmallSceneScripts.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

ORVEL_DEFINE_CLASS(NoticePanel, PanelBase, "Assembly-CSharp.dll", "", "NoticePanel") {}

namespace
{
constexpr char kNoticeTitleText[] = "Notice";
constexpr char kNoticeBodyText[] = "The tables open every day from nine in the morning.";
constexpr int32_t kNoticeFooterText = 10012;

void NoticeShowOn(UILabel* label, String* text)
{
    if (panelchildren::Exists(label))
        label->set_text(text);
}
} // namespace

managed::NullChecked<NoticePanel> NoticePanel::get_Instance()
{
    return LoadedPanel<NoticePanel>(instance, kPrefabName);
}

void NoticePanel::Show()
{
    get_gameObject()->SetActive(true);
}

void NoticePanel::OnInit_Impl()
{
    Ref<NoticePanel> keep(this);
    panelchildren::OnClick<&NoticePanel::OnCloseClick>(panelchildren::Child(this, kCloseButton).Borrow(), this);
    NoticeShowOn(panelchildren::ChildPart<UILabel>(this, kTitleLabel).Get(), String::New(kNoticeTitleText).Get());
    NoticeShowOn(panelchildren::ChildPart<UILabel>(this, kBodyLabel).Get(), String::New(kNoticeBodyText).Get());
    NoticeShowOn(panelchildren::ChildPart<UILabel>(this, kFooterLabel).Get(), GameUtil::GetText(kNoticeFooterText).Get());
}

void NoticePanel::OnCloseClick(GameObject* /*sender*/)
{
    Ref<NoticePanel> keep(this);
    panelchildren::PlayClick();
    get_gameObject()->SetActive(false);
}
