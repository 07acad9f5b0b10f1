#include "Game/Panels/PriceTag.h"

#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/ShopPanelLayout.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(PriceTag, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PriceTag") {}

namespace
{
constexpr int32_t kTagLeftAlone = 3;
constexpr int32_t kTagByLevel = 1;
constexpr int32_t kTagHiddenFromLevel = 4;

void TagText(UILabel* label, const char* prefix, String* text)
{
    if (panelchildren::Exists(label))
        label->set_text(String::Concat(String::New(prefix).Borrow(), text == nullptr ? String::Empty() : text).Borrow());
}
} // namespace

void PriceTag::Awake()
{
    Ref<PriceTag> keep(this);
    captionLabel = panelchildren::ChildPart<UILabel>(this, kCaptionChild);
    firstSprite = panelchildren::ChildPart<PexaSprite>(this, kFirstSpriteChild);
    secondSprite = panelchildren::ChildPart<PexaSprite>(this, kSecondSpriteChild);
}

void PriceTag::Start()
{
    Ref<PriceTag> keep(this);
    if (tagKind == kTagLeftAlone)
        return;
    if (tagKind == kTagByLevel && tagLevel >= kTagHiddenFromLevel)
    {
        get_gameObject()->SetActive(false);
        return;
    }
    TagText(amountLabel, ShopPanelLayout::kAmountPrefix, amountText);
    TagText(priceLabel, ShopPanelLayout::kPricePrefix, priceText);
}
