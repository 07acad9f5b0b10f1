// The label's printed geometry with its shadow or outline copies, its placement by the pivot, and the
// queries between points and characters (hit testing, words, links, caret steps and caret quads).
#include <string_view>

#include "ScriptAPI/Math/Mathf.h"
#include "Toolkits/UI/Text/PexaText.h"
#include "Toolkits/UI/UILabel.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

namespace
{
// The text engine's link markup: the opening marker with the target right after it, the end of the
// target, and the closing marker.
constexpr std::u16string_view kLabelLinkOpen = u"[url=";
constexpr std::u16string_view kLabelLinkTargetEnd = u"]";
constexpr std::u16string_view kLabelLinkClose = u"[/url]";

// Navigation keys of the caret.
constexpr int32_t kLabelKeyUp = 273;
constexpr int32_t kLabelKeyDown = 274;
constexpr int32_t kLabelKeyHome = 278;
constexpr int32_t kLabelKeyEnd = 279;

bool LabelGeometryLive(Object* object)
{
    return Object::op_Implicit(object);
}

// Colours premultiplied by their alpha for fonts whose shader expects it.
Color LabelPremultiply(Color c)
{
    if (c.a != 1.0f)
    {
        c.r *= c.a;
        c.g *= c.a;
        c.b *= c.a;
    }
    return c;
}
} // namespace

Color32 UILabel::PremultipliedFor(Color c)
{
    if (LabelGeometryLive(bitmapFont.Get()) && bitmapFont->get_IsPremultiplied())
        c = LabelPremultiply(c);
    return Color32(c);
}

void UILabel::FillGeometry_Impl(PexaList<Vector3>* verts, PexaList<Vector2>* uvs, PexaList<Color32>* cols)
{
    if (!get_isValid())
        return;
    Ref<UILabel> keep(this);
    const int32_t offset = verts->size;
    Color tint = color;
    tint.a = effectiveAlpha;
    if (LabelGeometryLive(bitmapFont.Get()) && bitmapFont->get_IsPremultiplied())
        tint = LabelPremultiply(tint);
    Ref<String> printed = get_fittedText();
    const int32_t start = verts->size;
    ApplyToTextEngine();
    PexaText::baseTint = tint;
    PexaText::EmitGeometry(printed.Get(), verts, uvs, cols);
    AlignToPivot(verts, start);
    if (LabelGeometryLive(bitmapFont.Get()) && bitmapFont->get_IsPackedChannels())
        return;
    if (OutlineStyle == PexaTextEffect::None)
        return;
    const float x = OutlineOffset.x, y = OutlineOffset.y;
    const int32_t e1 = verts->size;
    AddEffectPass(verts, uvs, cols, offset, e1, x, -y);
    if (OutlineStyle != PexaTextEffect::Outline)
        return;
    const int32_t e2 = verts->size;
    AddEffectPass(verts, uvs, cols, e1, e2, -x, y);
    const int32_t e3 = verts->size;
    AddEffectPass(verts, uvs, cols, e2, e3, x, y);
    const int32_t e4 = verts->size;
    AddEffectPass(verts, uvs, cols, e3, e4, -x, -y);
}

void UILabel::AddEffectPass(PexaList<Vector3>* verts, PexaList<Vector2>* uvs, PexaList<Color32>* cols, int32_t start,
                            int32_t end, float dx, float dy)
{
    Color effect = OutlineColor;
    effect.a *= effectiveAlpha;
    const Color32 shade = PremultipliedFor(effect);
    for (int32_t i = start; i < end; ++i)
    {
        // The copies at the end carry the text; the range becomes the effect.
        verts->Add((*verts->buffer)[i]);
        uvs->Add((*uvs->buffer)[i]);
        cols->Add((*cols->buffer)[i]);
        Vector3& v = (*verts->buffer)[i];
        v.x += dx;
        v.y += dy;
        (*cols->buffer)[i] = shade;
    }
}

