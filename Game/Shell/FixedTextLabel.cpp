#include "Game/Data/GameUtil.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Shell/SmallSceneScripts.h"

using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(FixedTextLabel, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "FixedTextLabel") {}

void FixedTextLabel::Start()
{
    label = panelchildren::ChildPart<UILabel>(this, kLabelChild);
    SetText(String::New(kFixedText).Get());
}

void FixedTextLabel::SetText(String* text)
{
    Ref<String> shown = String::IsNullOrEmpty(text) ? GameUtil::GetText(2071) : Ref<String>(text);
    managed::NullCheck(label.Get())->set_text(shown.Get());
}
