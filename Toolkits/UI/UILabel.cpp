#include "Toolkits/UI/UILabel.h"

#include <cmath>

#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Screen.h"
#include "Toolkits/UI/Localization.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaProgressBar.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/Text/PexaText.h"
#include "Toolkits/UI/UIPopupList.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

ORVEL_DEFINE_ENUM(PexaTextAlign, "Assembly-CSharp.dll", "", "PexaTextAlign");
ORVEL_DEFINE_ENUM(PexaTextEffect, "Assembly-CSharp.dll", "", "PexaTextEffect");
ORVEL_DEFINE_ENUM(UILabel::Overflow, "Assembly-CSharp.dll", "", "UILabel/Overflow");
ORVEL_DEFINE_CLASS(UILabel, PexaWidget, "Assembly-CSharp.dll", "", "UILabel") {}

namespace
{
// The text engine's box when a side is unbounded.
constexpr int32_t kLabelUnbounded = 1000000;

bool LabelLive(Object* object)
{
    return Object::op_Implicit(object);
}

// Engine objects compare as the engine does: two destroyed ones are equal.
bool LabelSameObject(Object* a, Object* b)
{
    const bool la = LabelLive(a), lb = LabelLive(b);
    return la && lb ? a == b : la == lb;
}

bool LabelDiffers(Color a, Color b)
{
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da >= Mathf::kEqualityEpsilon;
}

bool LabelDiffers(Vector2 a, Vector2 b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy >= Mathf::kEqualityEpsilon;
}

// The nearest integer, halves to even; data that is not a number gives 0 and huge values saturate.
int32_t LabelNearest(float value)
{
    return managed::ConvToInt32(Mathf::Round(value));
}

// A copy of the enabled labels: what runs for one of them may enable or disable others.
Ref<managed::Array<UILabel>> LabelSnapshot(PexaList<UILabel>* list)
{
    Ref<managed::Array<UILabel>> copy = managed::Array<UILabel>::New(list->size);
    for (int32_t i = 0; i < list->size; ++i)
        (*copy)[i] = (*list->buffer)[i];
    return copy;
}

int32_t LabelEvenUp(int32_t value)
{
    return (value & 1) != 0 ? value + 1 : value;
}
} // namespace

void UILabel::Ctor()
{
    PexaWidget::Ctor();
    sharpShrinkMode = 1;
    text = String::Empty();
    fontSize = 16;
    textAlign = PexaTextAlign::Auto;
    AllowMarkup = true;
    OutlineStyle = PexaTextEffect::None;
    OutlineColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    symbolMode = 1;
    OutlineOffset = Vector2(1.0f, 1.0f);
    overflowMethod = Overflow::ShrinkContent;
    GradientTopColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    GradientBottomColor = Color(0.7f, 0.7f, 0.7f, 1.0f);
    legacyMultiLine = true;
    density = 1.0f;
    needsProcessing = true;
    scale = 1.0f;
}

PexaList<UILabel>* UILabel::Labels()
{
    if (activeLabels == nullptr)
        activeLabels = managed::New<PexaList<UILabel>>();
    return activeLabels.Get();
}

UILabel::FontUsers* UILabel::Users()
{
    if (engineFontUsers == nullptr)
        engineFontUsers = managed::New<FontUsers>();
    return engineFontUsers.Get();
}

void UILabel::Reprocess()
{
    isChanged = true;
    needsProcessing = true;
}

// ---- Properties ----

Ref<String> UILabel::get_text()
{
    return text;
}

void UILabel::set_text(String* value)
{
    if (String::Equals(text.Get(), value))
        return;
    if (String::IsNullOrEmpty(value))
    {
        if (!String::IsNullOrEmpty(text.Get()))
        {
            text = String::Empty();
            Reprocess();
            PrepareAndRequestGlyphs();
        }
    }
    else
    {
        text = value;
        Reprocess();
        PrepareAndRequestGlyphs();
    }
    if (fitCollider)
        FitCollider();
}

