#include "ScriptAPI/UI/UiText.h"

#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiFontTracker.h"
#include "ScriptAPI/UI/UiLayoutInterfaces.h"

namespace OrvelEngine::UI
{
using managed::Ref;

namespace
{
// The engine's vector inequality: a squared distance below this counts as equal.
constexpr float kVectorEpsilonSquared = 9.9999994e-11f;
} // namespace

ORVEL_DEFINE_CLASS(UiText, UiMaskableGraphic, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiText")
{
    c.Implements(IUiLayoutElement::Class());
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kTextMenu>);
}

void UiText::Ctor()
{
    fontData = UiFontData::get_DefaultFontData();
    text = System::String::New("");
    UiMaskableGraphic::Ctor();
}

void UiText::set_Font(Font* value)
{
    if (OrvelEngine::Object::op_Equality(fontData.font.Get(), value))
        return;
    Ref<UiText> keep(this);
    UiFontTracker::UntrackText(this);
    fontData.font = value;
    UiFontTracker::TrackText(this);
    MarkAllDirty();
}

void UiText::set_Text(System::String* value)
{
    if (System::String::IsNullOrEmpty(value))
    {
        if (System::String::IsNullOrEmpty(text.Get()))
            return;
        text = System::String::New("");
        MarkVerticesDirty();
        return;
    }
    if (System::String::Equals(text.Get(), value))
        return;
    text = value;
    MarkVerticesDirty();
    MarkLayoutDirty();
}

void UiText::MarkSettingChanged()
{
    MarkVerticesDirty();
    MarkLayoutDirty();
}

void UiText::set_RichText(bool value)
{
    if (fontData.richText == value)
        return;
    fontData.richText = value;
    MarkSettingChanged();
}

void UiText::set_AutoSize(bool value)
{
    if (fontData.autoSize == value)
        return;
    fontData.autoSize = value;
    MarkSettingChanged();
}

void UiText::set_AutoSizeMin(int32_t value)
{
    if (fontData.autoSizeMin == value)
        return;
    fontData.autoSizeMin = value;
    MarkSettingChanged();
}

void UiText::set_AutoSizeMax(int32_t value)
{
    if (fontData.autoSizeMax == value)
        return;
    fontData.autoSizeMax = value;
    MarkSettingChanged();
}

void UiText::set_Alignment(TextAnchor value)
{
    if (fontData.alignment == value)
        return;
    fontData.alignment = value;
    MarkSettingChanged();
}

void UiText::set_FontSize(int32_t value)
{
    if (fontData.fontSize == value)
        return;
    fontData.fontSize = value;
    MarkSettingChanged();
}

void UiText::set_HorizontalMode(int32_t value)
{
    if (fontData.horizontalMode == value)
        return;
    fontData.horizontalMode = value;
    MarkSettingChanged();
}

void UiText::set_VerticalMode(int32_t value)
{
    if (fontData.verticalMode == value)
        return;
    fontData.verticalMode = value;
    MarkSettingChanged();
}

void UiText::set_FontStyle(FontStyle value)
{
    if (fontData.fontStyle == value)
        return;
    fontData.fontStyle = value;
    MarkSettingChanged();
}

void UiText::set_LineHeightScale(float value)
{
    if (!(fontData.lineHeightScale != value))
        return;
    fontData.lineHeightScale = value;
    MarkSettingChanged();
}

Ref<TextGenerator> UiText::get_Generator()
{
    if (generator == nullptr)
        generator = System::String::IsNullOrEmpty(text.Get()) ? managed::New<TextGenerator>()
                                                              : managed::New<TextGenerator>(text->get_Length());
    return generator;
}

Ref<TextGenerator> UiText::get_LayoutGenerator()
{
    if (layoutGenerator == nullptr)
        layoutGenerator = managed::New<TextGenerator>();
    return layoutGenerator;
}

bool UiText::HasDynamicFont()
{
    return OrvelEngine::Object::op_Implicit(fontData.font.Get()) && fontData.font->get_dynamic();
}

float UiText::get_TextPixelsPerUnit()
{
    Ref<Canvas> canvas = get_Canvas();
    if (!OrvelEngine::Object::op_Implicit(canvas.Get()))
        return 1.0f;
    if (OrvelEngine::Object::op_Implicit(fontData.font.Get()) && !fontData.font->get_dynamic())
    {
        const int32_t ownSize = fontData.font->get_fontSize();
        if (fontData.fontSize <= 0 || ownSize <= 0)
            return 1.0f;
        return float(ownSize) / float(fontData.fontSize);
    }
    return canvas->get_scaleFactor();
}

TextGenerationSettings UiText::GenerationSettings(Vector2 extents)
{
    TextGenerationSettings settings{};
    const bool dynamic = HasDynamicFont();
    settings.font = fontData.font;
    settings.color = get_Color();
    settings.fontSize = dynamic ? fontData.fontSize : 0;
    settings.lineSpacing = fontData.lineHeightScale;
    settings.richText = fontData.richText;
    settings.scaleFactor = get_TextPixelsPerUnit();
    settings.fontStyle = fontData.fontStyle;
    settings.textAnchor = fontData.alignment;
    settings.resizeTextForBestFit = fontData.autoSize;
    settings.resizeTextMinSize = dynamic ? fontData.autoSizeMin : 0;
    settings.resizeTextMaxSize = dynamic ? fontData.autoSizeMax : 0;
    settings.updateBounds = false;
    settings.verticalOverflow = fontData.verticalMode;
    settings.horizontalOverflow = fontData.horizontalMode;
    settings.generationExtents = extents;
    Ref<RectTransform> rect = get_RectTransform();
    settings.pivot = managed::NullCheck(rect.Get())->get_pivot();
    return settings;
}

Vector2 UiText::AnchorPivot(TextAnchor anchor)
{
    switch (anchor)
    {
    case TextAnchor::UpperLeft: return Vector2(0.0f, 1.0f);
    case TextAnchor::UpperCenter: return Vector2(0.5f, 1.0f);
    case TextAnchor::UpperRight: return Vector2(1.0f, 1.0f);
    case TextAnchor::MiddleLeft: return Vector2(0.0f, 0.5f);
    case TextAnchor::MiddleCenter: return Vector2(0.5f, 0.5f);
    case TextAnchor::MiddleRight: return Vector2(1.0f, 0.5f);
    case TextAnchor::LowerLeft: return Vector2(0.0f, 0.0f);
    case TextAnchor::LowerCenter: return Vector2(0.5f, 0.0f);
    case TextAnchor::LowerRight: return Vector2(1.0f, 0.0f);
    }
    return Vector2(0.0f, 0.0f);
}

void UiText::FillVertices_Impl(UiVertexList* vertices)
{
    if (!OrvelEngine::Object::op_Implicit(fontData.font.Get()))
        return;
    Ref<UiText> keep(this);
    suppressFontCallback = true;
    Ref<RectTransform> rect = get_RectTransform();
    const Rect r = managed::NullCheck(rect.Get())->get_rect();
    const TextGenerationSettings settings = GenerationSettings(Vector2(r.width, r.height));
    Ref<TextGenerator> drawing = get_Generator();
    drawing->Populate(text.Get(), settings);

    const Vector2 pivot = AnchorPivot(fontData.alignment);
    const Vector2 reference(pivot.x == 1.0f ? r.x + r.width : r.x, pivot.y == 0.0f ? r.y : r.y + r.height);
    const Vector2 offset = PixelAdjustPoint(reference) - reference;
    const float scale = 1.0f / get_TextPixelsPerUnit();
    const bool shift = offset.get_sqrMagnitude() >= kVectorEpsilonSquared;
    Ref<TextGenerator::List<UIVertex>> generated = drawing->get_verts();
    const int32_t count = generated->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        UIVertex vertex = generated->get_Item(i);
        vertex.position = Vector3(vertex.position.x * scale, vertex.position.y * scale, vertex.position.z * scale);
        if (shift)
        {
            vertex.position.x += offset.x;
            vertex.position.y += offset.y;
        }
        vertices->Add(vertex);
    }
    suppressFontCallback = false;
}

