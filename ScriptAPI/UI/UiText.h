#pragma once
// OrvelEngine.UI.UiText: a string drawn with a font inside its rect. The engine's text generator lays the glyphs
// out; the text scales them from generator pixels to canvas units and moves the whole text by the sub-pixel
// offset that puts its reference corner on the pixel grid. One generator draws (its last result is reused while
// text and settings stay the same), a second one answers layout queries, so measuring keeps the drawn result.
// The font tracker calls FontTextureRebuilt when the font's glyph texture has been rebuilt.
#include <cstdint>

#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Text/TextGenerationSettings.h"
#include "ScriptAPI/Text/TextGenerator.h"
#include "ScriptAPI/UI/UiFontData.h"
#include "ScriptAPI/UI/UiMaskableGraphic.h"

namespace OrvelEngine::UI
{
class UiText : public UiMaskableGraphic
{
    ORVEL_CLASS(UiText)
public:
    ORVEL_DECLARE_FIELD_WITH(fontData, (.Private().template Attribute<SerializeField>()), UiFontData);
    ORVEL_DECLARE_FIELD_WITH(text, (.Protected().template Attribute<SerializeField>()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(generator, (.Private().NotSerialized()), managed::Ref<TextGenerator>);
    ORVEL_DECLARE_FIELD_WITH(layoutGenerator, (.Private().NotSerialized()), managed::Ref<TextGenerator>);
    ORVEL_DECLARE_FIELD_WITH(suppressFontCallback, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_STATIC_FIELD_WITH(defaultTextMaterialCache, (.Protected()), managed::Ref<Material>);

    void Ctor();

    managed::Ref<Font> get_Font() { return fontData.font; }
    ORVEL_EXPOSE(get_Font);
    // Untracks under the old font, stores, tracks under the new one and marks everything.
    ORVEL_DECLARE_METHOD(set_Font, void(Font* value));
    managed::Ref<System::String> get_Text() { return text; }
    ORVEL_EXPOSE(get_Text);
    // Emptying marks the vertices only; a new non-empty text marks vertices and layout.
    ORVEL_DECLARE_METHOD(set_Text, void(System::String* value));
    UiFontData get_FontData() { return fontData; }
    ORVEL_EXPOSE(get_FontData);
    bool get_RichText() { return fontData.richText; }
    ORVEL_EXPOSE(get_RichText);
    ORVEL_DECLARE_METHOD(set_RichText, void(bool value));
    bool get_AutoSize() { return fontData.autoSize; }
    ORVEL_EXPOSE(get_AutoSize);
    ORVEL_DECLARE_METHOD(set_AutoSize, void(bool value));
    int32_t get_AutoSizeMin() { return fontData.autoSizeMin; }
    ORVEL_EXPOSE(get_AutoSizeMin);
    ORVEL_DECLARE_METHOD(set_AutoSizeMin, void(int32_t value));
    int32_t get_AutoSizeMax() { return fontData.autoSizeMax; }
    ORVEL_EXPOSE(get_AutoSizeMax);
    ORVEL_DECLARE_METHOD(set_AutoSizeMax, void(int32_t value));
    TextAnchor get_Alignment() { return fontData.alignment; }
    ORVEL_EXPOSE(get_Alignment);
    ORVEL_DECLARE_METHOD(set_Alignment, void(TextAnchor value));
    int32_t get_FontSize() { return fontData.fontSize; }
    ORVEL_EXPOSE(get_FontSize);
    ORVEL_DECLARE_METHOD(set_FontSize, void(int32_t value));
    int32_t get_HorizontalMode() { return fontData.horizontalMode; }
    ORVEL_EXPOSE(get_HorizontalMode);
    ORVEL_DECLARE_METHOD(set_HorizontalMode, void(int32_t value));
    int32_t get_VerticalMode() { return fontData.verticalMode; }
    ORVEL_EXPOSE(get_VerticalMode);
    ORVEL_DECLARE_METHOD(set_VerticalMode, void(int32_t value));
    FontStyle get_FontStyle() { return fontData.fontStyle; }
    ORVEL_EXPOSE(get_FontStyle);
    ORVEL_DECLARE_METHOD(set_FontStyle, void(FontStyle value));
    float get_LineHeightScale() { return fontData.lineHeightScale; }
    ORVEL_EXPOSE(get_LineHeightScale);
    ORVEL_DECLARE_METHOD(set_LineHeightScale, void(float value));

    // Made on first read, sized for the current text.
    ORVEL_DECLARE_METHOD(get_Generator, managed::Ref<TextGenerator>());
    ORVEL_DECLARE_METHOD(get_LayoutGenerator, managed::Ref<TextGenerator>());
    // Generator pixels per canvas unit: 1 without a canvas; a bitmap font's own size over fontSize; else the
    // canvas's scale factor.
    ORVEL_DECLARE_METHOD(get_TextPixelsPerUnit, float());
    ORVEL_DECLARE_METHOD(GenerationSettings, TextGenerationSettings(Vector2 extents));
    // The corner of the box an alignment refers to, (0, 0) lower left to (1, 1) upper right.
    ORVEL_DECLARE_STATIC_METHOD(AnchorPivot, Vector2(TextAnchor anchor));
    ORVEL_DECLARE_METHOD(FontTextureRebuilt, void());

    void ComputeHorizontalInput() {}
    ORVEL_EXPOSE(ComputeHorizontalInput);
    void ComputeVerticalInput() {}
    ORVEL_EXPOSE(ComputeVerticalInput);
    float get_minWidth() { return 0.0f; }
    ORVEL_EXPOSE(get_minWidth);
    // Laid out without wrapping, whatever the rect's width.
    ORVEL_DECLARE_METHOD(get_preferredWidth, float());
    float get_flexibleWidth() { return -1.0f; }
    ORVEL_EXPOSE(get_flexibleWidth);
    float get_minHeight() { return 0.0f; }
    ORVEL_EXPOSE(get_minHeight);
    // Wrapped (per the horizontal mode) at the rect's width.
    ORVEL_DECLARE_METHOD(get_preferredHeight, float());
    float get_flexibleHeight() { return -1.0f; }
    ORVEL_EXPOSE(get_flexibleHeight);
    int32_t get_priority() { return 0; }
    ORVEL_EXPOSE(get_priority);

    ORVEL_OVERRIDE(get_DefaultMaterial, managed::Ref<Material>());
    ORVEL_OVERRIDE(get_MainTexture, managed::Ref<Texture>());
    ORVEL_OVERRIDE(FillVertices, void(UiVertexList* vertices));
    ORVEL_OVERRIDE(UpdateGeometry, void());
    ORVEL_OVERRIDE(Awake, void());
    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());

private:
    bool HasDynamicFont();
    void MarkSettingChanged();
};
} // namespace OrvelEngine::UI