void UILabel::set_fontSize(int32_t value)
{
    value = Mathf::Clamp(value, 0, 256);
    if (fontSize == value)
        return;
    fontSize = value;
    Reprocess();
    PrepareAndRequestGlyphs();
}

void UILabel::set_faceStyle(int32_t value)
{
    if (faceStyle == value)
        return;
    faceStyle = value;
    Reprocess();
    PrepareAndRequestGlyphs();
}

void UILabel::set_textAlign(PexaTextAlign value)
{
    if (textAlign == value)
        return;
    textAlign = value;
    Reprocess();
    PrepareAndRequestGlyphs();
}

void UILabel::set_AllowMarkup(bool value)
{
    if (AllowMarkup == value)
        return;
    AllowMarkup = value;
    Reprocess();
}

void UILabel::set_symbolMode(int32_t value)
{
    if (symbolMode == value)
        return;
    symbolMode = value;
    Reprocess();
}

void UILabel::set_overflowMethod(Overflow value)
{
    if (overflowMethod == value)
        return;
    overflowMethod = value;
    Reprocess();
}

void UILabel::set_OutlineStyle(PexaTextEffect value)
{
    if (OutlineStyle == value)
        return;
    OutlineStyle = value;
    Reprocess();
}

void UILabel::set_OutlineOffset(Vector2 value)
{
    if (!LabelDiffers(OutlineOffset, value))
        return;
    OutlineOffset = value;
    Reprocess();
}

void UILabel::set_OutlineColor(Color value)
{
    if (!LabelDiffers(OutlineColor, value))
        return;
    OutlineColor = value;
    if (OutlineStyle != PexaTextEffect::None)
        Reprocess();
}

void UILabel::set_lineLimit(int32_t value)
{
    value = Mathf::Max(value, 0);
    if (lineLimit == value)
        return;
    lineLimit = value;
    Reprocess();
    if (overflowMethod == Overflow::ShrinkContent)
        SnapToPixels();
}

bool UILabel::get_AllowsLineBreaks()
{
    return lineLimit != 1;
}

void UILabel::set_AllowsLineBreaks(bool value)
{
    if (get_AllowsLineBreaks() == value)
        return;
    lineLimit = value ? 0 : 1;
    Reprocess();
}

void UILabel::set_UseGradient(bool value)
{
    if (UseGradient == value)
        return;
    UseGradient = value;
    MarkChanged();
}

void UILabel::set_letterSpacing(int32_t value)
{
    if (letterSpacing == value)
        return;
    letterSpacing = value;
    MarkChanged();
}

void UILabel::set_lineSpacing(int32_t value)
{
    if (lineSpacing == value)
        return;
    lineSpacing = value;
    MarkChanged();
}

void UILabel::set_GradientTopColor(Color value)
{
    if (!LabelDiffers(GradientTopColor, value))
        return;
    GradientTopColor = value;
    if (UseGradient)
        MarkChanged();
}

void UILabel::set_GradientBottomColor(Color value)
{
    if (!LabelDiffers(GradientBottomColor, value))
        return;
    GradientBottomColor = value;
    if (UseGradient)
        MarkChanged();
}

void UILabel::set_bitmapFont(UIFont* value)
{
    if (LabelSameObject(bitmapFont.Get(), value))
        return;
    DetachFromPanel();
    engineFont = nullptr;
    bitmapFont = value;
    MarkChanged();
}

Ref<Font> UILabel::get_engineFont()
{
    if (LabelLive(engineFont.Get()))
        return engineFont;
    if (LabelLive(bitmapFont.Get()))
        return bitmapFont->get_engineFont();
    return nullptr;
}