PexaWidget::Vector2 UILabel::AlignToPivot(PexaList<Vector3>* verts, int32_t start)
{
    const Vector2 p = get_pivotFraction();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float fx = Mathf::Round(Mathf::Lerp(0.0f, -w, p.x));
    const float fy = Mathf::Round(Mathf::Lerp(h, 0.0f, p.y) + Mathf::Lerp(textExtent.y - h, 0.0f, p.y));
    for (int32_t i = start; i < verts->size; ++i)
    {
        Vector3& v = (*verts->buffer)[i];
        v.x += fx;
        v.y += fy;
    }
    return Vector2(fx, fy);
}

// ---- Characters under points ----

int32_t UILabel::GetCharacterAtPosition(Vector3 worldPoint)
{
    const Vector3 local = get_cachedTransform()->InverseTransformPoint(worldPoint);
    return GetCharacterAtPosition(Vector2(local.x, local.y));
}

int32_t UILabel::GetCharacterAtPosition(Vector2 localPoint)
{
    if (!get_isValid())
        return 0;
    // An empty label prints the text engine's placeholder: it has no character to find.
    Ref<String> printed = get_fittedText();
    if (String::IsNullOrEmpty(printed.Get()) || String::IsNullOrEmpty(text.Get()))
        return 0;
    if (scratchVerts == nullptr)
        scratchVerts = managed::New<PexaList<Vector3>>();
    if (scratchIndices == nullptr)
        scratchIndices = managed::New<PexaList<int32_t>>();
    Ref<PexaList<Vector3>> positions = scratchVerts;
    Ref<PexaList<int32_t>> indices = scratchIndices;
    ApplyToTextEngine();
    PexaText::EmitCharacterPositions(printed.Get(), positions.Get(), indices.Get());
    int32_t result = 0;
    if (positions->size > 0)
    {
        AlignToPivot(positions.Get(), 0);
        const int32_t k = PexaText::NearestVertexIndex(positions.Get(), localPoint.x, localPoint.y);
        result = (*indices->buffer)[k];
    }
    positions->Clear();
    indices->Clear();
    return result;
}

Ref<String> UILabel::WordAt(Vector3 worldPoint)
{
    return WordAtIndex(GetCharacterAtPosition(worldPoint));
}

Ref<String> UILabel::WordAt(Vector2 localPoint)
{
    return WordAtIndex(GetCharacterAtPosition(localPoint));
}

Ref<String> UILabel::WordAtIndex(int32_t index)
{
    if (text == nullptr || index < 0 || index >= text->get_Length())
        return nullptr;
    const std::u16string_view chars = text->View();
    const size_t at = static_cast<size_t>(index);
    const size_t before = chars.rfind(u' ', at);
    const size_t from = before == std::u16string_view::npos ? 0 : before + 1;
    const size_t after = chars.find(u' ', at);
    const size_t to = after == std::u16string_view::npos ? chars.size() : after;
    if (from >= to)
        return nullptr;
    Ref<String> word = text->Substring(static_cast<int32_t>(from), static_cast<int32_t>(to - from));
    return PexaText::StripSymbols(word.Get());
}

Ref<String> UILabel::LinkAt(Vector3 worldPoint)
{
    return LinkAtIndex(GetCharacterAtPosition(worldPoint));
}

Ref<String> UILabel::LinkAt(Vector2 localPoint)
{
    return LinkAtIndex(GetCharacterAtPosition(localPoint));
}

Ref<String> UILabel::LinkAtIndex(int32_t index)
{
    if (text == nullptr || index < 0 || index >= text->get_Length())
        return nullptr;
    const std::u16string_view chars = text->View();
    const size_t open = chars.rfind(kLabelLinkOpen, static_cast<size_t>(index));
    if (open == std::u16string_view::npos)
        return nullptr;
    const size_t from = open + kLabelLinkOpen.size();
    const size_t to = chars.find(kLabelLinkTargetEnd, from);
    if (to == std::u16string_view::npos)
        return nullptr;
    const size_t close = chars.find(kLabelLinkClose, to);
    if (close != std::u16string_view::npos && close < static_cast<size_t>(index))
        return nullptr;
    return text->Substring(static_cast<int32_t>(from), static_cast<int32_t>(to - from));
}

