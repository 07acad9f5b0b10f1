#include "ScriptAPI/UI/UiFontData.h"

#include <algorithm>

namespace OrvelEngine::UI
{
ORVEL_DEFINE_STRUCT(UiFontData, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiFontData")
{
    c.Serializable();
}

UiFontData UiFontData::get_DefaultFontData()
{
    UiFontData data{};
    data.fontSize = 14;
    data.fontStyle = FontStyle::Normal;
    data.autoSizeMin = 10;
    data.autoSizeMax = 40;
    data.alignment = TextAnchor::UpperLeft;
    data.richText = true;
    data.lineHeightScale = 1.0f;
    return data;
}

void UiFontData::OnAfterDeserialize()
{
    fontSize = std::clamp(fontSize, 0, kMaxStoredSize);
    autoSizeMin = std::clamp(autoSizeMin, 0, kMaxStoredSize);
    autoSizeMax = std::clamp(autoSizeMax, 0, kMaxStoredSize);
}
} // namespace OrvelEngine::UI
