#include "Game/Panels/HelpTextView.h"

#include "Game/Shell/AtlasManager.h"
#include "Game/Data/GameUtil.h"
#include "Game/Panels/HelpTextViewLayout.h"
#include "Game/Panels/PanelChildren.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using System::String;
namespace helplayout = HelpTextViewLayout;

ORVEL_DEFINE_CLASS(HelpTextView, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "HelpTextView") {}

namespace
{
void HelpSprite(PexaSprite* sprite, const char* name)
{
    if (OrvelEngine::Object::op_Implicit(sprite))
        if (Ref<AtlasManager> atlases = AtlasManager::get_Instance())
            atlases->SetSprite(sprite, String::New(name).Borrow(), false);
}

// The text of the row with its place filled in by the text of the other row.
Ref<String> HelpText(int32_t text, int32_t place)
{
    Ref<String> line = GameUtil::GetText(text);
    if (line == nullptr)
        return String::Empty();
    if (place == 0)
        return line;
    Ref<String> filler = GameUtil::GetText(place);
    return line->Replace(String::New(helplayout::kPlaceholder).Borrow(), filler != nullptr ? filler.Get() : String::Empty());
}

void HelpLabel(UILabel* label, Ref<String> text)
{
    if (OrvelEngine::Object::op_Implicit(label))
        label->set_text(text);
}
} // namespace

void HelpTextView::Awake()
{
    Bind();
}

void HelpTextView::Start()
{
    Bind();
}

void HelpTextView::Bind()
{
    frame = panelchildren::ChildPart<PexaSprite>(this, helplayout::kFrame);
    if (Ref<OrvelEngine::GameObject> frameObject = panelchildren::Child(this, helplayout::kFrame))
    {
        Ref<OrvelEngine::Transform> place = frameObject->get_transform();
        for (int32_t i = 0; i < 2 && i < place->get_childCount(); ++i)
            place->GetChild(i)->get_gameObject()->SetActive(false);
    }
    hint1 = panelchildren::ChildPart<UILabel>(this, helplayout::kHint1);
    hint2 = panelchildren::ChildPart<UILabel>(this, helplayout::kHint2);
    hint3 = panelchildren::ChildPart<UILabel>(this, helplayout::kHint3);
    hint4 = panelchildren::ChildPart<UILabel>(this, helplayout::kHint4);
    iconA = panelchildren::ChildPart<PexaSprite>(this, helplayout::kIconA);
    iconB = panelchildren::ChildPart<PexaSprite>(this, helplayout::kIconB);
    extra = panelchildren::Child(this, helplayout::kExtra);
    HelpSprite(iconA, helplayout::kIconASprite);
    panelchildren::SetShown(extra, false);
    HelpSprite(frame, helplayout::kFrameSprite);
    HelpSprite(iconB, helplayout::kIconBSprite);
    HelpLabel(hint1, HelpText(helplayout::kAimText, helplayout::kAimPlaceText));
    HelpLabel(hint2, HelpText(helplayout::kFireText, helplayout::kFirePlaceText));
    HelpLabel(hint3, HelpText(helplayout::kAdviceText, 0));
    if (OrvelEngine::Object::op_Implicit(hint4.Get()))
        hint4->get_gameObject()->SetActive(false);
}
