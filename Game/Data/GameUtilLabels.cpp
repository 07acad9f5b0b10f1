#include "Game/Data/ColorPalette.h"
#include "Game/Data/GameUtil.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;

namespace
{
constexpr int64_t kMoneyMiddleBand = 100000;
constexpr int64_t kMoneyLargeBand = 1000000;

OrvelEngine::Color MoneyLabelColor(int32_t entry)
{
    return static_cast<OrvelEngine::Color>(ColorPalette::Get(entry));
}
} // namespace

void GameUtil::SetMoneyLabel(UILabel* label, int64_t amount)
{
    FormatMoneyText(label, MoneyAmount::Whole(amount));
}

void GameUtil::FormatMoneyText(UILabel* label, MoneyAmount amount)
{
    if (amount.IsNegative())
        return;
    managed::NullCheck(label);
    if (!label->UseGradient)
        label->set_UseGradient(true);
    const int64_t whole = amount.WholePart();
    int32_t top = ColorPalette::kMoneySmallTop;
    int32_t bottom = ColorPalette::kMoneySmallBottom;
    if (whole >= kMoneyLargeBand)
    {
        top = ColorPalette::kMoneyLargeTop;
        bottom = ColorPalette::kMoneyLargeBottom;
    }
    else if (whole >= kMoneyMiddleBand)
    {
        top = ColorPalette::kMoneyMiddleTop;
        bottom = ColorPalette::kMoneyMiddleBottom;
    }
    label->set_color(OrvelEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    label->set_GradientTopColor(MoneyLabelColor(top));
    label->set_GradientBottomColor(MoneyLabelColor(bottom));
    label->set_text(System::String::New(amount.ToText()).Borrow());
}

Ref<OrvelEngine::GameObject> GameUtil::AddChildTo(OrvelEngine::GameObject* prefab, OrvelEngine::Component* parent)
{
    managed::NullCheck(parent);
    Ref<OrvelEngine::GameObject> parentObject = parent->get_gameObject();
    return PexaTools::AddChild(parentObject, prefab);
}