void UiText::UpdateGeometry_Impl()
{
    if (OrvelEngine::Object::op_Implicit(fontData.font.Get()))
        UiMaskableGraphic::UpdateGeometry_Impl();
}

void UiText::FontTextureRebuilt()
{
    Ref<UiText> keep(this);
    if (IsDestroyed())
    {
        UiFontTracker::UntrackText(this);
        return;
    }
    if (suppressFontCallback)
        return;
    get_Generator()->Invalidate();
    if (!IsActive())
        return;
    if (UiCanvasUpdateRegistry::IsRunningGraphicPass() || UiCanvasUpdateRegistry::IsRunningLayoutPass())
        UpdateGeometry();
    else
        MarkAllDirty();
}

float UiText::get_preferredWidth()
{
    const TextGenerationSettings settings = GenerationSettings(Vector2(0.0f, 0.0f));
    Ref<TextGenerator> measuring = get_LayoutGenerator();
    return measuring->GetPreferredWidth(text.Get(), settings) / get_TextPixelsPerUnit();
}

float UiText::get_preferredHeight()
{
    Ref<RectTransform> rect = get_RectTransform();
    const float width = managed::NullCheck(rect.Get())->get_rect().width;
    const TextGenerationSettings settings = GenerationSettings(Vector2(width, 0.0f));
    Ref<TextGenerator> measuring = get_LayoutGenerator();
    return measuring->GetPreferredHeight(text.Get(), settings) / get_TextPixelsPerUnit();
}

Ref<Material> UiText::get_DefaultMaterial_Impl()
{
    if (!OrvelEngine::Object::op_Implicit(defaultTextMaterialCache.Get()))
        defaultTextMaterialCache = Canvas::GetDefaultCanvasTextMaterial();
    return defaultTextMaterialCache;
}

Ref<Texture> UiText::get_MainTexture_Impl()
{
    if (OrvelEngine::Object::op_Implicit(fontData.font.Get()))
    {
        Ref<Material> fontMaterial = fontData.font->get_material();
        if (OrvelEngine::Object::op_Implicit(fontMaterial.Get()))
        {
            Ref<Texture> texture = fontMaterial->get_mainTexture();
            if (OrvelEngine::Object::op_Implicit(texture.Get()))
                return texture;
        }
    }
    if (OrvelEngine::Object::op_Implicit(material.Get()))
        return material->get_mainTexture();
    return whiteTexture;
}

void UiText::Awake_Impl()
{
    // The stored sizes are read before the first wake: clamp them here, once per load.
    fontData.OnAfterDeserialize();
    if (text == nullptr)
        text = System::String::New("");
    UiMaskableGraphic::Awake_Impl();
}

void UiText::OnEnable_Impl()
{
    Ref<UiText> keep(this);
    UiMaskableGraphic::OnEnable_Impl();
    get_Generator()->Invalidate();
    UiFontTracker::TrackText(this);
}

void UiText::OnDisable_Impl()
{
    Ref<UiText> keep(this);
    UiFontTracker::UntrackText(this);
    UiMaskableGraphic::OnDisable_Impl();
}
} // namespace OrvelEngine::UI