void UILabel::set_engineFont(Font* value)
{
    if (LabelSameObject(engineFont.Get(), value))
        return;
    Ref<UILabel> keep(this);
    TrackEngineFont(nullptr);
    DetachFromPanel();
    Reprocess();
    engineFont = value;
    bitmapFont = nullptr;
    TrackEngineFont(value);
    PrepareAndRequestGlyphs();
    if (LabelLive(activeEngineFont.Get()))
        PexaWidget::MarkChanged_Impl();
}

Ref<Object> UILabel::get_anyFont()
{
    if (LabelLive(bitmapFont.Get()))
        return Ref<Object>(bitmapFont.Get());
    return Ref<Object>(engineFont.Get());
}

void UILabel::set_anyFont(Object* value)
{
    if (UIFont* font = managed::As<UIFont>(value))
        set_bitmapFont(font);
    else
        set_engineFont(managed::As<Font>(value));
}

bool UILabel::get_isValid()
{
    return LabelLive(bitmapFont.Get()) || LabelLive(engineFont.Get());
}

int32_t UILabel::get_defaultFontSize()
{
    Ref<Font> font = get_engineFont();
    if (LabelLive(font.Get()))
        return fontSize;
    if (LabelLive(bitmapFont.Get()))
        return bitmapFont->get_defaultSize();
    return 16;
}

bool UILabel::get_KeepsSharp()
{
    Ref<Font> font = get_engineFont();
    return LabelLive(font.Get()) && sharpShrinkMode == 2;
}

Ref<Material> UILabel::get_material_Impl()
{
    if (LabelLive(customMaterial.Get()))
        return customMaterial;
    if (LabelLive(bitmapFont.Get()))
        return bitmapFont->get_material();
    if (LabelLive(engineFont.Get()))
        return engineFont->get_material();
    return nullptr;
}

void UILabel::set_material_Impl(Material* value)
{
    if (LabelSameObject(customMaterial.Get(), value))
        return;
    MarkChanged();
    customMaterial = value;
    MarkChanged();
}

bool UILabel::get_shrinkToFit()
{
    return overflowMethod == Overflow::ShrinkContent;
}

void UILabel::set_shrinkToFit(bool value)
{
    if (value && overflowMethod != Overflow::ShrinkContent)
    {
        overflowMethod = Overflow::ShrinkContent;
        Reprocess();
    }
}

// ---- Results ----

void UILabel::RefitIfPending()
{
    if (needsProcessing)
        FitText(false, true);
}

Ref<String> UILabel::get_fittedText()
{
    if (width != lastWidth || height != lastHeight)
    {
        lastWidth = width;
        lastHeight = height;
        needsProcessing = true;
    }
    RefitIfPending();
    return fittedText;
}

Vector2 UILabel::get_TextExtent()
{
    RefitIfPending();
    return textExtent;
}

Ref<PexaRect::Points> UILabel::get_localQuad_Impl()
{
    RefitIfPending();
    return PexaWidget::get_localQuad_Impl();
}

Ref<PexaRect::Points> UILabel::get_worldQuad_Impl()
{
    RefitIfPending();
    return PexaWidget::get_worldQuad_Impl();
}

PexaWidget::Vector2 UILabel::get_localExtent_Impl()
{
    RefitIfPending();
    return PexaWidget::get_localExtent_Impl();
}

PexaWidget::Vector4 UILabel::get_drawBox_Impl()
{
    RefitIfPending();
    return PexaWidget::get_drawBox_Impl();
}

Ref<PexaRect::Points> UILabel::EdgePoints_Impl(Transform* relativeTo)
{
    RefitIfPending();
    return PexaWidget::EdgePoints_Impl(relativeTo);
}

// ---- Fitting ----

void UILabel::PrepareAndRequestGlyphs()
{
    if (get_isValid())
        FitText(false, true);
}

float UILabel::EngineScale()
{
    Ref<Font> font = get_engineFont();
    if (LabelLive(font.Get()) || !LabelLive(bitmapFont.Get()))
        return scale;
    const int32_t nominal = bitmapFont->get_defaultSize();
    // A font record without a size prints at the label's size as given.
    return nominal > 0 ? scale * (static_cast<float>(fontSize) / static_cast<float>(nominal)) : scale;
}