// ---- Caret ----

int32_t UILabel::StepCharacterIndex(int32_t index, int32_t key)
{
    if (!get_isValid())
        return index;
    Ref<String> printed = get_fittedText();
    if (String::IsNullOrEmpty(printed.Get()) || String::IsNullOrEmpty(text.Get()))
        return 0;
    const float lineStep = static_cast<float>(get_defaultFontSize() + lineSpacing);
    if (scratchVerts == nullptr)
        scratchVerts = managed::New<PexaList<Vector3>>();
    if (scratchIndices == nullptr)
        scratchIndices = managed::New<PexaList<int32_t>>();
    Ref<PexaList<Vector3>> positions = scratchVerts;
    Ref<PexaList<int32_t>> indices = scratchIndices;
    ApplyToTextEngine();
    PexaText::EmitCharacterPositions(printed.Get(), positions.Get(), indices.Get());
    if (positions->size > 0)
    {
        AlignToPivot(positions.Get(), 0);
        for (int32_t j = 0; j < indices->size; ++j)
        {
            if ((*indices->buffer)[j] != index)
                continue;
            Vector3 p = (*positions->buffer)[j];
            if (key == kLabelKeyUp)
                p.y += lineStep;
            else if (key == kLabelKeyDown)
                p.y -= lineStep;
            else if (key == kLabelKeyHome)
                p.x -= 1000.0f;
            else if (key == kLabelKeyEnd)
                p.x += 1000.0f;
            const int32_t r = (*indices->buffer)[PexaText::NearestVertexIndex(positions.Get(), p.x, p.y)];
            if (r != index)
            {
                positions->Clear();
                indices->Clear();
                return r;
            }
            break;
        }
    }
    positions->Clear();
    indices->Clear();
    if (key == kLabelKeyUp || key == kLabelKeyHome)
        return 0;
    if (key == kLabelKeyDown || key == kLabelKeyEnd)
        return printed->get_Length();
    return index;
}

void UILabel::BuildCaretGeometry(int32_t start, int32_t end, PexaWidgetGeometry* caret, PexaWidgetGeometry* highlight,
                                 Color caretColor, Color highlightColor)
{
    if (caret != nullptr)
        caret->Clear();
    if (highlight != nullptr)
        highlight->Clear();
    if (!get_isValid())
        return;
    managed::NullCheck(caret);
    Ref<String> printed = get_fittedText();
    ApplyToTextEngine();
    PexaList<Vector3>* caretVerts = caret->localVerts.Get();
    const int32_t caretStart = caretVerts->size;
    const float alpha = effectiveAlpha;
    const Vector2 middle(0.5f, 0.5f);
    if (highlight != nullptr && start != end)
    {
        PexaList<Vector3>* marked = highlight->localVerts.Get();
        const int32_t markStart = marked->size;
        PexaText::EmitCaretAndSelection(printed.Get(), start, end, caretVerts, marked);
        if (marked->size > markStart)
        {
            AlignToPivot(marked, markStart);
            Color c = highlightColor;
            c.a *= alpha;
            const Color32 shade(c);
            for (int32_t i = markStart; i < marked->size; ++i)
            {
                highlight->vertUVs->Add(middle);
                highlight->vertColors->Add(shade);
            }
        }
    }
    else
        PexaText::EmitCaretAndSelection(printed.Get(), start, end, caretVerts, nullptr);
    AlignToPivot(caretVerts, caretStart);
    Color c = caretColor;
    c.a *= alpha;
    const Color32 shade(c);
    for (int32_t i = caretStart; i < caretVerts->size; ++i)
    {
        caret->vertUVs->Add(middle);
        caret->vertColors->Add(shade);
    }
}
