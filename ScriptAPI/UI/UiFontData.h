#pragma once
// OrvelEngine.UI.UiFontData: the font settings of a canvas text: font, size and style, best fit with its limits,
// alignment, markup, the two overflow modes and the line spacing. Made without values it is all zero;
// DefaultFontData gives the usual ones. Loading clamps the three sizes to 0..300; the setters keep what they get.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Text/Font.h"
#include "ScriptAPI/Text/FontStyle.h"
#include "ScriptAPI/Text/TextAnchor.h"

namespace OrvelEngine::UI
{
struct UiFontData
{
    ORVEL_STRUCT(UiFontData)
    static constexpr int32_t kMaxStoredSize = 300;

    ORVEL_DECLARE_FIELD(font, managed::Ref<Font>);
    ORVEL_DECLARE_FIELD(fontSize, int32_t);
    ORVEL_DECLARE_FIELD(fontStyle, FontStyle);
    ORVEL_DECLARE_FIELD(autoSize, bool);
    ORVEL_DECLARE_FIELD(autoSizeMin, int32_t);
    ORVEL_DECLARE_FIELD(autoSizeMax, int32_t);
    ORVEL_DECLARE_FIELD(alignment, TextAnchor);
    ORVEL_DECLARE_FIELD(richText, bool);
    ORVEL_DECLARE_FIELD(horizontalMode, int32_t);  // 0 wraps
    ORVEL_DECLARE_FIELD(verticalMode, int32_t);    // 0 truncates
    ORVEL_DECLARE_FIELD(lineHeightScale, float);

    // Size 14, best fit between 10 and 40, upper left, markup on, wrapping and truncating, line spacing 1.
    ORVEL_DECLARE_STATIC_METHOD(get_DefaultFontData, UiFontData());
    void OnBeforeSerialize() {}
    ORVEL_EXPOSE(OnBeforeSerialize);
    ORVEL_DECLARE_METHOD(OnAfterDeserialize, void());

    managed::Ref<Font> get_font() const { return font; }
    ORVEL_EXPOSE(get_font);
    void set_font(Font* value) { font = value; }
    ORVEL_EXPOSE(set_font);
    int32_t get_fontSize() const { return fontSize; }
    ORVEL_EXPOSE(get_fontSize);
    void set_fontSize(int32_t value) { fontSize = value; }
    ORVEL_EXPOSE(set_fontSize);
    FontStyle get_fontStyle() const { return fontStyle; }
    ORVEL_EXPOSE(get_fontStyle);
    void set_fontStyle(FontStyle value) { fontStyle = value; }
    ORVEL_EXPOSE(set_fontStyle);
    bool get_autoSize() const { return autoSize; }
    ORVEL_EXPOSE(get_autoSize);
    void set_autoSize(bool value) { autoSize = value; }
    ORVEL_EXPOSE(set_autoSize);
    int32_t get_autoSizeMin() const { return autoSizeMin; }
    ORVEL_EXPOSE(get_autoSizeMin);
    void set_autoSizeMin(int32_t value) { autoSizeMin = value; }
    ORVEL_EXPOSE(set_autoSizeMin);
    int32_t get_autoSizeMax() const { return autoSizeMax; }
    ORVEL_EXPOSE(get_autoSizeMax);
    void set_autoSizeMax(int32_t value) { autoSizeMax = value; }
    ORVEL_EXPOSE(set_autoSizeMax);
    TextAnchor get_alignment() const { return alignment; }
    ORVEL_EXPOSE(get_alignment);
    void set_alignment(TextAnchor value) { alignment = value; }
    ORVEL_EXPOSE(set_alignment);
    bool get_richText() const { return richText; }
    ORVEL_EXPOSE(get_richText);
    void set_richText(bool value) { richText = value; }
    ORVEL_EXPOSE(set_richText);
    int32_t get_horizontalMode() const { return horizontalMode; }
    ORVEL_EXPOSE(get_horizontalMode);
    void set_horizontalMode(int32_t value) { horizontalMode = value; }
    ORVEL_EXPOSE(set_horizontalMode);
    int32_t get_verticalMode() const { return verticalMode; }
    ORVEL_EXPOSE(get_verticalMode);
    void set_verticalMode(int32_t value) { verticalMode = value; }
    ORVEL_EXPOSE(set_verticalMode);
    float get_lineHeightScale() const { return lineHeightScale; }
    ORVEL_EXPOSE(get_lineHeightScale);
    void set_lineHeightScale(float value) { lineHeightScale = value; }
    ORVEL_EXPOSE(set_lineHeightScale);
};
} // namespace OrvelEngine::UI