float UILabel::RootDensity(float fallback)
{
    PexaRoot* uiRoot = get_root();
    return LabelLive(uiRoot) ? uiRoot->GetPixelSizeAdjustment(Screen::get_height()) : fallback;
}

void UILabel::FitText(bool legacyMode, bool full)
{
    if (!get_isValid())
        return;
    Ref<UILabel> keep(this);
    isChanged = true;
    needsProcessing = false;
    const int32_t boxWidth = legacyMode ? (legacyLineWidth != 0 ? legacyLineWidth : kLabelUnbounded) : width;
    const int32_t boxHeight = legacyMode ? (legacyLineHeight != 0 ? legacyLineHeight : kLabelUnbounded) : height;
    finalFontSize = legacyMode ? LabelNearest(get_cachedTransform()->get_localScale().x) : get_defaultFontSize();
    finalFontSize = finalFontSize == INT32_MIN ? INT32_MAX : Mathf::Abs(finalFontSize);
    scale = 1.0f;
    if (boxWidth < 1 || boxHeight < 0)
    {
        fittedText = String::Empty();
        return;
    }
    Ref<Font> font = get_engineFont();
    density = LabelLive(font.Get()) && get_KeepsSharp() ? RootDensity(density) : 1.0f;
    if (full)
        ApplyToTextEngine();
    PexaText::boxWidth = boxWidth;
    PexaText::boxHeight = boxHeight;
    if (overflowMethod == Overflow::FitBoth)
    {
        PexaText::boxWidth = kLabelUnbounded;
        PexaText::boxHeight = kLabelUnbounded;
    }
    else if (overflowMethod == Overflow::FitHeight)
        PexaText::boxHeight = kLabelUnbounded;
    if (finalFontSize == 0)
    {
        get_cachedTransform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
        fittedText = String::Empty();
        scale = 1.0f;
        return;
    }
    ShrinkLoop();
    if (legacyMode)
    {
        set_width(LabelNearest(textExtent.x));
        set_height(LabelNearest(textExtent.y));
        get_cachedTransform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    }
}

void UILabel::StoreExtentSize(bool setWidth)
{
    textExtent = PexaText::MeasurePrinted(fittedText.Get());
    if (setWidth)
        width = LabelEvenUp(Mathf::Max(get_minimumWidth(), LabelNearest(textExtent.x)));
    height = LabelEvenUp(Mathf::Max(get_minimumHeight(), LabelNearest(textExtent.y)));
}

void UILabel::ShrinkLoop()
{
    const bool adjustSize = get_KeepsSharp();
    const int32_t first = finalFontSize;
    for (int32_t ps = first; ps >= 1; ps -= 2)
    {
        if (adjustSize)
        {
            finalFontSize = ps;
            PexaText::nominalSize = ps;
        }
        else
        {
            scale = static_cast<float>(ps) / static_cast<float>(first);
            PexaText::sizeScale = EngineScale();
        }
        PexaText::RefreshMetrics(false);
        const bool fits = PexaText::BreakIntoLines(text.Get(), fittedText, true);
        if (fits || overflowMethod != Overflow::ShrinkContent)
        {
            if (overflowMethod == Overflow::FitBoth)
                StoreExtentSize(true);
            else if (overflowMethod == Overflow::FitHeight)
                StoreExtentSize(false);
            else
                textExtent = PexaText::MeasurePrinted(fittedText.Get());
            return;
        }
        if (ps < 3)
            break;
    }
    // Nothing fitted: the cut text of the last size is shown, and placed by its own size.
    textExtent = PexaText::MeasurePrinted(fittedText.Get());
}

