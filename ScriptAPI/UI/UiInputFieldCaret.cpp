// The input field's caret and selection: the blink (geometry rebuilt only when the caret shows or hides), the
// caret object made on first need, and the caret quad or one rectangle per selected line, built through the
// reused vertex list before the canvas renders.
#include <algorithm>
#include <cmath>

#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiInputField.h"
#include "ScriptAPI/UI/UiLayoutFitters.h"

namespace OrvelEngine::UI
{
using managed::Ref;
using System::String;

namespace
{
constexpr int32_t kDontSave = 4;

UIVertex VertexOf(Color32 colour)
{
    UIVertex vertex = UIVertex::SimpleVertex;
    vertex.color = colour;
    vertex.uv0 = Vector2(0.0f, 0.0f);
    return vertex;
}

UICharInfo CharOf(TextGenerator* generator, int32_t i)
{
    Ref<TextGenerator::List<UICharInfo>> characters = generator->get_characters();
    if (i < 0 || i >= characters->get_Count())
        return UICharInfo{};
    return characters->get_Item(i);
}

// The text's height for the caret and the selection: the best-fit size when the text sizes itself.
float TextHeight(UiText* element, TextGenerator* shown)
{
    if (element->get_AutoSize())
        return float(shown->get_fontSizeUsedForBestFit()) / element->get_TextPixelsPerUnit();
    return float(element->get_FontSize());
}
} // namespace

void UiInputField::ShowCaret()
{
    if (!hasFocus)
        return;
    caretShown = true;
    blinkStart = Time::get_unscaledTime();
    StartBlink();
}

void UiInputField::StartBlink()
{
    if (!hasFocus)
        return;
    if (blinksPerSecond > 0.0f)
    {
        if (blinkRoutine == nullptr)
            blinkRoutine = StartCoroutine(BlinkCaret());
        return;
    }
    caretShown = true;
}

managed::Enumerator UiInputField::BlinkCaret()
{
    caretShown = true;
    co_yield nullptr;
    while (hasFocus && blinksPerSecond > 0.0f)
    {
        const float period = 1.0f / blinksPerSecond;
        const bool visible = std::fmod(Time::get_unscaledTime() - blinkStart, period) < period / 2.0f;
        if (visible != caretShown)
        {
            caretShown = visible;
            RebuildCaretGeometry();
        }
        co_yield nullptr;
    }
    blinkRoutine = nullptr;
}

void UiInputField::MarkGeometryDirty()
{
    UiCanvasUpdateRegistry::QueueGraphicRebuild(managed::Cast<IUiCanvasElement>(this));
}

void UiInputField::MakeCaretObject()
{
    Ref<UiText> element = textElement;
    Ref<Transform> own = get_transform();
    Ref<String> name = String::Concat(own->get_name().Get(), String::New(kCaretNameSuffix).Get());
    Ref<GameObject> caret = managed::New<GameObject>(name.Get());
    caret->set_hideFlags(kDontSave);
    Ref<Transform> textTransform = element->get_transform();
    Ref<Transform> parent = textTransform->get_parent();
    Ref<Transform> caretTransform = caret->get_transform();
    caretTransform->SetParent(parent.Get(), false);
    caretTransform->SetAsFirstSibling();
    Ref<GameObject> ownObject = get_gameObject();
    caret->set_layer(ownObject->get_layer());
    caretRect = caret->AddComponent<RectTransform>();
    caretRenderer = caret->AddComponent<CanvasRenderer>();
    Ref<Material> material = UiGraphic::get_DefaultUiMaterial();
    caretRenderer->SetMaterial(material.Get(), nullptr);
    // Layout groups leave the caret out; a program without the layout element's script still gets its caret.
    Ref<UiLayoutElement> layout = caret->AddComponent<UiLayoutElement>();
    if (Object::op_Implicit(layout.Get()))
        layout->set_ignoreLayout(true);
}

void UiInputField::RebuildCaretGeometry()
{
    Ref<UiInputField> keep(this);
    if (!get_hideSystemInputEffective())
        return;
    if (caretRenderer == nullptr && Object::op_Implicit(textElement.Get()))
    {
        MakeCaretObject();
        SyncCaretRect();
    }
    Ref<CanvasRenderer> renderer = caretRenderer;
    if (!Object::op_Implicit(renderer.Get()))
        return;
    Ref<VertexList> scratch = vertexScratch;
    FillCaretVertices(scratch.Get());
    if (scratch->get_Count() == 0)
        renderer->SetVertices(static_cast<VertexArray*>(nullptr), 0);
    else
    {
        Ref<VertexArray> copy = scratch->ToArray();
        renderer->SetVertices(copy.Get(), scratch->get_Count());
    }
    scratch->Clear();
}

void UiInputField::SyncCaretRect()
{
    Ref<UiText> element = textElement;
    Ref<RectTransform> caret = caretRect;
    if (!Object::op_Implicit(element.Get()) || !Object::op_Implicit(caret.Get()))
        return;
    Ref<RectTransform> source = element->get_RectTransform();
    const bool differs = !(caret->get_localPosition() == source->get_localPosition()) ||
                         !(caret->get_localRotation() == source->get_localRotation()) ||
                         !(caret->get_localScale() == source->get_localScale()) ||
                         !(caret->get_anchorMin() == source->get_anchorMin()) ||
                         !(caret->get_anchorMax() == source->get_anchorMax()) ||
                         !(caret->get_anchoredPosition() == source->get_anchoredPosition()) ||
                         !(caret->get_sizeDelta() == source->get_sizeDelta()) ||
                         !(caret->get_pivot() == source->get_pivot());
    if (!differs)
        return;
    caret->set_localPosition(source->get_localPosition());
    caret->set_localRotation(source->get_localRotation());
    caret->set_localScale(source->get_localScale());
    caret->set_anchorMin(source->get_anchorMin());
    caret->set_anchorMax(source->get_anchorMax());
    caret->set_anchoredPosition(source->get_anchoredPosition());
    caret->set_sizeDelta(source->get_sizeDelta());
    caret->set_pivot(source->get_pivot());
}

void UiInputField::FillCaretVertices(VertexList* list)
{
    if (!hasFocus)
        return;
    Ref<UiText> element = textElement;
    if (!Object::op_Implicit(element.Get()))
        return;
    Ref<RectTransform> rectTransform = element->get_RectTransform();
    const Rect r = rectTransform->get_rect();
    const Vector2 pivot = UiText::AnchorPivot(element->get_Alignment());
    const Vector2 reference(Mathf::Lerp(r.get_xMin(), r.get_xMax(), pivot.x),
                            Mathf::Lerp(r.get_yMin(), r.get_yMax(), pivot.y));
    Vector2 adjusted = element->PixelAdjustPoint(reference);
    Vector2 offset(adjusted.x - reference.x + r.get_width() * pivot.x,
                   adjusted.y - reference.y + r.get_height() * pivot.y);
    offset.x = offset.x - std::floor(offset.x + 0.5f);
    offset.y = offset.y - std::floor(offset.y + 0.5f);
    if (!get_hasSelection())
        BuildCaret(list, offset);
    else
        BuildSelection(list, offset);
}

void UiInputField::MakeCaretVerts()
{
    const Color32 colour(textElement->get_Color());
    caretVerts = VertexArray::New(4);
    for (int32_t i = 0; i < 4; ++i)
        (*caretVerts)[i] = VertexOf(colour);
}

void UiInputField::BuildCaret(VertexList* list, Vector2 offset)
{
    if (!caretShown)
        return;
    if (caretVerts == nullptr)
        MakeCaretVerts();
    Ref<UiText> element = textElement;
    const int32_t pos = std::max(0, get_anchorIndex() - drawStart);
    Ref<TextGenerator> shown = element->get_Generator();
    if (shown == nullptr)
        return;
    const float height = TextHeight(element.Get(), shown.Get());
    Vector2 start(0.0f, 0.0f);
    // Characters number the shown text plus one, so the count itself is still a cursor place.
    if (pos <= shown->get_characterCountVisible())
        start = CharOf(shown.Get(), pos).cursorPos;
    start.x /= element->get_TextPixelsPerUnit();
    Ref<RectTransform> rectTransform = element->get_RectTransform();
    const float xMax = rectTransform->get_rect().get_xMax();
    if (start.x > xMax)
        start.x = xMax;
    Ref<VertexArray> quad = caretVerts;
    (*quad)[0].position = Vector3(start.x, start.y - height, 0.0f);
    (*quad)[1].position = Vector3(start.x + 1.0f, start.y - height, 0.0f);
    (*quad)[2].position = Vector3(start.x + 1.0f, start.y, 0.0f);
    (*quad)[3].position = Vector3(start.x, start.y, 0.0f);
    const bool moved = !(offset == Vector2(0.0f, 0.0f));
    for (int32_t i = 0; i < 4; ++i)
    {
        UIVertex vertex = (*quad)[i];
        if (moved)
        {
            vertex.position.x += offset.x;
            vertex.position.y += offset.y;
        }
        list->Add(vertex);
    }
    Input::set_compositionCursorPos(Vector2(start.x, float(Screen::get_height()) - start.y));
}

void UiInputField::BuildSelection(VertexList* list, Vector2 offset)
{
    Ref<UiText> element = textElement;
    const int32_t a = std::max(0, get_anchorIndex() - drawStart);
    const int32_t f = std::max(0, get_focusIndex() - drawStart);
    int32_t from = std::min(a, f);
    const int32_t to = std::max(a, f);
    Ref<TextGenerator> shown = element->get_Generator();
    if (shown == nullptr)
        return;
    int32_t line = LineOfChar(from, shown.Get());
    float height = TextHeight(element.Get(), shown.Get());
    Ref<TextGenerator> layout = get_inputGenerator();
    if (layout->get_lineCount() > 0)
        height = float(layout->get_lines()->get_Item(0).height);
    if (element->get_AutoSize())
        height = float(layout->get_fontSizeUsedForBestFit());
    const float perUnit = element->get_TextPixelsPerUnit();
    Ref<RectTransform> rectTransform = element->get_RectTransform();
    const Rect r = rectTransform->get_rect();
    int32_t nextLineStart = LineEnd(shown.Get(), line);
    const UIVertex tint = VertexOf(Color32(selectionTint));
    const int32_t visible = shown->get_characterCountVisible();
    for (int32_t c = from; c < to && c < visible; ++c)
    {
        if (c + 1 != to && c + 1 != nextLineStart)
            continue;
        const UICharInfo first = CharOf(shown.Get(), from);
        const UICharInfo last = CharOf(shown.Get(), c);
        const Vector2 s(first.cursorPos.x / perUnit, first.cursorPos.y);
        Vector2 e((last.cursorPos.x + last.charWidth) / perUnit, s.y - height / perUnit);
        if (e.x > r.get_xMax() || e.x < r.get_xMin())
            e.x = r.get_xMax();
        for (const Vector2 corner : {Vector2(s.x, e.y), Vector2(e.x, e.y), Vector2(e.x, s.y), Vector2(s.x, s.y)})
        {
            UIVertex vertex = tint;
            vertex.position = Vector3(corner.x + offset.x, corner.y + offset.y, 0.0f);
            list->Add(vertex);
        }
        from = c + 1;
        ++line;
        nextLineStart = LineEnd(shown.Get(), line);
    }
}
} // namespace OrvelEngine::UI
