#pragma once
// The text widget: a string drawn with a bitmap font or an engine font inside the widget's rectangle.
// Setters only mark; breaking into lines and fitting (shrinking, cutting or resizing) run at most once,
// the next time a result is read. Geometry, effects and character queries are in UILabelGeometry.cpp.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "ScriptAPI/Text/Font.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/Text/UIFont.h"

enum class PexaTextAlign : int32_t
{
    Auto = 0,
    Left = 1,
    Center = 2,
    Right = 3,
    Justify = 4,
};
enum class PexaTextEffect : int32_t
{
    None = 0,
    Shadow = 1,
    Outline = 2,
};
ORVEL_DECLARE_ENUM(PexaTextAlign);
ORVEL_DECLARE_ENUM(PexaTextEffect);

class UILabel : public PexaWidget
{
    ORVEL_CLASS(UILabel)
public:
    using Vector3 = OrvelEngine::Vector3;
    using Color32 = OrvelEngine::Color32;
    using Font = OrvelEngine::Font;
    using FontUsers = System::Collections::Generic::Dictionary<Font, int32_t>;

    enum class Overflow : int32_t
    {
        ShrinkContent = 0,
        CutContent = 1,
        FitBoth = 2,
        FitHeight = 3,
    };

    // Saved with the component.
    ORVEL_DECLARE_FIELD(sharpShrinkMode, int32_t);
    ORVEL_DECLARE_FIELD(engineFont, managed::Ref<Font>);
    ORVEL_DECLARE_FIELD(bitmapFont, managed::Ref<UIFont>);
    ORVEL_DECLARE_FIELD(text, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(fontSize, int32_t);
    ORVEL_DECLARE_FIELD(faceStyle, int32_t);
    ORVEL_DECLARE_FIELD(textAlign, PexaTextAlign);
    ORVEL_DECLARE_FIELD(AllowMarkup, bool);
    ORVEL_DECLARE_FIELD(lineLimit, int32_t);
    ORVEL_DECLARE_FIELD(OutlineStyle, PexaTextEffect);
    ORVEL_DECLARE_FIELD(OutlineColor, Color);
    ORVEL_DECLARE_FIELD(symbolMode, int32_t);
    ORVEL_DECLARE_FIELD(OutlineOffset, Vector2);
    ORVEL_DECLARE_FIELD(overflowMethod, Overflow);
    ORVEL_DECLARE_FIELD(customMaterial, managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD(UseGradient, bool);
    ORVEL_DECLARE_FIELD(GradientTopColor, Color);
    ORVEL_DECLARE_FIELD(GradientBottomColor, Color);
    ORVEL_DECLARE_FIELD(letterSpacing, int32_t);
    ORVEL_DECLARE_FIELD(lineSpacing, int32_t);
    ORVEL_DECLARE_FIELD(legacyShrink, bool);
    ORVEL_DECLARE_FIELD(legacyLineWidth, int32_t);
    ORVEL_DECLARE_FIELD(legacyLineHeight, int32_t);
    ORVEL_DECLARE_FIELD(legacyLineWidthF, float);
    ORVEL_DECLARE_FIELD(legacyMultiLine, bool);
    // Run-time state.
    ORVEL_DECLARE_FIELD_WITH(activeEngineFont, (.NotSerialized()), managed::Ref<Font>);
    ORVEL_DECLARE_FIELD_WITH(density, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(needsProcessing, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(fittedText, (.NotSerialized()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(premultiplied, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(textExtent, (.NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(scale, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(finalFontSize, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(lastWidth, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(lastHeight, (.NotSerialized()), int32_t);

    ORVEL_DECLARE_STATIC_FIELD(activeLabels, managed::Ref<PexaList<UILabel>>);
    ORVEL_DECLARE_STATIC_FIELD(engineFontUsers, managed::Ref<FontUsers>);
    ORVEL_DECLARE_STATIC_FIELD(scratchVerts, managed::Ref<PexaList<Vector3>>);
    ORVEL_DECLARE_STATIC_FIELD(scratchIndices, managed::Ref<PexaList<int32_t>>);

    // The text shown by the progress handlers: the value with this format, or the percentage and this suffix.
    static constexpr const char* kProgressValueFormat = "F2";
    static constexpr const char* kPercentSuffix = "%";

    void Ctor();

    // Properties.
    ORVEL_DECLARE_METHOD(get_text, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_text, void(System::String* value));
    int32_t get_fontSize() { return fontSize; }
    ORVEL_EXPOSE(get_fontSize);
    ORVEL_DECLARE_METHOD(set_fontSize, void(int32_t value));
    int32_t get_faceStyle() { return faceStyle; }
    ORVEL_EXPOSE(get_faceStyle);
    ORVEL_DECLARE_METHOD(set_faceStyle, void(int32_t value));
    PexaTextAlign get_textAlign() { return textAlign; }
    ORVEL_EXPOSE(get_textAlign);
    ORVEL_DECLARE_METHOD(set_textAlign, void(PexaTextAlign value));
    ORVEL_DECLARE_METHOD(set_AllowMarkup, void(bool value));
    ORVEL_DECLARE_METHOD(set_symbolMode, void(int32_t value));
    ORVEL_DECLARE_METHOD(set_overflowMethod, void(Overflow value));
    ORVEL_DECLARE_METHOD(set_OutlineStyle, void(PexaTextEffect value));
    ORVEL_DECLARE_METHOD(set_OutlineOffset, void(Vector2 value));
    ORVEL_DECLARE_METHOD(set_OutlineColor, void(Color value));
    ORVEL_DECLARE_METHOD(set_lineLimit, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_AllowsLineBreaks, bool());
    ORVEL_DECLARE_METHOD(set_AllowsLineBreaks, void(bool value));
    ORVEL_DECLARE_METHOD(set_UseGradient, void(bool value));
    ORVEL_DECLARE_METHOD(set_letterSpacing, void(int32_t value));
    ORVEL_DECLARE_METHOD(set_lineSpacing, void(int32_t value));
    ORVEL_DECLARE_METHOD(set_GradientTopColor, void(Color value));
    ORVEL_DECLARE_METHOD(set_GradientBottomColor, void(Color value));
    managed::Ref<UIFont> get_bitmapFont() { return bitmapFont; }
    ORVEL_EXPOSE(get_bitmapFont);
    ORVEL_DECLARE_METHOD(set_bitmapFont, void(UIFont* value));
    // The label's engine font: its own, else the one its bitmap font wraps.
    ORVEL_DECLARE_METHOD(get_engineFont, managed::Ref<Font>());
    ORVEL_DECLARE_METHOD(set_engineFont, void(Font* value));
    ORVEL_DECLARE_METHOD(get_anyFont, managed::Ref<OrvelEngine::Object>());
    ORVEL_DECLARE_METHOD(set_anyFont, void(OrvelEngine::Object* value));
    ORVEL_DECLARE_METHOD(get_isValid, bool());
    ORVEL_DECLARE_METHOD(get_defaultFontSize, int32_t());
    ORVEL_DECLARE_METHOD(get_KeepsSharp, bool());
    ORVEL_OVERRIDE(get_material, managed::Ref<OrvelEngine::Material>());
    ORVEL_OVERRIDE(set_material, void(OrvelEngine::Material* value));

    // Obsolete aliases: "Use UILabel.bitmapFont instead", "Use 'width' instead", "Use 'height' instead",
    // "Use 'overflowMethod == UILabel.Overflow.ShrinkContent' instead".
    managed::Ref<UIFont> get_font() { return bitmapFont; }
    ORVEL_EXPOSE(get_font);
    void set_font(UIFont* value) { set_bitmapFont(value); }
    ORVEL_EXPOSE(set_font);
    int32_t get_lineWidth() { return get_width(); }
    ORVEL_EXPOSE(get_lineWidth);
    void set_lineWidth(int32_t value) { set_width(value); }
    ORVEL_EXPOSE(set_lineWidth);
    int32_t get_lineHeight() { return get_height(); }
    ORVEL_EXPOSE(get_lineHeight);
    void set_lineHeight(int32_t value) { set_height(value); }
    ORVEL_EXPOSE(set_lineHeight);
    ORVEL_DECLARE_METHOD(get_shrinkToFit, bool());
    ORVEL_DECLARE_METHOD(set_shrinkToFit, void(bool value));

    // Results, fitted first when a change is pending.
    ORVEL_DECLARE_METHOD(get_fittedText, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(get_TextExtent, Vector2());
    ORVEL_OVERRIDE(get_localQuad, managed::Ref<Points>());
    ORVEL_OVERRIDE(get_worldQuad, managed::Ref<Points>());
    ORVEL_OVERRIDE(get_localExtent, Vector2());
    ORVEL_OVERRIDE(get_drawBox, Vector4());
    ORVEL_OVERRIDE(EdgePoints, managed::Ref<Points>(OrvelEngine::Transform* relativeTo));

    // Fitting and the text engine.
    ORVEL_DECLARE_METHOD(PrepareAndRequestGlyphs, void());
    void FitText(bool legacyMode, bool full);
    ORVEL_EXPOSE_AS(FitText, void (UILabel::*)(bool, bool));
    void FitText() { FitText(false, true); }
    ORVEL_EXPOSE_AS(FitText, void (UILabel::*)());
    ORVEL_DECLARE_METHOD(ApplyToTextEngine, void());
    bool BreakIntoLines(System::String* value, managed::Ref<System::String>& result);
    ORVEL_EXPOSE_AS(BreakIntoLines, bool (UILabel::*)(System::String*, managed::Ref<System::String>&));
    ORVEL_DECLARE_METHOD(FitOffset, int32_t(System::String* value));
    ORVEL_OVERRIDE(MarkChanged, void());
    ORVEL_OVERRIDE(SnapToPixels, void());
    ORVEL_DECLARE_METHOD(FitNaturalSize, void());
    ORVEL_DECLARE_METHOD(UpgradeLegacyLayout, void());

    // Engine fonts shared by several labels.
    ORVEL_DECLARE_METHOD(TrackEngineFont, void(Font* font));
    ORVEL_DECLARE_STATIC_METHOD(OnEngineFontRebuilt, void());

    // Handlers for the toolkit's controls.
    ORVEL_DECLARE_METHOD(ShowProgressValue, void());
    ORVEL_DECLARE_METHOD(ShowProgressPercent, void());
    ORVEL_DECLARE_METHOD(ShowPopupSelection, void());
    ORVEL_DECLARE_STATIC_METHOD(FormatProgressValue, managed::Ref<System::String>(float value));
    ORVEL_DECLARE_STATIC_METHOD(FormatProgressPercent, managed::Ref<System::String>(float value));

    // Geometry, effects and character queries.
    ORVEL_OVERRIDE(FillGeometry, void(PexaList<Vector3>* verts, PexaList<Vector2>* uvs, PexaList<Color32>* cols));
    ORVEL_DECLARE_METHOD(AlignToPivot, Vector2(PexaList<Vector3>* verts, int32_t start));
    ORVEL_DECLARE_METHOD(AddEffectPass, void(PexaList<Vector3>* verts, PexaList<Vector2>* uvs, PexaList<Color32>* cols,
                                             int32_t start, int32_t end, float dx, float dy));
    int32_t GetCharacterAtPosition(Vector3 worldPoint);
    ORVEL_EXPOSE_AS(GetCharacterAtPosition, int32_t (UILabel::*)(Vector3));
    int32_t GetCharacterAtPosition(Vector2 localPoint);
    ORVEL_EXPOSE_AS(GetCharacterAtPosition, int32_t (UILabel::*)(Vector2));
    // Obsolete: "Use UILabel.GetCharacterAtPosition instead".
    int32_t GetCharacterIndexAtPosition(Vector3 worldPoint) { return GetCharacterAtPosition(worldPoint); }
    ORVEL_EXPOSE_AS(GetCharacterIndexAtPosition, int32_t (UILabel::*)(Vector3));
    int32_t GetCharacterIndexAtPosition(Vector2 localPoint) { return GetCharacterAtPosition(localPoint); }
    ORVEL_EXPOSE_AS(GetCharacterIndexAtPosition, int32_t (UILabel::*)(Vector2));
    managed::Ref<System::String> WordAt(Vector3 worldPoint);
    ORVEL_EXPOSE_AS(WordAt, managed::Ref<System::String> (UILabel::*)(Vector3));
    managed::Ref<System::String> WordAt(Vector2 localPoint);
    ORVEL_EXPOSE_AS(WordAt, managed::Ref<System::String> (UILabel::*)(Vector2));
    ORVEL_DECLARE_METHOD(WordAtIndex, managed::Ref<System::String>(int32_t index));
    managed::Ref<System::String> LinkAt(Vector3 worldPoint);
    ORVEL_EXPOSE_AS(LinkAt, managed::Ref<System::String> (UILabel::*)(Vector3));
    managed::Ref<System::String> LinkAt(Vector2 localPoint);
    ORVEL_EXPOSE_AS(LinkAt, managed::Ref<System::String> (UILabel::*)(Vector2));
    ORVEL_DECLARE_METHOD(LinkAtIndex, managed::Ref<System::String>(int32_t index));
    ORVEL_DECLARE_METHOD(StepCharacterIndex, int32_t(int32_t index, int32_t key));
    ORVEL_DECLARE_METHOD(BuildCaretGeometry, void(int32_t start, int32_t end, PexaWidgetGeometry* caret,
                                                  PexaWidgetGeometry* highlight, Color caretColor, Color highlightColor));

    // Life cycle.
    ORVEL_OVERRIDE(Initialise, void());
    ORVEL_OVERRIDE(OnDisable, void());
    ORVEL_OVERRIDE(MigrateLegacyScale, void());
    ORVEL_OVERRIDE(ApplyAnchors, void());

    // Every enabled label whose bitmap font is related to the given one sets it to none and back.
    static void ResetFontOfRelatedLabels(UIFont* font);
    // Every enabled label whose bitmap font's atlas is related to the given one sets its font to none and back.
    static void ResetFontOfLabelsOnAtlas(PexaAtlas* atlas);

private:
    void Reprocess();
    void RefitIfPending();
    void ShrinkLoop();
    float EngineScale();
    float RootDensity(float fallback);
    void StoreExtentSize(bool setWidth);
    Color32 PremultipliedFor(Color c);
    static PexaList<UILabel>* Labels();
    static FontUsers* Users();
};
ORVEL_DECLARE_ENUM(UILabel::Overflow);