void UILabel::ApplyToTextEngine()
{
    PexaText::nominalSize = finalFontSize;
    PexaText::styleFlags = static_cast<FontStyle>(faceStyle);
    PexaText::boxWidth = width;
    PexaText::boxHeight = height;
    const bool packed = LabelLive(bitmapFont.Get()) && bitmapFont->get_IsPackedChannels();
    PexaText::gradientOn = UseGradient && !packed;
    PexaText::gradientHigh = GradientTopColor;
    PexaText::gradientLow = GradientBottomColor;
    PexaText::markupOn = AllowMarkup;
    PexaText::premultiplyAlpha = premultiplied;
    PexaText::symbolMode = symbolMode;
    PexaText::lineLimit = lineLimit;
    PexaText::charSpacing = static_cast<float>(letterSpacing);
    PexaText::lineSpacing = static_cast<float>(lineSpacing);
    PexaText::sizeScale = EngineScale();
    Ref<Font> labelFont = get_engineFont();
    if (LabelLive(bitmapFont.Get()))
    {
        Ref<UIFont> end(bitmapFont->EndFont());
        if (end->get_UsesEngineFont())
        {
            PexaText::bitmapSource = nullptr;
            PexaText::engineFont = end->get_engineFont();
        }
        else
        {
            PexaText::bitmapSource = end;
            PexaText::engineFont = nullptr;
        }
    }
    else
    {
        PexaText::bitmapSource = nullptr;
        PexaText::engineFont = labelFont;
    }
    if (LabelLive(labelFont.Get()) && get_KeepsSharp())
        PexaText::densityFactor = RootDensity(PexaText::densityFactor);
    else
        PexaText::densityFactor = 1.0f;
    if (density != PexaText::densityFactor)
    {
        FitText(false, false);
        PexaText::boxWidth = width;
        PexaText::boxHeight = height;
    }
    if (textAlign != PexaTextAlign::Auto && static_cast<int32_t>(textAlign) >= 1 && static_cast<int32_t>(textAlign) <= 4)
        PexaText::lineAlignment = static_cast<int32_t>(textAlign);
    else if (pivot == Pivot::TopLeft || pivot == Pivot::Left || pivot == Pivot::BottomLeft)
        PexaText::lineAlignment = PexaText::LeftAligned;
    else if (pivot == Pivot::TopRight || pivot == Pivot::Right || pivot == Pivot::BottomRight)
        PexaText::lineAlignment = PexaText::RightAligned;
    else
        PexaText::lineAlignment = PexaText::Centered;
    PexaText::RefreshMetrics(true);
}

bool UILabel::BreakIntoLines(String* value, Ref<String>& result)
{
    ApplyToTextEngine();
    return PexaText::BreakIntoLines(value, result, false);
}

int32_t UILabel::FitOffset(String* value)
{
    ApplyToTextEngine();
    PexaText::markupOn = false;
    PexaText::symbolMode = PexaText::SymbolsOff;
    return PexaText::FitOffsetFromEnd(value);
}

void UILabel::MarkChanged_Impl()
{
    isChanged = true;
    needsProcessing = true;
    PexaWidget::MarkChanged_Impl();
}

// ---- Sizing ----

void UILabel::SnapToPixels_Impl()
{
    if (!get_isValid())
    {
        PexaWidget::SnapToPixels_Impl();
        return;
    }
    Transform* t = get_cachedTransform();
    const Vector3 p = t->get_localPosition();
    t->set_localPosition(Vector3(Mathf::Round(p.x), Mathf::Round(p.y), Mathf::Round(p.z)));
    t->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    if (overflowMethod == Overflow::FitBoth)
    {
        FitNaturalSize();
        return;
    }
    const int32_t w = width, h = height;
    const Overflow mode = overflowMethod;
    width = 100000;
    height = 100000;
    overflowMethod = Overflow::ShrinkContent;
    FitText(false, true);
    overflowMethod = mode;
    width = Mathf::Max(w, Mathf::Max(LabelNearest(textExtent.x), 2));
    height = Mathf::Max(h, Mathf::Max(LabelNearest(textExtent.y), 2));
    MarkChanged();
}

