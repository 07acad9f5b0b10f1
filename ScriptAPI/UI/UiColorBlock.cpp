#include "ScriptAPI/UI/UiColorBlock.h"

#include "ScriptAPI/UI/UiComponentAttributes.h"

namespace OrvelEngine::UI
{
namespace
{
inline constexpr char kFormerHighlightName[] = "m_SelectedColor";

Color Bytes(int r, int g, int b, int a)
{
    return Color(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f);
}
} // namespace

ORVEL_DEFINE_STRUCT(UiColorBlock, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiColorBlock")
{
    c.Serializable();
}

void UiColorBlock::OrvelFormerHighlightName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerHighlightName>(attribute);
}

UiColorBlock UiColorBlock::get_DefaultColorBlock()
{
    UiColorBlock block{};
    block.normalColor = Bytes(255, 255, 255, 255);
    block.highlightedColor = Bytes(245, 245, 245, 255);
    block.pressedColor = Bytes(200, 200, 200, 255);
    block.disabledColor = Bytes(200, 200, 200, 128);
    block.tintMultiplier = 1.0f;
    block.fadeDuration = 0.1f;
    return block;
}
} // namespace OrvelEngine::UI
