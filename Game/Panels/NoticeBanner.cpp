#include "Game/Panels/NoticeBanner.h"

#include "Game/Panels/NoticeBannerLayout.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Toolkits/UI/UILabel.h"

using System::String;
namespace bannerlayout = NoticeBannerLayout;

ORVEL_DEFINE_CLASS(NoticeBanner, PanelBase, "Assembly-CSharp.dll", "", "NoticeBanner") {}

managed::NullChecked<NoticeBanner> NoticeBanner::get_Instance()
{
    return LoadedPanel<NoticeBanner>(instance, bannerlayout::kPrefabName);
}

void NoticeBanner::OnInit_Impl()
{
    label = panelchildren::ChildPart<UILabel>(this, bannerlayout::kLabel);
    badge = panelchildren::Child(this, bannerlayout::kBadge);
    closeMark = panelchildren::Child(this, bannerlayout::kCloseMark);
    backdrop = panelchildren::Child(this, bannerlayout::kBackdrop);
    SetText(String::New(bannerlayout::kStartText).Borrow());
    panelchildren::SetShown(closeMark, false);
}

void NoticeBanner::HideFirstChild()
{
    panelchildren::SetShown(badge, false);
}

void NoticeBanner::SetText(String* text)
{
    if (OrvelEngine::Object::op_Implicit(label.Get()))
        label->set_text(text);
}

void NoticeBanner::Show()
{
    SetVisible(true);
    shownOnce = true;
}