void UILabel::FitNaturalSize()
{
    if (!get_isValid())
        return;
    width = 100000;
    height = 100000;
    FitText(false, true);
    width = LabelEvenUp(LabelNearest(textExtent.x));
    height = LabelEvenUp(LabelNearest(textExtent.y));
    MarkChanged();
}

void UILabel::UpgradeLegacyLayout()
{
    FitText(true, true);
    if (legacyShrink)
    {
        set_overflowMethod(Overflow::ShrinkContent);
        lineLimit = 0;
    }
    if (legacyLineWidth != 0)
    {
        set_width(legacyLineWidth);
        set_overflowMethod(lineLimit > 0 ? Overflow::FitHeight : Overflow::ShrinkContent);
    }
    else
        set_overflowMethod(Overflow::FitBoth);
    if (legacyLineHeight != 0)
        set_height(legacyLineHeight);
    if (LabelLive(bitmapFont.Get()))
    {
        const int32_t nominal = bitmapFont->get_defaultSize();
        if (height < nominal)
            set_height(nominal);
    }
    legacyLineWidth = 0;
    legacyLineHeight = 0;
    legacyShrink = false;
    Ref<BoxCollider> box = GetComponent<BoxCollider>();
    if (LabelLive(box.Get()))
        PexaTools::AttachBoxCollider(get_cachedGameObject(), true);
}

void UILabel::MigrateLegacyScale_Impl()
{
    UpgradeLegacyLayout();
}

// ---- Engine fonts ----

void UILabel::TrackEngineFont(Font* font)
{
    if (activeEngineFont.Get() == font)
        return;
    FontUsers* users = Users();
    Ref<Font> old = activeEngineFont;
    if (LabelLive(old.Get()))
    {
        int32_t count = 0;
        if (users->TryGetValue(old, count))
        {
            count = Mathf::Max(count - 1, 0);
            if (count == 0)
            {
                old->set_textureRebuildCallback(nullptr);
                users->Remove(old);
            }
            else
                users->set_Item(old, count);
        }
        else
            old->set_textureRebuildCallback(nullptr);
    }
    activeEngineFont = font;
    if (LabelLive(font))
    {
        Ref<Font> next(font);
        int32_t count = 0;
        if (!users->TryGetValue(next, count))
        {
            count = 0;
            Ref<Font::FontTextureRebuildCallback> callback = Font::FontTextureRebuildCallback::Create<&UILabel::OnEngineFontRebuilt>();
            font->set_textureRebuildCallback(callback.Get());
        }
        users->set_Item(next, count + 1);
    }
}

void UILabel::OnEngineFontRebuilt()
{
    if (activeLabels == nullptr)
        return;
    Ref<managed::Array<UILabel>> labels = LabelSnapshot(activeLabels.Get());
    for (Ref<UILabel> label : *labels)
    {
        if (!LabelLive(label.Get()))
            continue;
        Ref<Font> font = label->get_engineFont();
        if (!LabelLive(font.Get()))
            continue;
        if (label->text != nullptr)
            font->RequestCharactersInTexture(label->text.Get(), label->finalFontSize, static_cast<FontStyle>(label->faceStyle));
        label->MarkChanged();
    }
}

// ---- Handlers ----

void UILabel::ShowProgressValue()
{
    Ref<PexaProgressBar> bar = PexaProgressBar::current;
    if (LabelLive(bar.Get()))
        set_text(FormatProgressValue(bar->get_value()).Get());
}

void UILabel::ShowProgressPercent()
{
    Ref<PexaProgressBar> bar = PexaProgressBar::current;
    if (LabelLive(bar.Get()))
        set_text(FormatProgressPercent(bar->get_value()).Get());
}

