#include "ScriptAPI/Text/TextGenerationSettings.h"

#include "Platform/Managed/EnumNames.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Mathf.h"

namespace OrvelEngine
{
ORVEL_DEFINE_ENUM(TextAnchor, "OrvelEngine.dll", "OrvelEngine", "TextAnchor");
ORVEL_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                 LowerCenter, LowerRight);

ORVEL_DEFINE_STRUCT(TextGenerationSettings, "OrvelEngine.dll", "OrvelEngine", "TextGenerationSettings") {}

namespace
{
bool TextSettingsSameColor(Color a, Color b)
{
    const Color32 x(a), y(b);
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
} // namespace

// In this order, stopping at the first difference. generateOutOfBounds is compared too: a generator
// asked to keep characters outside its box must not answer with a layout that dropped them.
bool TextGenerationSettings::Equals(TextGenerationSettings other) const
{
    return TextSettingsSameColor(color, other.color) && fontSize == other.fontSize &&
           Mathf::Approximately(scaleFactor, other.scaleFactor) && resizeTextMinSize == other.resizeTextMinSize &&
           resizeTextMaxSize == other.resizeTextMaxSize && Mathf::Approximately(lineSpacing, other.lineSpacing) &&
           fontStyle == other.fontStyle && richText == other.richText && textAnchor == other.textAnchor &&
           resizeTextForBestFit == other.resizeTextForBestFit && updateBounds == other.updateBounds &&
           horizontalOverflow == other.horizontalOverflow && verticalOverflow == other.verticalOverflow &&
           Mathf::Approximately(generationExtents.x, other.generationExtents.x) &&
           Mathf::Approximately(generationExtents.y, other.generationExtents.y) &&
           Mathf::Approximately(pivot.x, other.pivot.x) && Mathf::Approximately(pivot.y, other.pivot.y) &&
           Object::op_Equality(font.Get(), other.font.Get()) && generateOutOfBounds == other.generateOutOfBounds;
}
} // namespace OrvelEngine