void UILabel::ShowPopupSelection()
{
    Ref<UIPopupList> list = UIPopupList::current;
    if (!LabelLive(list.Get()))
        return;
    Ref<String> value = list->selectedItem;
    if (list->localizeItems)
        value = Localization::Get(value.Get());
    set_text(value.Get());
}

Ref<String> UILabel::FormatProgressValue(float value)
{
    return bcl::SingleToString(value, String::New(kProgressValueFormat).Get());
}

Ref<String> UILabel::FormatProgressPercent(float value)
{
    Ref<String> number = bcl::Int32ToString(LabelNearest(value * 100.0f));
    return String::Concat(number.Get(), String::New(kPercentSuffix).Get());
}

// ---- Life cycle ----

void UILabel::Initialise_Impl()
{
    Ref<UILabel> keep(this);
    if (legacyLineWidthF > 0.0f)
    {
        legacyLineWidth = LabelNearest(legacyLineWidthF);
        legacyLineWidthF = 0.0f;
    }
    if (!legacyMultiLine)
    {
        lineLimit = 1;
        legacyMultiLine = true;
    }
    Ref<Material> mat = get_material();
    Ref<Shader> shader = LabelLive(mat.Get()) ? mat->get_shader() : Ref<Shader>();
    premultiplied = LabelLive(shader.Get()) && shader->get_name()->Contains(String::New(PexaAtlas::kPremultipliedMarker).Get());
    PexaWidget::Initialise_Impl();
    if (!Labels()->Contains(Ref<UILabel>(this)))
        Labels()->Add(Ref<UILabel>(this));
    Ref<Font> font = get_engineFont();
    TrackEngineFont(font.Get());
    PrepareAndRequestGlyphs();
}

void UILabel::OnDisable_Impl()
{
    Ref<UILabel> keep(this);
    TrackEngineFont(nullptr);
    Labels()->Remove(Ref<UILabel>(this));
    PexaWidget::OnDisable_Impl();
}

void UILabel::ApplyAnchors_Impl()
{
    if (overflowMethod == Overflow::FitHeight && anchorTop->HasTarget() && anchorBottom->HasTarget())
        overflowMethod = Overflow::ShrinkContent;
    else if (overflowMethod == Overflow::FitBoth && anchorLeft->HasTarget() && anchorRight->HasTarget() &&
             anchorTop->HasTarget() && anchorBottom->HasTarget())
        overflowMethod = Overflow::ShrinkContent;
    PexaWidget::ApplyAnchors_Impl();
}

// ---- Fonts and atlases that changed ----

void UILabel::ResetFontOfRelatedLabels(UIFont* font)
{
    if (activeLabels == nullptr)
        return;
    Ref<managed::Array<UILabel>> labels = LabelSnapshot(activeLabels.Get());
    for (Ref<UILabel> label : *labels)
    {
        if (!LabelLive(label.Get()) || !PexaTools::GetActive(label.Get()) || !UIFont::AreRelated(font, label->bitmapFont.Get()))
            continue;
        Ref<UIFont> same = label->bitmapFont;
        label->set_bitmapFont(nullptr);
        label->set_bitmapFont(same.Get());
    }
}

void UILabel::ResetFontOfLabelsOnAtlas(PexaAtlas* atlas)
{
    if (activeLabels == nullptr)
        return;
    Ref<managed::Array<UILabel>> labels = LabelSnapshot(activeLabels.Get());
    for (Ref<UILabel> label : *labels)
    {
        if (!LabelLive(label.Get()) || !PexaTools::GetActive(label.Get()) || !LabelLive(label->bitmapFont.Get()))
            continue;
        Ref<PexaAtlas> fontAtlas = label->bitmapFont->get_atlas();
        if (!PexaAtlas::CheckIfRelated(fontAtlas.Get(), atlas))
            continue;
        Ref<UIFont> same = label->bitmapFont;
        label->set_bitmapFont(nullptr);
        label->set_bitmapFont(same.Get());
    }
}
